/*
 * Builds a modal multiplication question and turns touches and the back key into a single
 * "onComplete" or "onCancel" event. Listeners and timers hold the gate weakly and are kept in two
 * scopes, one for the answer buttons and one for everything else. A wrong answer shows its mark,
 * blocks further answers for a moment and then brings a new question. Every outcome goes through
 * `resolve`, which lets only the first one out.
 */
#include "game/menus/parental_gate.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "game/foundation/app.hpp"
#include "game/foundation/utils.hpp"

namespace game {

namespace {
constexpr const char* kDir = "common/Images/parent-gate/";
constexpr double kClose = 42, kButtonW = 92, kButtonH = 60, kError = 44;
// The colour channels run from 0 to 1, so 0x40 becomes 64 / 255, about 0.25.
constexpr double kGrey = 0x40 / 255.0;

std::string picture(const char* name) {
    return std::string(kDir) + name + ".png";
}

std::shared_ptr<engine::Image> centredImage(const std::string& name, double w, double h, double x, double y) {
    auto img = engine::Image::create(name, w, h);
    img->anchorX = img->anchorY = 0.5;
    img->x = x;
    img->y = y;
    return img;
}

/// A number or question text centred on (x, y).
void centreText(engine::Text& t, double x, double y) {
    t.anchorX = t.anchorY = 0.5;
    t.x = x;
    t.y = y;
}

std::string questionLine(int a, int b) {
    return std::to_string(a) + " x " + std::to_string(b) + " =";
}
}  // namespace

// The second factor is drawn from the first one upward, so `a` is never larger than `b`. The wrong
// answers are products drawn the same way, which keeps them in the same range as the right one.
ParentalGate::Question ParentalGate::drawQuestion(App& app) {
    Question q;
    q.a = static_cast<int>(app.runtime.random(4, 9));
    q.b = static_cast<int>(app.runtime.random(q.a, 9));
    std::vector<int> list{q.a * q.b};
    while (list.size() < 4) {
        const int c = static_cast<int>(app.runtime.random(4, 9));
        const int d = static_cast<int>(app.runtime.random(c, 9));
        // Comparing products rather than factors matters: 4 x 9 and 6 x 6 both give 36, and two
        // buttons with the right value must not appear. The range holds 20 different products, so
        // four can always be found.
        if (std::find(list.begin(), list.end(), c * d) == list.end()) list.push_back(c * d);
    }
    // The right product went in first; without the shuffle it would always be on the first button.
    list = shuffle(list, app.runtime.rng());
    std::copy(list.begin(), list.end(), q.answers.begin());
    return q;
}

std::shared_ptr<ParentalGate> ParentalGate::construct(App& app, engine::Group& parent) {
    std::shared_ptr<ParentalGate> g(new ParentalGate(app));
    parent.insert(g);
    g->build();
    return g;
}

void ParentalGate::build() {
    backDown_ = false;
    const double W = app_.engine.visibleWidth(), H = app_.engine.visibleHeight();
    auto w = engine::weakSelf(this);
    auto swallow = [](const engine::Event&) { return true; };

    backdrop = engine::RectShape::create(0, 0, W, H);
    backdrop->setFillColor(0, 0, 0, 0.75);
    insert(backdrop);
    // The cancel comes 100 ms after the touch ends. The timer's handle goes into `scope_`, so
    // clearing the gate in the meantime stops it. Several touches may start several timers, but
    // `resolve` passes only the first.
    scope_.add(backdrop->addEventListener(engine::kTouchEvent, [w](const engine::Event& e) {
        auto g = w.lock();
        if (g && e.phase == engine::Phase::ended)
            g->scope_.add(g->app_.runtime.timer(kCancelMs, [w] {
                if (auto g2 = w.lock()) g2->resolve("onCancel");
            }));
        return true;
    }));
    // Taps are events of their own, so consuming the touch is not enough to keep them from the
    // screen beneath.
    scope_.add(backdrop->addEventListener(engine::kTapEvent, swallow));

    // The panel is built around the lock's centre and scaled as a whole.
    panel = std::make_shared<engine::Group>();
    insert(panel);
    lock = centredImage(picture("parent_lock"), kLockW, kLockH, 0, 0);
    panel->insert(lock);
    // The lock lies over the backdrop and has to consume its own touches; otherwise one on the
    // panel would reach the backdrop and cancel the gate.
    scope_.add(lock->addEventListener(engine::kTouchEvent, swallow));
    scope_.add(lock->addEventListener(engine::kTapEvent, swallow));

    closeButton = centredImage(picture("pl_close"), kClose, kClose, kLockW / 2 + 10, -kLockH / 2 + 30);
    panel->insert(closeButton);
    scope_.add(closeButton->addEventListener(engine::kTouchEvent, [w](const engine::Event& e) {
        auto g = w.lock();
        if (g && e.phase == engine::Phase::ended)
            g->scope_.add(g->app_.runtime.timer(kCloseMs, [w] {
                if (auto g2 = w.lock()) g2->resolve("onCancel");
            }));
        return true;
    }));
    scope_.add(closeButton->addEventListener(engine::kTapEvent, swallow));

    question_ = drawQuestion(app_);
    questionText =
        engine::Text::create(app_.resources(), questionLine(question_.a, question_.b), 0, 0, "arial", 56);
    questionText->setFillColor(kGrey, kGrey, kGrey);
    centreText(*questionText, 40, 50);
    panel->insert(questionText);

    answerRow = std::make_shared<engine::Group>();
    // The button centres fall at -228 + 104 * (i + 1), that is -124, -20, 84 and 188 from the
    // lock's centre, which leaves 12 between buttons 92 wide.
    answerRow->x = -228;
    answerRow->y = 120;
    panel->insert(answerRow);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        Answer& a = answers[i];
        a.group = std::make_shared<engine::Group>();
        a.group->x = 104.0 * static_cast<double>(i + 1);
        a.background = centredImage(picture("answer-button"), kButtonW, kButtonH, 0, 0);
        a.group->insert(a.background);
        a.label = engine::Text::create(app_.resources(), "", 0, 0, "arial", 56);
        a.label->setFillColor(kGrey, kGrey, kGrey);
        a.group->insert(a.label);
        // On the button's top right corner, clear of its number.
        a.error = centredImage(picture("button_error"), kError, kError, kButtonW / 2 - 8, -kButtonH / 2 + 6);
        a.error->isVisible = false;
        a.error->alpha = 0;
        a.group->insert(a.error);
        answerRow->insert(a.group);
        // These listeners have a scope of their own so that a right answer can drop them while the
        // backdrop, lock and key listeners go on consuming input.
        answerListeners_.add(a.group->addEventListener(engine::kTouchEvent, [w, i](const engine::Event& e) {
            auto g = w.lock();
            if (g && e.phase == engine::Phase::ended) g->onAnswer(i);
            return true;
        }));
    }
    showQuestion(question_);

