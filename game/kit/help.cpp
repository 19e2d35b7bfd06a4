/*
 * Builds the dimmed overlay that shows how a game is played. Help::construct picks a demonstration
 * by kind, lays it over the veil and adds a close button; a touch that ends on the veil or the
 * button runs finish(), which cleans up and then dispatches kOnPanelFinish. Apart from the jump,
 * the demonstrations are loops of timers and tweens whose handles go into the HelpDemo's scope.
 * The steps reach the demonstration and their successors through weak pointers, so cancelling the
 * scope stops the loop, after which release_ cleans the buttons and the character.
 */
#include "game/kit/help.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/tween.hpp"
#include "engine/display/container.hpp"
#include "engine/runtime.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/kit/character.hpp"

namespace game {

namespace {

// A rectangle given by its top-left corner and size, from which the demonstrations place their
// buttons and picture.
struct Box {
    double x, y, w, h;
    double cx() const { return x + w / 2; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
};

// On a 480 by 320 screen this is x 24, y 80, 432 wide and 160 high, so right() is 456 and bottom()
// is 240.
Box standardBox(App& app) {
    return {0.05 * app.W(), app.H() / 4, 0.9 * app.W(), app.H() / 2};
}

// The box: black, and deaf to touches so they do not reach the veil.
std::shared_ptr<engine::RectShape> makeBox(HelpDemo& demo, const Box& b, double alpha) {
    auto r = engine::RectShape::create(b.x, b.y, b.w, b.h);
    r->setFillColor(0, 0, 0, alpha);
    r->isHitTestable = true;
    r->addEventListener(engine::kTouchEvent, [](const engine::Event&) { return true; });
    r->addEventListener(engine::kTapEvent, [](const engine::Event&) { return true; });
    // Inserted before the other pieces so that it lies under them. Help::construct reads demo.bg
    // to place the close button, so a demonstration that skipped makeBox would leave it a null
    // pointer.
    demo.insert(r);
    demo.bg = r;
    return r;
}

std::shared_ptr<engine::Image> makeHand(HelpDemo& demo) {
    auto h = engine::Image::create("Assets/Images/hand.png", 81, 95);
    // The anchor is 19 below the top of the 95-high picture, so setting x and y to a button's
    // centre lays the upper part of the hand on it. The scale of 1.2 starts the hand in the state
    // from which toggleHand presses.
    h->anchorX = 0.5;
    h->anchorY = 0.2;
    h->xScale = h->yScale = 1.2;
    demo.insert(h);
    demo.hand = h;
    return h;
}

// Lifted at a scale of exactly one, pressing otherwise; a mirrored hand stays mirrored.
void toggleHand(engine::Image& h) {
    const double sign = h.xScale < 0 ? -1 : 1;
    // The scale itself holds the state: -1.2 becomes -1 and the next call makes it -1.2 again. The
    // exact comparison works because the values are assigned, not accumulated; a hand caught
    // partway through a scale tween would count as lifted. Calls must come in pairs to leave the
    // hand as it was.
    if (std::abs(h.xScale) == 1) {
        h.xScale = 1.2 * sign;
        h.yScale = 1.2;
        h.rotation = -10;
    } else {
        h.xScale = sign;
        h.yScale = 1;
        h.rotation = 0;
    }
}

std::shared_ptr<UIButton> controlButton(HelpDemo& demo, const std::string& name, double x, double y) {
    UIButtonOptions o;
    o.name = "Sports/" + name;
    o.over = "Sports/" + name + "-on";
    o.w = o.h = 75;
    auto b = UIButton::construct(o);
    // Without its own touch handling the button is a picture of a control, switched by the
    // demonstration through toggle().
    b->removeBuiltInTouch();
    b->x = x;
    b->y = y;
    demo.insert(b);
    return b;
}

// Relies on x and y being the top-left corner and on the size of 75 set in controlButton; change
// both together. A button at 371, 155 has its centre at 408.5, 192.5.
engine::Point centreOf(const UIButton& b) {
    return {b.x + 75.0 / 2, b.y + 75.0 / 2};
}

std::shared_ptr<Character> athlete(App& app, engine::Group& parent, double x, double y) {
    auto c = Character::construct(app);
    parent.insert(c);
    c->x = x;
    c->y = y;
    // With both the speed and its minimum at zero the athlete moves its legs but stays where it
    // was put.
    c->velocityX = c->minVelocityX = 0;
    c->sx = x;
    c->sy = y;
    return c;
}

void setSequence(Character& c, const std::string& seq) {
    c.body->setSequence(seq);
    c.adjustPops();
}

}  // namespace

// --- overlay ---

std::shared_ptr<Help> Help::construct(App& app, const std::string& kind) {
    std::shared_ptr<Help> h(new Help());
    h->veil = engine::RectShape::create(0, 0, app.W(), app.H());
    h->veil->setFillColor(0, 0, 0, 0.6);
    h->insert(h->veil);
    // A kind that matches none of these names, the empty string included, gets the running
    // demonstration.
    if (kind == "swimming")
        h->demo = showSwimming(app);
    else if (kind == "sprint")
        h->demo = showSprint(app);
    else if (kind == "jump")
        h->demo = showJump(app);
    else if (kind == "bowling")
        h->demo = showBowling(app);
    else
        h->demo = showRunning(app);
    h->insert(h->demo);

    UIButtonOptions o;
    o.name = "close_white";
    o.w = 31;
    o.h = 34;
    h->closeButton = UIButton::construct(o);
    const auto& bg = h->demo->bg;
    // The button's right edge falls at 0.9 of the width, inside the box, whose edge is at 0.95,
    // and its top sticks out 14 above the box. At 480 by 320 with the standard box that is x 401,
    // y 66.
    h->closeButton->x = 0.9 * app.W() - 31;
    h->closeButton->y = bg->y - 14;
    h->insert(h->closeButton);

    std::weak_ptr<Help> w = h;
    // One handler serves the veil and the close button. It holds the overlay weakly because the
    // overlay owns both, and it claims every phase but acts on the end of a touch. The locked
    // pointer also keeps the overlay alive while finish() runs, even if a listener drops it.
    auto onTouch = [w](const engine::Event& e) {
        if (e.phase == engine::Phase::ended)
            if (auto s = w.lock()) s->finish();
        return true;
    };
    h->veilTouch_ = h->veil->addEventListener(engine::kTouchEvent, onTouch);
    h->veilTap_ = h->veil->addEventListener(engine::kTapEvent, [](const engine::Event&) { return true; });
    h->closeButton->setTouch(onTouch);
    h->closeTap_ = h->closeButton->addEventListener(engine::kTapEvent, [](const engine::Event&) { return true; });
    return h;
}

void Help::finish() {
    if (cleaned_) return;
    // Cleaning first means listeners find the demonstration already stopped, and a second touch
    // returns above without a second event. An owner that calls clean() itself gets no event.
    clean();
    dispatchEvent(engine::namedEvent(Help::kOnPanelFinish));
}

void Help::clean() {
    if (cleaned_) return;
    cleaned_ = true;
    if (demo) demo->clean();
    veilTouch_.cancel();
    veilTap_.cancel();
    closeTap_.cancel();
    if (closeButton) closeButton->clean();
}

void HelpDemo::clean() {
    if (cleaned_) return;
    cleaned_ = true;
    // The order matters: pending timers and tweens use the buttons and the character, so they are
    // cancelled before release_ cleans those. Clearing release_ afterwards drops the pointers it
    // captured.
    scope().cancel();
    if (release_) release_();
    release_ = nullptr;
}

// --- demonstrations ---

std::shared_ptr<HelpDemo> Help::showJump(App& app) {
    auto d = std::make_shared<HelpDemo>();
    const Box b = standardBox(app);
    makeBox(*d, b, 1);
    // Clips the 345 by 256 picture to the box: with a box 160 high, 48 is cut off at the top and
    // at the bottom. Positions inside count from the centre, so the athlete at -75, 30 stands left
    // of it and below.
    auto clip = engine::Container::create(b.w, b.h);
    clip->x = b.cx();
    clip->y = b.y + b.h / 2;
    d->insert(clip);
    auto pic = engine::Image::create("Assets/Images/jump-help.png", 345, 256);
    pic->anchorX = pic->anchorY = 0.5;
    clip->insert(pic);
    auto c = athlete(app, *clip, -75, 30);
    setSequence(*c, "run");
    // Stopped after the run sequence is set, so that a sound begun with it is cut as well.
    if (app.sound_controls) app.sound_controls->stop_effect_single_chanel();
    c->stop_run_sound();
    d->release_ = [c] { c->clean(true); };
    return d;
}

std::shared_ptr<HelpDemo> Help::showSprint(App& app) {
    auto d = std::make_shared<HelpDemo>();
    const Box b = standardBox(app);
    makeBox(*d, b, 1);
    const double cx = app.W() / 2, cy = app.H() / 2;
    auto c = athlete(app, *d, cx, cy);
    setSequence(*c, "run");
    if (app.sound_controls) app.sound_controls->stop_effect_single_chanel();
    c->stop_run_sound();
    auto jump = controlButton(*d, "sprint-jump", b.right() - 10 - 75, b.bottom() - 10 - 75);
    auto dbl = controlButton(*d, "sprint-dbl-jump", b.x + 10, b.bottom() - 10 - 75);
    auto hand = makeHand(*d);
    hand->isVisible = false;
    d->release_ = [jump, dbl, c] {
        jump->clean();
        dbl->clean();
        c->clean(true);
    };

    engine::Runtime& rt = app.runtime;
    engine::Tweens& tw = app.engine.tweens;
    std::weak_ptr<HelpDemo> wd = d;
    auto toFront = [c, jump, dbl, hand] {
        // A new hurdle is inserted above everything else, so the pieces are raised again in this
        // order, which leaves the hand on top.
        for (const std::shared_ptr<engine::DisplayObject>& o :
             std::initializer_list<std::shared_ptr<engine::DisplayObject>>{c, jump, dbl, hand})
            engine::toFront(o);
    };
    auto press = [hand](UIButton& button) {
        toggleHand(*hand);
        button.toggle();
    };
    auto play = [&app](const char* key) {
        if (app.sound_controls) app.sound_controls->play_effect_single_chanel(key);
    };
    auto hurdle = [wd](double x, double y) {
        auto h = engine::Image::create("Assets/Images/Stadium/Running/ramp1-light.png", 23, 71);
        h->x = x;
        h->y = y;
        if (auto dd = wd.lock()) dd->insert(h);
        return h;
    };

    // Each step schedules the next; every pending step lives in the demonstration's scope.
    auto single = std::make_shared<std::function<void()>>();
    auto dblStep = std::make_shared<std::function<void()>>();
    // The steps refer to each other through these weak pointers; strong ones would make the
    // functions own themselves and never be freed.
    std::weak_ptr<std::function<void()>> wSingle = single, wDbl = dblStep;
    *single = [=, &rt, &tw] {
        auto dd = wd.lock();
        if (!dd) return;
        const engine::Point p = centreOf(*jump);
        hand->x = p.x;
        hand->y = p.y;
        hand->isVisible = true;
        dd->scope().add(rt.timer(1100, [=, &rt, &tw] {
            auto d2 = wd.lock();
            if (!d2) return;
            press(*jump);
            setSequence(*c, "jump_180");
            auto h = hurdle(cx + 50, cy);
            c->y -= 30;
            toFront();
            play("jump-single");
            // The athlete stays put and the hurdle travels 150 to the left past it; its arrival
            // ends the jump, releases the button and removes the hurdle.
            d2->scope().add(tw.to(h, {.time = 2000, .x = cx - 100, .onComplete = [=, &rt] {
                                         auto d3 = wd.lock();
                                         if (!d3) return;
                                         setSequence(*c, "run");
                                         press(*jump);
                                         h->removeSelf();
                                         d3->scope().add(rt.timer(500, [hand] { hand->isVisible = false; }));
                                     }}));
        }));
    };
    *dblStep = [=, &rt, &tw] {
        auto dd = wd.lock();
        if (!dd) return;
        const engine::Point p = centreOf(*dbl);
        hand->x = p.x;
        hand->y = p.y;
        dd->scope().add(rt.timer(1100, [=, &rt, &tw] {
            auto d2 = wd.lock();
            if (!d2) return;
            hand->isVisible = true;
            press(*dbl);
            setSequence(*c, "jump_dbl_180");
            auto h1 = hurdle(cx + 85, cy), h2 = hurdle(cx + 35, cy);
            c->y -= 30;
            toFront();
            play("jump-double");
            // Both hurdles cover 160 in the same 2000 ms and so stay 50 apart. They arrive
            // together, which lets the completion of h1 remove h2 too.
            d2->scope().add(tw.to(h2, {.time = 2000, .x = cx - 125}));
            d2->scope().add(tw.to(h1, {.time = 2000, .x = cx - 75, .onComplete = [=, &rt] {
                                          auto d3 = wd.lock();
                                          if (!d3) return;
                                          setSequence(*c, "run");
                                          press(*dbl);
                                          h1->removeSelf();
                                          h2->removeSelf();
                                          d3->scope().add(rt.timer(500, [=, &rt] {
                                              auto d4 = wd.lock();
                                              if (!d4) return;
                                              hand->isVisible = false;
                                              // This step alone plans the next round, for both
                                              // jumps: the single one 500 ms from here and the
                                              // double one 4000 ms from here, the same 3500 ms gap
                                              // as at the start.
                                              d4->scope().add(rt.timer(500, [wSingle] {
                                                  if (auto f = wSingle.lock()) (*f)();
                                              }));
                                              d4->scope().add(rt.timer(4000, [wDbl] {
                                                  if (auto f = wDbl.lock()) (*f)();
                                              }));
                                          }));
                                      }}));
        }));
    };
    // From the start, the single jump begins at 1500, presses at 2600 and lands at 4600; the
    // double begins at 5000, presses at 6100 and lands at 8100. The next single then begins at
    // 9100, a round of 7600 ms.
    d->scope().add(rt.timer(1500, [wSingle] {
        if (auto f = wSingle.lock()) (*f)();
    }));
    d->scope().add(rt.timer(5000, [wDbl] {
        if (auto f = wDbl.lock()) (*f)();
    }));
    // The step functions live as long as the demonstration.
    d->scope().add(engine::Handle::make([single, dblStep] {
        *single = nullptr;
        *dblStep = nullptr;
    }));
    return d;
}

std::shared_ptr<HelpDemo> Help::showSwimming(App& app) {
    auto d = std::make_shared<HelpDemo>();
    const Box b = standardBox(app);
    makeBox(*d, b, 1);
    auto c = Character::construct(app);
    d->insert(c);
    c->x = c->sx.emplace(app.W() / 2);
    c->y = c->sy.emplace(app.H() / 2);
    c->ignoreInitSwim = true;
    c->body->setSequence("swim");
    c->body->play();
    c->velocityX = c->minVelocityX = c->velocityY = 0;
    auto right = controlButton(*d, "swimming-right", b.right() - 10 - 75, b.bottom() - 10 - 75);
    auto left = controlButton(*d, "swimming-left", b.x + 10, b.bottom() - 10 - 75);
    auto hand = makeHand(*d);
    hand->isVisible = false;
    d->release_ = [right, left, c] {
        right->clean();
        left->clean();
        c->clean(true);
    };

    engine::Runtime& rt = app.runtime;
    std::weak_ptr<HelpDemo> wd = d;
    auto turn = std::make_shared<std::function<void(bool)>>();
    std::weak_ptr<std::function<void(bool)>> wTurn = turn;
    // One press: shown over the button, pressed 250 ms later for 500 ms, hidden 500 ms after;
    // the other button's turn comes 1500 ms after this one's.
    *turn = [=, &rt](bool isLeft) {
        auto dd = wd.lock();
        if (!dd) return;
        UIButton& button = isLeft ? *left : *right;
        const engine::Point p = centreOf(button);
        hand->x = p.x;
        hand->y = p.y;
        // Mirrored for the left button. Setting the scale and rotation outright makes each turn
        // start from a lifted hand, so the two pressIt calls press and then release.
        hand->xScale = isLeft ? -1.2 : 1.2;
        hand->yScale = 1.2;
        hand->rotation = -10;
        hand->isVisible = true;
        // The captured reference stays valid because release_ holds both buttons and
        // HelpDemo::clean cancels these timers before letting go of them.
        auto pressIt = [hand, &button] {
            toggleHand(*hand);
            button.toggle();
        };
        dd->scope().add(rt.timer(250, pressIt));
        dd->scope().add(rt.timer(750, pressIt));
        dd->scope().add(rt.timer(1250, [hand] { hand->isVisible = false; }));
        dd->scope().add(rt.timer(1500, [wTurn, isLeft] {
            if (auto f = wTurn.lock()) (*f)(!isLeft);
        }));
    };
    // The left button goes first, at 1500, then the right at 3000, the left at 4500 and so on.
    d->scope().add(rt.timer(1500, [wTurn] {
        if (auto f = wTurn.lock()) (*f)(true);
    }));
    // The swimmer strokes one step faster every 3000 ms, up to five times its pace.
    std::weak_ptr<Character> wc = c;
    d->scope().add(rt.timer(
        3000,
        [wc] {
            auto s = wc.lock();
            if (!s) return;
            // Read before setSequence and written back after it, so the pace survives if changing
            // the sequence resets it. From a scale of 1 it reaches 5 after 12 seconds and stays
            // there.
            const double scale = std::min(5.0, s->body->timeScale + 1);
            s->body->setSequence("swim");
            s->body->timeScale = scale;
            s->body->play();
        },
        0));
    // The scope holds the one lasting strong pointer to the function, which keeps wTurn usable.
    // Emptying the function on cancel releases the hand, buttons and other objects it captured.
    d->scope().add(engine::Handle::make([turn] { *turn = nullptr; }));
    return d;
}

std::shared_ptr<HelpDemo> Help::showRunning(App& app) {
    auto d = std::make_shared<HelpDemo>();
    const Box b = standardBox(app);
    makeBox(*d, b, 1);
    auto c = athlete(app, *d, app.W() / 2, app.H() / 2);
    auto run = controlButton(*d, "running-run", b.right() - 10 - 75, b.bottom() - 10 - 75);
    auto hand = makeHand(*d);
    const engine::Point p = centreOf(*run);
    hand->x = p.x;
    hand->y = p.y;
    // The running sound is left on during this demonstration, unlike in the jump and the sprint,
    // so it has to be stopped here.
    d->release_ = [&app, run, c] {
        run->clean();
        if (app.sound_controls) app.sound_controls->stop_effect_single_chanel();
        c->stop_run_sound();
        c->clean(true);
    };

    engine::Runtime& rt = app.runtime;
    std::weak_ptr<HelpDemo> wd = d;
    auto cycle = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> wCycle = cycle;
    auto playBody = [c](const char* seq) {
        c->body->setSequence(seq);
        c->body->play();
    };
    *cycle = [=, &rt] {
        auto dd = wd.lock();
        if (!dd) return;
        hand->isVisible = false;
        // From the second cycle on, the athlete therefore keeps running for 1000 ms before it
        // drops back to a walk.
        dd->scope().add(rt.timer(1000, [=] { playBody("walking"); }));
        dd->scope().add(rt.timer(4000, [hand] { hand->isVisible = true; }));
        for (int k = 0; k < 9; ++k) {
            // Nine presses 700 ms apart, each held for 500 ms: the first from 4700 to 5200, the
            // last from 10300 to 10800. Every press has its release, so the hand is lifted again
            // when a cycle ends.
            const double at = 4700 + 700.0 * k;
            dd->scope().add(rt.timer(at, [hand, run] {
                toggleHand(*hand);
                run->toggle();
            }));
            dd->scope().add(rt.timer(at + 500, [=] {
                toggleHand(*hand);
                run->toggle();
                // The athlete breaks into a run at the first release, and the later ones leave the
                // sequence alone so that it does not restart.
                if (k == 0) playBody("run");
                // All of this cycle's timers have fired by the last release, so the next cycle can
                // start without overlapping it.
                if (k == 8)
                    if (auto f = wCycle.lock()) (*f)();
            }));
        }
    };
    (*cycle)();
    d->scope().add(engine::Handle::make([cycle] { *cycle = nullptr; }));
    return d;
}

std::shared_ptr<HelpDemo> Help::showBowling(App& app) {
    auto d = std::make_shared<HelpDemo>();
    const Box b{0.05 * app.W(), 100, 0.9 * app.W(), 0.65 * app.H()};
    // Almost clear, so what lies under the overlay shows through the veil, while the box still
    // takes the touches that fall on it.
    makeBox(*d, b, 0.01);
    const double cx = app.W() / 2, cy = app.H() - 70;
    auto dog = engine::Image::create("Assets/Images/Games/Bowling/animals/dog.png", 69, 70);
    dog->anchorX = dog->anchorY = 0.5;
    d->insert(dog);
    auto hand = makeHand(*d);

    engine::Tweens& tw = app.engine.tweens;
    std::weak_ptr<HelpDemo> wd = d;
    auto sweep = std::make_shared<std::function<void(bool)>>();
    std::weak_ptr<std::function<void(bool)>> wSweep = sweep;
    auto add = [wd](engine::Handle h) {
        if (auto dd = wd.lock()) dd->scope().add(h);
    };
    // The flick up the lane; when the hand has faded, the other kind of sweep begins.
    auto flick = [=, &tw](bool dragging) {
        // Measured from where the hand and dog are now, so this must run once per sweep, with both
        // back at cx, cy. The dog moves for 750 ms and fades over the last 500 of them; the hand
        // fades from 750 to 1250, and its end starts the next sweep.
        add(tw.to(hand, {.time = 350, .y = hand->y - 100}));
        add(tw.to(dog, {.time = 750, .y = dog->y - 250, .easing = "outQuad"}));
        add(tw.to(dog, {.time = 500, .delay = 250, .alpha = 0}));
        add(tw.to(
            hand,
            {.time = 500, .delay = 750, .alpha = 0, .easing = "outQuad", .onComplete = [wSweep, dragging] {
                 if (auto f = wSweep.lock()) (*f)(!dragging);
             }}));
    };
    *sweep = [=, &tw](bool dragging) {
        for (const auto& o : {std::static_pointer_cast<engine::DisplayObject>(dog),
                              std::static_pointer_cast<engine::DisplayObject>(hand)}) {
            // The flick left the dog 250 and the hand 100 higher, both faded out, so everything a
            // sweep changes is put back here before it starts.
            o->x = cx;
            o->y = cy;
            o->alpha = 0;
        }
        hand->xScale = hand->yScale = 1.2;
        // From almost nothing the dog grows to full size with outBack, which overshoots a little
        // before settling.
        dog->xScale = dog->yScale = 0.001;
        add(tw.to(dog,
                  {.time = 350, .delay = 400, .alpha = 0.8, .xScale = 1, .yScale = 1, .easing = "outBack"}));
        add(tw.to(
            hand,
            {.time = 350, .delay = 800, .alpha = 0.8, .onComplete = [=, &tw] {
                 // Shrinking the hand from 1.2 to 1 is the press, from 1150 to 1400 ms into the
                 // sweep; the flick or the drag follows it.
                 add(tw.to(
                     hand,
                     {.time = 250, .xScale = 1, .yScale = 1, .onComplete = [=, &tw] {
                          if (!dragging) {
                              flick(false);
                              return;
                          }
                          for (const auto& o : {std::static_pointer_cast<engine::DisplayObject>(dog),
                                                std::static_pointer_cast<engine::DisplayObject>(hand)}) {
                              // Dog and hand get the same tweens and finish together, so the flick
                              // hangs on the hand alone; otherwise it would run twice.
                              const bool last = o == hand;
                              // The drag goes left until 350, right from 500 to 1100 and back to
                              // the middle from 1250 to 1600, with short rests between. Ending at
                              // cx makes the flick go straight up the centre.
                              add(tw.to(o, {.time = 350, .x = cx - 100, .easing = "outQuad"}));
                              add(tw.to(o, {.time = 600, .delay = 500, .x = cx + 100, .easing = "outQuad"}));
                              add(tw.to(o, {.time = 350,
                                            .delay = 1250,
                                            .x = cx,
                                            .easing = "outQuad",
                                            .onComplete = [=] {
                                                if (last) flick(true);
                                            }}));
                          }
                      }}));
             }}));
    };
    (*sweep)(false);
    d->scope().add(engine::Handle::make([sweep] { *sweep = nullptr; }));
    return d;
}

}  // namespace game
