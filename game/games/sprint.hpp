#pragma once
// Sprint: the hurdle race. The athlete runs by itself along a 3000-unit track with seven hurdle
// places (three of them a pair); the jump button gives a single jump, the double-jump button a long
// high one. A hurdle the athlete touches falls and slows it to 1 for two seconds. The clock runs
// from the go tap to the finish line; its whole seconds are the result.
#include <memory>

#include "engine/core/handle.hpp"
#include "game/games/game_scene.hpp"

namespace game {

class AcuTimer;
class Character;
class Stadium;

class Sprint : public GameScene {
public:
    explicit Sprint(App& app);
    ~Sprint() override;

    /// The race's whole seconds, read at the finish line.
    double result = 0;
    /// Set when the athlete reaches the finish line.
    bool finished = false;

    std::shared_ptr<engine::Group> world;  ///< stadium and athlete; moved by the camera
    std::shared_ptr<Stadium> stadium;
    std::shared_ptr<Character> athlete;
    std::shared_ptr<AcuTimer> clock;
    std::shared_ptr<UIButton> jumpButton, dblJumpButton;

protected:
    void buildGame(engine::Group& view) override;
    std::function<void()> freeze() override;
    void onGo() override;
    void onEndStarted() override;
    void exitGame() override;
    void destroyGame() override;

private:
    void onFinishLine();
    std::shared_ptr<UIButton> controlButton(engine::Group& view, const char* name, double x);

    engine::Handle camera_;
    engine::Scope finishing_;  ///< the waits of the finishing moves
    bool clockRunning_ = false;
};

}  // namespace game
