#pragma once
// Running: the flat race over 6000 units. Every tap on the run button adds speed (up to 3)
// against a steady slow-down (down to 1.5); now and then a turbo button slides in for two seconds
// and, pressed, sends the athlete off at 5.5. The clock runs from the go tap to the finish line;
// its whole seconds are the result.
#include <memory>

#include "engine/core/handle.hpp"
#include "game/games/game_scene.hpp"

namespace game {

class AcuTimer;
class Character;
class Stadium;

class Running : public GameScene {
public:
    explicit Running(App& app);
    ~Running() override;

    /// The race's whole seconds, read at the finish line.
    double result = 0;
    /// Set at the finish line: the turbo cycle stops and the turbo button no longer reacts.
    bool finished = false;

    std::shared_ptr<engine::Group> world;  ///< stadium and athlete; moved by the camera
    std::shared_ptr<Stadium> stadium;
    std::shared_ptr<Character> athlete;
    std::shared_ptr<AcuTimer> clock;
    std::shared_ptr<UIButton> runButton, turboButton;
    /// The turbo button's home x.
    double turboHomeX = 15;
    /// The turbo button's pending show or hide (a wait).
    engine::Handle turboWait;

    /// The turbo cycle from its start: the button shows 5 to 9 seconds (and 500 ms) from now.
    void showInRandInterval();
    /// The end of a wait: the turbo button slides in now and shows for two seconds.
    void showTurbo();

protected:
    void buildGame(engine::Group& view) override;
    std::map<std::string, std::string> ownSounds() const override;
    std::function<void()> freeze() override;
    void onGo() override;
    void onEndStarted() override;
    void exitGame() override;
    void destroyGame() override;

private:
    void onFinishLine();
    bool pressTurbo(const engine::Event& e);
    std::shared_ptr<UIButton> controlButton(engine::Group& view, const char* name, double x);

    engine::Handle camera_;
    engine::Scope finishing_;  ///< the wait of the finishing moves
    bool clockRunning_ = false;
};

}  // namespace game
