/*
 * Runs a 3-2-1 countdown that is paced by frames, not by clock time. construct builds the layers,
 * draws the full wedge and attaches a frame step, which lowers p_ and hands it to redraw. When p_
 * reaches 0, redraw takes one veil away and starts the next digit or, with no veil left, plays the
 * whistle and dispatches the completion event. The veils thus serve as the counter: three digits
 * need two veils. pause and resume only drop and renew the frame step, so p_ and the digit stay as
 * they were.
 */
#include "game/kit/countdown.hpp"

#include <algorithm>

#include "engine/display/image.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/text_utils.hpp"
#include "game/kit/pelkon_lib.hpp"
#include "game/kit/preload.hpp"

namespace game {

namespace {
// Indexed by the digit minus 1, so 3 takes the red at index 2.
const Rgb kDigitColors[] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};  // 1 green, 2 blue, 3 red
}

std::shared_ptr<engine::RectShape> Countdown::getOverlay(App& app) {
    auto veil = engine::RectShape::create(0, 0, app.engine.visibleWidth(), app.engine.visibleHeight());
    veil->setFillColor(1, 1, 1);
    veil->addEventListener(engine::kTouchEvent, [](const engine::Event&) { return true; });
    veil->addEventListener(engine::kTapEvent, [](const engine::Event&) { return true; });
    return veil;
}

void Countdown::preload(Preload& p) {
    p.picture("Assets/Images/UI/countdown-gradient.png", 400, 400);
    // The pie's slices are stroked 2 wide with the brush, which is drawn four stroke widths long.
    p.picture("brush.png", 8, 2);
}

std::shared_ptr<Countdown> Countdown::construct(App& app) {
    const double sw = app.engine.visibleWidth(), sh = app.engine.visibleHeight();
    std::shared_ptr<Countdown> c(new Countdown(app));
    c->name = "Countdown";
    c->width = sw;
    c->height = sh;
    c->anchorX = c->anchorY = 0;
    c->cx_ = sw / 2;
    c->cy_ = sh / 2;

    // The second veil lies on top and redraw pops from the back, so 0.4 goes first: the white
    // covers 1 - 0.8 * 0.6 = 0.52 during 3, 0.2 during 2 and nothing during 1.
    for (double a : {0.2, 0.4}) {
        auto veil = getOverlay(app);
        veil->alpha = a;
        c->insert(veil);
        c->veils.push_back(veil);
    }

    c->centre = std::make_shared<engine::Group>();
    c->centre->x = c->cx_;
    c->centre->y = c->cy_;
    auto h = engine::Line::create(-sw / 2, 0, sw / 2, 0);
    auto v = engine::Line::create(0, -sh / 2, 0, sh / 2);
    for (const auto& line : {h, v}) {
        line->setStrokeColor(0, 0, 0, 0.6);
        line->strokeWidth = 3;
        c->centre->insert(line);
    }
    auto gradient = engine::Image::create("Assets/Images/UI/countdown-gradient.png", 400, 400);
    gradient->x = gradient->y = -200;
    c->centre->insert(gradient);
    for (double r : {100.0, 90.0}) {
        auto ring = engine::Circle::create(0, 0, r);
        ring->anchorX = ring->anchorY = 0.5;
        ring->fill = engine::Paint::none();
        ring->setStrokeColor(1, 1, 1);
        ring->strokeWidth = 2;
        c->centre->insert(ring);
    }
    c->digit = TextUtils::create_label(app.resources(), "3", 125, kDigitColors[2], true,
                                       app.GLOBAL_CONFIG.fonts.Regular);
    c->digit->x = -c->digit->text->width / 2;
    c->digit->y = -c->digit->text->height / 2;
    c->centre->insert(c->digit);
    c->insert(c->centre);

    app.sound_controls->prepare_effect({{"countdown", "Assets/Sounds/Countdown/countdown.mp3"},
                                        {"whistle", "Assets/Sounds/Countdown/whistle.mp3"}});
    app.sound_controls->play_effect("countdown");
    c->redraw(100);
    c->attach();
    return c;
}

void Countdown::attach() {
    // Cancelling first keeps a resume without a pause from running two steps per frame. The
    // handler holds the countdown weakly and so does not keep it alive.
    frame_.cancel();
    auto self = engine::weakSelf(this);
    frame_ = scope().add(app_.runtime.onFrame([self](const engine::Event&) {
        if (auto c = self.lock()) c->frameStep();
    }));
}

void Countdown::pause() {
    frame_.cancel();
}
void Countdown::resume() {
    attach();
}

void Countdown::clean() {
    frame_.cancel();
    app_.sound_controls->dispose_sounds({"countdown", "whistle"});
}

void Countdown::frameStep() {
    // From 100 in steps of 2, zero comes on the 50th frame.
    p_ -= 2;
    redraw(p_);
}

void Countdown::redraw(double p) {
    if (pie) pie->removeSelf();
    pie.reset();
    if (p <= 0) {
        if (!veils.empty()) {
            pieAlpha_ -= 0.2;
            // p is reset so that the new digit's full wedge is drawn further down in this same
            // call, p_ so that the next frame goes on from 98.
            p_ = p = 100;
            veils.back()->removeSelf();
            veils.pop_back();
            // Counted after the pop: one veil left gives 2, none gives 1.
            const int n = static_cast<int>(veils.size()) + 1;
            digit->update(std::to_string(n));
            digit->updateColor(kDigitColors[n - 1]);
            app_.sound_controls->play_effect("countdown");
        } else {
            frame_.cancel();
            if (centre) centre->removeSelf();
            centre.reset();
            digit.reset();
            app_.sound_controls->play_effect("whistle");
            auto keep = shared_from_this();  // the listener removes the countdown
            dispatchEvent(engine::namedEvent(Countdown::kOnCountdownComplete));
            return;
        }
    }
    std::vector<pelkonLib::PieValue> values{{std::min(p, 100.0), {1, 1, 1, pieAlpha_}}};
    pie = pelkonLib::createPieChart(250, values);
    pie->x = cx_;
    pie->y = cy_;
    pie->xScale = -1;
    insert(pie);
    // Moved behind the veils and the digit, which would otherwise be covered by the new wedge.
    toBack(pie);
}

}  // namespace game
