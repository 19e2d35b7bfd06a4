/*
 * Builds a modal alert out of display objects and ends it exactly once, with a button index or a
 * cancel. showAlert sizes it to the visible area, creates it, hooks the key listener and puts it
 * on the stage; build lays out the veil, box and buttons. Touches and the back key both lead to
 * close, which flips open_ before it hides the alert, queues its removal and runs the callback.
 * The listeners hold the alert weakly, so neither its own buttons nor the input system keep it
 * alive.
 */
#include "engine/services/alert.hpp"

#include <algorithm>

#include "engine/display/shapes.hpp"
#include "engine/display/text.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"

namespace engine {

namespace {
const Color kPressed{0.85, 0.85, 0.88, 1};
const Color kBox{1, 1, 1, 1};
const Color kButtonRest{1, 1, 1, 0};  // the box shows through, rounded corners and all
const Color kButtonText{0.0, 0.42, 0.9, 1};
const Color kRule{0.8, 0.8, 0.82, 1};
constexpr double kPad = 16, kButtonH = 44;
}  // namespace

std::shared_ptr<Alert> Alert::create(Runtime& runtime, Resources& resources, const AlertOptions& options,
                                     Callback onComplete) {
    // build takes a weak reference to the alert, so it can run only once a shared_ptr owns the
    // object, not from the constructor.
    std::shared_ptr<Alert> alert(new Alert(runtime, std::move(onComplete)));
    alert->name = "alert";
    alert->build(resources, options);
    return alert;
}

void Alert::build(Resources& res, const AlertOptions& o) {
    const double sw = o.screenWidth, sh = o.screenHeight;
    auto self = weakSelf(this);

    auto veil = RectShape::create(0, 0, sw, sh);
    veil->setFillColor(0, 0, 0, 0.5);
    veil->isHitTestable = true;
    veil->name = "alertVeil";
    veil->addEventListener(kTouchEvent, [](const Event&) { return true; });
    veil->addEventListener(kTapEvent, [](const Event&) { return true; });
    insert(veil);

    // The box keeps 20 units free on either side and stops growing at 300: a 320-wide screen gives
    // bw 280 and inner 248, a 768-wide one 300 and 268.
    const double bw = std::min(sw - 40, 300.0), inner = bw - 2 * kPad;
    auto box = std::make_shared<Group>();
    box->name = "alertBox";
    // The parts wait here because the box's background has to go in beneath them, and its height
    // is known only after the layout.
    std::vector<std::shared_ptr<DisplayObject>> parts;
    double y = kPad;
    // Each text advances y by its own height plus a gap of 6; an empty string leaves y alone and
    // so takes no room.
    auto addText = [&](const std::string& s, const std::string& font, double size, Color c) {
        if (s.empty()) return;
        TextOptions t;
        t.text = s;
        t.x = kPad;
        t.y = y;
        t.width = inner;
        t.font = font;
        t.fontSize = size;
        t.align = TextAlign::Center;
        auto text = Text::create(res, t);
        text->setFillColor(c);
        parts.push_back(text);
        y += text->height + 6;
    };
    addText(o.title, "bold", 17, {0, 0, 0, 1});
    addText(o.message, "", 14, {0.2, 0.2, 0.2, 1});
    // Widens the gap of 6 after the last text to the full padding of 16 before the buttons.
    y += kPad - 6;

    // An empty button list still gives one "OK", so the alert can be answered by touch.
    const std::size_t n = std::max<std::size_t>(o.buttons.size(), 1);
    const std::vector<std::string> labels = o.buttons.empty() ? std::vector<std::string>{"OK"} : o.buttons;
    const bool sideBySide = n <= 2;
    const double buttonsTop = y;
    for (std::size_t i = 0; i < n; ++i) {
        // One or two buttons share a row; three or more are stacked at full width. With bw 280,
        // two buttons start at 0 and 140, each 140 wide; three start at buttonsTop, +44 and +88.
        const double bx = sideBySide ? i * bw / n : 0;
        const double by = sideBySide ? buttonsTop : buttonsTop + i * kButtonH;
        const double bwi = sideBySide ? bw / n : bw;
        auto b = RectShape::create(bx, by, bwi, kButtonH);
        b->fill = Paint::solid(kButtonRest);
        b->isHitTestable = true;
        b->name = "alertButton" + std::to_string(i + 1);
        const int index = static_cast<int>(i) + 1;
        // The button is owned by the alert, so a strong capture here would form a cycle and
        // neither would be freed.
        b->addEventListener(kTouchEvent, [self, index](const Event& e) {
            auto a = self.lock();
            // A touch that comes after closing is still consumed, but changes nothing.
            if (!a || !a->open_) return true;
            auto& button = a->buttons_[index - 1];
            if (e.phase == engine::Phase::began) {
                a->pressed_ = index;
                button->fill = Paint::solid(kPressed);
            } else if (e.phase == engine::Phase::ended && a->pressed_ == index) {
                // Counts as a click only when the touch began on this same button.
                a->close({"clicked", index});
            } else if (e.phase == engine::Phase::ended || e.phase == engine::Phase::cancelled) {
                // The pressed button may be a different one from the button that got this event,
                // so the highlight is cleared through pressed_, where 0 means none.
                if (a->pressed_ > 0) a->buttons_[a->pressed_ - 1]->fill = Paint::solid(kButtonRest);
                a->pressed_ = 0;
            }
            return true;
        });
        // The order in buttons_ must match the labels: index - 1 is used to find the button again.
        buttons_.push_back(b);
        parts.push_back(b);

        TextOptions t;
        t.text = labels[i];
        t.fontSize = 16;
        t.font = i + 1 == n && n > 1 ? "bold" : "";
        auto label = Text::create(res, t);
        // The label can be centred only after it is created, when its measured width and height
        // are known.
        label->x = bx + (bwi - label->width) / 2;
        label->y = by + (kButtonH - label->height) / 2;
        label->setFillColor(kButtonText);
        parts.push_back(label);

        auto rule = RectShape::create(bx, by, sideBySide ? bwi : bw, 1);
        rule->setFillColor(kRule);
        parts.push_back(rule);
        if (sideBySide && i > 0) {
            auto divider = RectShape::create(bx, by, 1, kButtonH);
            divider->setFillColor(kRule);
            parts.push_back(divider);
        }
    }
    const double bh = buttonsTop + (sideBySide ? kButtonH : n * kButtonH);
    auto body = RoundedRect::create(0, 0, bw, bh, 12);
    body->fill = Paint::solid(kBox);
    body->isHitTestable = true;
    body->addEventListener(kTouchEvent, [](const Event&) { return true; });
    // The background goes in first so that buttons, labels and rules are drawn over it.
    box->insert(body);
    for (auto& p : parts) box->insert(p);
    box->x = (sw - bw) / 2;
    // A box taller than the screen starts at 0, which keeps its title in view; otherwise it is
    // centred, such as at 140 for a height of 200 on 480.
    box->y = std::max(0.0, (sh - bh) / 2);
    insert(box);
}

void Alert::close(const AlertResult& result) {
    // Clearing open_ before anything else makes a second close do nothing, even one made from
    // inside the callback.
    if (!open_) return;
    open_ = false;
    isVisible = false;
    // Removed at the safe point: this runs inside a touch or key dispatch.
    std::weak_ptr<DisplayObject> self = shared_from_this();
    runtime_.defer([self] {
        if (auto a = self.lock()) a->removeSelf();
    });
    // The callback is moved out to a local, so whatever it captured is released when close
    // returns, however long the alert object lives on.
    Callback done = std::move(onComplete_);
    if (done) done(result);
}

bool Alert::handleKey(const Event& e) {
    if (e.keyName != "back" || !open_) return false;
    // Closed on the release, so that neither half of the press reaches what lies under the alert.
    if (e.phase == engine::Phase::up) close({"cancelled", 0});
    return true;
}

std::shared_ptr<DisplayObject> Alert::button(int index) const {
    if (index < 1 || index > static_cast<int>(buttons_.size())) return nullptr;
    return buttons_[index - 1];
}

std::shared_ptr<Alert> showAlert(Engine& engine, Resources& resources, AlertOptions options,
                                 std::function<void(const AlertResult&)> onComplete) {
    // Any screen size the caller put in the options is overwritten here.
    options.screenWidth = engine.visibleWidth();
    options.screenHeight = engine.visibleHeight();
    auto alert = Alert::create(engine.runtime, resources, options, std::move(onComplete));
    // The input system holds this listener, so it gets a weak reference; onRemoved cancels the
    // handle when the alert leaves the stage.
    std::weak_ptr<Alert> self = alert;
    alert->keyHandle_ = engine.input.onKeyFirst([self](const Event& e) {
        auto a = self.lock();
        return a && a->handleKey(e);
    });
    engine.stage->insert(alert);
    return alert;
}

}  // namespace engine
