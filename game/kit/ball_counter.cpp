/*
 * Shows a board picture with a number on it and keeps the count behind that number; decrease
 * updates both and hides the group at zero, and clean empties it.
 */
#include "game/kit/ball_counter.hpp"

#include "engine/display/image.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/text_utils.hpp"

namespace game {

std::shared_ptr<BallCounter> BallCounter::construct(App& app, int count, const std::string& kind) {
    std::shared_ptr<BallCounter> c(new BallCounter());
    c->name = "BallCounter";
    c->count_ = count;
    c->picture_ = engine::Image::create(
        "Assets/Images/UI/" + (kind.empty() ? std::string("football") : kind) + "-counter.png", 92, 43);
    c->insert(c->picture_);
    c->label = TextUtils::create_label(app.resources(), "15", 42, Rgb{1, 1, 1}, true,
                                       app.GLOBAL_CONFIG.fonts.Regular);
    c->label->x = 42;
    c->label->y = -9;
    c->insert(c->label);
    return c;
}

void BallCounter::decrease() {
    if (count_ > 0) {
        --count_;
        if (label) label->update(std::to_string(count_));
    }
    // Outside the branch above, so a counter built with 0 also hides on its first decrease.
    if (count_ == 0) isVisible = false;
}

void BallCounter::clean() {
    // With 0 here canGenerateNew turns false, and the null checks let a second clean pass.
    count_ = 0;
    if (picture_) picture_->removeSelf();
    if (label) label->removeSelf();
    picture_.reset();
    label.reset();
}

}  // namespace game
