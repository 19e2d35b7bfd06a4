#pragma once
// Swimming: the pool race. At the go button the athlete dives in; then the child presses the two
// stroke buttons in turn to speed the swimmer up against a steady slow-down (the same button twice
// helps much less). The clock runs from the go button to the pool end; its whole seconds are the
// result.
#include <memory>
#include <optional>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "game/games/athlete_race.hpp"
#include "game/games/game_scene.hpp"

namespace game {

class Swimming : public GameScene, public AthleteField {
public:
    explicit Swimming(App& app);
    ~Swimming() override;

    /// The speed a stroke adds: 0.3 after the other button (or as the first stroke), else 0.075.
    static double strokeStep(bool sameButtonAsLast) { return sameButtonAsLast ? 0.075 : 0.3; }

    /// "Sports/swimming-left" stands at the right edge, "Sports/swimming-right" at the left edge.
    std::shared_ptr<UIButton> leftStroke, rightStroke;
    /// Whole seconds on the clock at the pool end; none before.
    std::optional<double> result;
    bool cameraRunning = true;

protected:
    void buildGame(engine::Group& view) override;
    void preloadGame(Preload& p) override;
    std::function<void()> freeze() override;
    void onGo() override;
    void onEndStarted() override;
    void exitGame() override;
    void destroyGame() override;

private:
    void stroke(const UIButton* button);
    void splash();
    void onEndContact();
    void cameraStep();

    const UIButton* lastStroke_ = nullptr;  ///< compared only, never followed
    bool clockRunning_ = false;
    engine::Handle splash_, endContact_;
};

}  // namespace game
