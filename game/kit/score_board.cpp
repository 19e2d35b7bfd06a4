/*
 * Shows a score as digits beside the medal it has earned, on a small board picture. construct
 * sizes the label once, and updateScore then swaps the medal and rewrites the digits and their
 * colour for each new score. After clean, updates are ignored.
 */
#include "game/kit/score_board.hpp"

#include <cmath>
#include <cstdio>

#include "engine/display/image.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/text_utils.hpp"

namespace game {

namespace {
std::string plainNumber(double v) {
    char buf[32];
    // The floor keeps a score from rounding up: 12.9 shows as 12, where the format alone would
    // give 13.
    std::snprintf(buf, sizeof buf, "%.0f", std::floor(v));
    return buf;
}
}  // namespace

std::shared_ptr<ScoreBoard> ScoreBoard::construct(App& app) {
    std::shared_ptr<ScoreBoard> b(new ScoreBoard(app));
    b->name = "ScoreBoard";
    b->picture_ = engine::Image::create("Assets/Images/UI/ScoreBoard.png", 107, 43);
    b->insert(b->picture_);
    b->slot = std::make_shared<engine::Group>();
    b->slot->x = 5;
    b->slot->y = 2;
    b->slot->xScale = b->slot->yScale = 0.9;
    b->insert(b->slot);
    b->label = TextUtils::create_label(app.resources(), "00", 37, app.GLOBAL_CONFIG.getMedalColor("none"),
                                       true, app.GLOBAL_CONFIG.fonts.Dots);
    b->label->x = b->slot->x + 32 * 0.9 + 5;
    // The LED face drawn here is wider than the one the board was made for: three digits must
    // stay on the board.
    b->label->update("000");
    // The label starts at 5 + 28.8 + 5 = 38.8, so with a margin of 4 the room is 64.2. A text 80
    // wide would shrink to about 0.8 and be centred again in the height of 43. The scale is not
    // worked out again, so a longer number can exceed the room.
    const double room = 107 - b->label->x - 4, w = b->label->text->width, h = b->label->text->height;
    if (w > room && w > 0) {
        const double k = room / w;
        b->label->xScale = b->label->yScale = k;
        b->label->y = (43 - h * k) / 2;
    }
    b->insert(b->label);
    // This creates the first medal and sets the colour, but writes "0", so the opening "00" has to
    // come after it.
    b->updateScore(0);
    b->label->update("00");  // the board opens on "00"
    return b;
}

void ScoreBoard::updateScore(double points) {
    if (cleaned_) return;
    const std::string medal = app_.GLOBAL_CONFIG.scoreToMedalName(points);
    if (medal_) medal_->removeSelf();
    // With no medal earned the gold picture stands in, hidden, so `medal_` holds an image after
    // each update and no file named "none" is asked for.
    medal_ = engine::Image::create(
        "Assets/Images/MainMenu/" + (medal == "none" ? std::string("gold") : medal) + ".png", 32, 41);
    medal_->isVisible = medal != "none";
    slot->insert(medal_);
    label->updateColor(app_.GLOBAL_CONFIG.scoreToMedalColor(points));
    label->update(plainNumber(points));
}

void ScoreBoard::clean() {
    cleaned_ = true;
    // The list holds its own shared pointers, so each object outlives its removal from the parent.
    // `medal_` may be empty, hence the test.
    for (std::shared_ptr<engine::DisplayObject> o :
         {std::shared_ptr<engine::DisplayObject>(picture_), std::shared_ptr<engine::DisplayObject>(medal_),
          std::shared_ptr<engine::DisplayObject>(slot), std::shared_ptr<engine::DisplayObject>(label)})
        if (o) o->removeSelf();
    picture_.reset();
    medal_.reset();
}

}  // namespace game
