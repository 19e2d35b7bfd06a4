/*
 * Turns queued raw touches, keys and system events into dispatched events once a frame. The
 * queueing methods append to one list, and deliver, hooked to the Input phase, empties it in
 * order. A touch goes to its focus object or else to the objects hitObjects finds under the point,
 * then to the app-wide listeners; an ended touch that barely moved is dispatched again as a tap.
 * State kept per touch id (start point, focus, last tap) links these separate events, so a finger
 * must keep its id from began to ended.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/display_object.hpp"
#include "engine/runtime.hpp"
#include "engine/stage.hpp"

namespace engine {

Input::Input(Runtime& runtime, Stage& stage) : runtime_(runtime), stage_(stage) {
    hook_ = runtime_.hook(FramePhase::Input, [this] { deliver(); });
}

// The hook's lambda captures this, so it must not run once the object is gone.
Input::~Input() { hook_.cancel(); }

void Input::touch(int id, Phase phase, double x, double y) {
    queue_.push_back({Raw::Touch, id, phase, {}, x, y});
}

void Input::key(const std::string& keyName, Phase phase) {
    queue_.push_back({Raw::Key, 0, phase, keyName});
}

void Input::system(const std::string& type) { queue_.push_back({Raw::System, 0, {}, type}); }

void Input::deliver() {
    // Events queued by listeners wait for the next frame.
    auto work = std::move(queue_);
    // A moved-from vector has unspecified content; clearing it makes sure nothing is delivered
    // twice.
    queue_.clear();
    for (const auto& r : work) {
        switch (r.kind) {
            case Raw::Touch: deliverTouch(r); break;
            case Raw::Key: deliverKey(r); break;
            case Raw::System: {
                Event e;
                e.name = kSystemEvent;
                e.type = r.name;
                e.time = runtime_.now();
                systemListeners_.dispatch(e);
                break;
            }
        }
    }
}

void Input::removeAllTouchListeners() { touchListeners_.clear(); }

void Input::setFocus(const std::shared_ptr<DisplayObject>& object, int id) {
    if (object)
        focus_[id] = object;
    else
        focus_.erase(id);
}

void Input::releaseFocus(int id) { focus_.erase(id); }

std::shared_ptr<DisplayObject> Input::focus(int id) const {
    auto it = focus_.find(id);
    if (it == focus_.end()) return nullptr;
    // The map holds weak pointers: focus does not keep an object alive, and a dead or removed one
    // reads as no focus.
    auto o = it->second.lock();
    return o && !o->isRemoved() ? o : nullptr;
}

// Walks the tree depth first, later children before earlier ones, and adds a group after its
// children, which gives the front to back order. The stage itself is left out of the result.
// Transforms and alpha accumulate on the way down, so the point is tested in each object's own
// coordinates.
std::vector<std::shared_ptr<DisplayObject>> Input::hitObjects(double x, double y, bool* blocked) const {
    std::vector<std::shared_ptr<DisplayObject>> out;
    const auto modal = stage_.modalView();
    bool stop = false;
    // Returns whether anything in `o`'s subtree was hit.
    auto visit = [&](auto& self, const std::shared_ptr<DisplayObject>& o, const Affine& parentWorld,
                     double parentAlpha) -> bool {
        if (o->isGroup() && !o->isVisible) return false;
        const Affine world = parentWorld * o->localTransform();
        const double alpha = parentAlpha * o->alpha;
        bool hit = false;
        if (o->isGroup()) {
            if (o->clipsChildren()) {
                const Point p = world.inverse().apply(x, y);
                if (!o->localBox().contains(p.x, p.y)) return false;  // clipped away: not hit either
            }
            auto& kids = static_cast<Group&>(*o).children();
            const auto copy = kids;  // hit tests must not see the list change
            for (auto it = copy.rbegin(); it != copy.rend() && !stop; ++it) {
                if (self(self, *it, world, alpha)) hit = true;
            }
            if (hit && o.get() != &stage_) out.push_back(o);
        } else {
            const bool shown = o->isVisible && alpha > 0;
            if (shown || o->isHitTestable) {
                const Point p = world.inverse().apply(x, y);
                if (o->hitTestLocal(p.x, p.y)) {
                    out.push_back(o);
                    hit = true;
                }
            }
        }
        // Set after the view's own subtree was tested, so hits inside it still count. The flag
        // then ends the child loops of its ancestors, which skips what lies beneath.
        if (modal && o == modal) stop = true;
        return hit;
    };
    auto root = std::static_pointer_cast<DisplayObject>(const_cast<Stage&>(stage_).shared_from_this());
    visit(visit, root, Affine{}, 1.0);
    if (blocked) *blocked = stop;
    return out;
}

bool Input::dispatchPointer(const Event& e, List& fallback) {
    bool blocked = false;
    for (const auto& o : hitObjects(e.x, e.y, &blocked)) {
        if (o->isRemoved()) continue;  // removed by an earlier listener of this event
        if (o->dispatchEvent(e)) return true;
    }
    if (blocked) return true;
    return fallback.dispatch(e);
}

void Input::deliverTouch(const Raw& r) {
    Event e;
    e.name = kTouchEvent;
    e.phase = r.phase;
    e.id = r.id;
    e.x = r.x;
    e.y = r.y;
    e.time = runtime_.now();
    if (r.phase == engine::Phase::began) {
        touches_[r.id] = {r.x, r.y};
    } else if (!touches_.count(r.id)) {
        return;  // a move or end of a touch that never began
    }
    // A copy, because the entry is erased before the tap check needs the start point.
    const TouchState st = touches_[r.id];
    e.xStart = st.xStart;
    e.yStart = st.yStart;
    const bool ends = r.phase == engine::Phase::ended || r.phase == engine::Phase::cancelled;

    if (auto f = focus(r.id)) {
        if (!f->dispatchEvent(e)) touchListeners_.dispatch(e);
    } else {
        focus_.erase(r.id);
        dispatchPointer(e, touchListeners_);
    }
    if (!ends) return;
    touches_.erase(r.id);
    focus_.erase(r.id);

    // A touch from (100, 100) to (106, 108) moved 10 units and is still a tap; a cancelled one is
    // not.
    if (r.phase != engine::Phase::ended || std::hypot(r.x - st.xStart, r.y - st.yStart) > kTapSlop) return;
    TapState& tap = taps_[r.id];
    // Taps on one spot at 1000, 1300 and 1700 ms get the counts 1, 2 and 1, since the last gap
    // exceeds 350. An id's first tap follows nothing because its stored time starts at -1e18.
    const bool follows =
        e.time - tap.time <= kMultiTapMs && std::hypot(r.x - tap.x, r.y - tap.y) <= 2 * kTapSlop;
    tap.count = follows ? tap.count + 1 : 1;
    tap.time = e.time;
    tap.x = r.x;
    tap.y = r.y;
    Event t = e;  // the same point, start and time; no phase
    t.name = kTapEvent;
    t.phase = Phase::none;
    t.numTaps = tap.count;
    dispatchPointer(t, tapListeners_);
}

void Input::deliverKey(const Raw& r) {
    Event e;
    e.name = kKeyEvent;
    e.phase = r.phase;
    e.keyName = r.name;
    e.time = runtime_.now();
    // The key-first listeners newest first; one added meanwhile waits for the next key.
    const bool consumed = keyFirstListeners_.dispatch(e) || keyListeners_.dispatch(e);
    if (r.name != "back") return;
    if (r.phase == engine::Phase::down) {
        backDown_ = consumed ? BackDown::Consumed : BackDown::Unconsumed;
    } else if (r.phase == engine::Phase::up) {
        // If an overlay consumed the down and closed, the up may find no listener left; the
        // remembered state keeps it from quitting. An up without a down finds None and does not
        // quit either.
        if (!consumed && backDown_ == BackDown::Unconsumed) runtime_.requestQuit();
        backDown_ = BackDown::None;
    }
}

}  // namespace engine
