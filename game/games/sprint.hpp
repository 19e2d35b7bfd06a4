#pragma once
// Sprint: the hurdle race. The athlete runs by itself along a 3000-unit track with seven hurdle
// places (three of them a pair); the jump button gives a single jump, the double-jump button a long
// high one. A hurdle the athlete touches falls and slows it to 1 for two seconds. The clock runs
// from the go tap to the finish line; its whole seconds are the result.
#include <memory>

#include "game/games/athlete_race.hpp"

namespace game {

class Sprint : public AthleteRace {
public:
    explicit Sprint(App& app);
    ~Sprint() override;

    std::shared_ptr<UIButton> jumpButton, dblJumpButton;

protected:
    void placeAthlete(const engine::Point& start) override;
    void buildControls(engine::Group& view) override;
    void onGo() override;
    void onFinishLine() override;
};

}  // namespace game
