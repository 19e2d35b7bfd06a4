#pragma once
// Running: the flat race over 6000 units. Every tap on the run button adds speed (up to 3)
// against a steady slow-down (down to 1.5); now and then a turbo button slides in for two seconds
// and, pressed, sends the athlete off at 5.5. The clock runs from the go tap to the finish line;
// its whole seconds are the result.
#include <map>
#include <memory>
#include <string>

#include "engine/core/handle.hpp"
#include "game/games/athlete_race.hpp"

namespace game {

class Running : public AthleteRace {
public:
    explicit Running(App& app);
    ~Running() override;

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
    std::map<std::string, std::string> ownSounds() const override;
    void placeAthlete(const engine::Point& start) override;
    void buildControls(engine::Group& view) override;
    std::function<void()> freeze() override;
    void onGo() override;
    /// At the line the turbo cycle stops and the turbo button no longer reacts.
    void onFinishLine() override;
    void onEndStarted() override;
    void exitGame() override;

private:
    bool pressTurbo(const engine::Event& e);
};

}  // namespace game