    // The panel (from the lock's left edge to the close button's right edge) fits the screen's
    // width, centred; the lock's centre stays 50 above the screen's middle.
    const double left = -kLockW / 2, right = kLockW / 2 + 10 + kClose / 2;
    // Unscaled, the panel runs from -269 to 300, a width of 569. On a screen 480 wide the scale is
    // 464 / 569, about 0.815, and x is about 227.4, leaving 8 free on each side. The scale stops
    // growing at 1.2.
    const double s = std::min(1.2, (W - 16) / (right - left));
    panel->xScale = panel->yScale = s;
    panel->x = W / 2 - s * (left + right) / 2;
    panel->y = H / 2 - 50;

    scope_.add(app_.engine.input.onKeyFirst([w](const engine::Event& e) {
        auto g = w.lock();
        return g ? g->onKey(e) : false;
    }));
}

// Also resets the error marks, so it serves both the first question and the one after a wrong
// answer.
void ParentalGate::showQuestion(const Question& q) {
    questionText->setText(questionLine(q.a, q.b));
    centreText(*questionText, 40, 50);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        Answer& a = answers[i];
        a.value = q.answers[i];
        a.label->setText(std::to_string(a.value));
        centreText(*a.label, 0, 0);
        a.error->isVisible = false;
        a.error->alpha = 0;
    }
}

// Touches are ignored while a wrong answer is marked and once the gate has answered. The four
// values differ, so exactly one button matches the product.
void ParentalGate::onAnswer(std::size_t i) {
    if (showingWrong_ || resolved_) return;
    if (answers[i].value == question_.a * question_.b) {
        answerListeners_.cancel();
        resolve("onComplete");
        return;
    }
    showingWrong_ = true;
    auto& mark = answers[i].error;
    mark->isVisible = true;
    mark->alpha = 0;
    scope_.add(app_.engine.tweens.to(mark, {.time = kErrorFadeMs, .alpha = 1}));
    auto w = engine::weakSelf(this);
    // After 200 ms of fading and 400 ms of holding, the new question replaces the old.
    // `showingWrong_` is cleared last, once the new values are in place.
    scope_.add(app_.runtime.timer(kErrorFadeMs + kErrorHoldMs, [w] {
        auto g = w.lock();
        if (!g) return;
        g->question_ = drawQuestion(g->app_);
        g->showQuestion(g->question_);
        g->showingWrong_ = false;
    }));
}

void ParentalGate::resolve(const char* name) {
    if (resolved_) return;
    // Set before the dispatch, so a listener that leads back here cannot send a second event.
    resolved_ = true;
    dispatchEvent(engine::namedEvent(name));
}

// A release of the back key counts only if the gate also saw the press, so a key already held when
// the gate opened does not cancel it. Every key is consumed, whatever its name.
bool ParentalGate::onKey(const engine::Event& e) {
    if (e.keyName == "back") {
        if (e.phase == engine::Phase::down)
            backDown_ = true;
        else if (e.phase == engine::Phase::up && backDown_)
            resolve("onCancel");
    }
    return true;
}

// The scopes go first so that no timer or listener acts on parts already removed. The answer row
// has no entry of its own because it leaves with the panel.
void ParentalGate::clear() {
    scope_.cancel();
    answerListeners_.cancel();
    for (const auto& o : std::vector<std::shared_ptr<engine::DisplayObject>>{backdrop, lock, closeButton,
                                                                             questionText, panel})
        if (o) o->removeSelf();
}

void ParentalGate::removeSelf() {
    scope_.cancel();
    answerListeners_.cancel();
    engine::Group::removeSelf();
}

}  // namespace game
