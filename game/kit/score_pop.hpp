#pragma once
// ScorePop: what a ball game shows where it scores: a white ring that grows from the point while
// fading out, and the "+N" rising from it. The digits stand on a dark outline, so they read over
// white as well (a ring, a backboard, a net, the goal's veil).
#include <memory>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/shapes.hpp"
#include "game/foundation/text_utils.hpp"

namespace game {

class App;

struct ScorePopLook {
    double ringRadius = 100;  ///< the ring's full radius; it starts 10 units across
    double size = 60;         ///< the text's size
    bool centred = false;     ///< the text centred on x, else its left edge at x
};

struct ScorePop {
    std::shared_ptr<engine::Circle> ring;
    std::shared_ptr<Label> label;

    /// The "+N" label: white Dots digits with the label's shadow copies over an outline in the
    /// shadow colour, a twentieth of the size thick (2 at the least); its top-left corner at (0, 0).
    /// Its text is not meant to change afterwards (the outline copies keep the first text).
    static std::shared_ptr<Label> makeLabel(App& app, const std::string& text, double size);

    /// In `parent`, the ring centred on (x, y), growing to its full size while it fades out in
    /// 400 ms (out-quad), then the label with its top at y, rising 100 units while it fades out in
    /// 800 ms (out-quad). Each is removed when its tween ends; the tweens are kept in `scope`.
    static ScorePop show(App& app, engine::Scope& scope, engine::Group& parent, double x, double y,
                         const std::string& text, const ScorePopLook& look = {});
};

}  // namespace game
