/*
 * Builds the display tree and carries positions, opacity and events through it. A group owns its
 * children in draw order, bottom first, and each child points back weakly, so moving a child
 * updates both its old and new parent. Rendering runs downwards: a group multiplies its world
 * transform by each child's local one and passes on its combined alpha. Coordinate conversion runs
 * upwards through the parent links instead. Removal sets a flag that descendants receive as well,
 * while cancelling scopes is a separate walk that leaves that flag alone.
 */
#include "engine/display/display_object.hpp"

#include <algorithm>
#include <limits>

namespace engine {

DisplayObject::~DisplayObject() {
    // Before the listeners go: what the scope cancels may still look at the object's events.
    scope_.cancel();
}

void DisplayObject::removeSelf() {
    if (auto p = parent_.lock()) p->remove(shared_from_this());
    // The flag lets onRemoved run once, however often removal is asked for. Nothing here clears
    // it, so an object inserted again later still counts as removed.
    if (!removed_) {
        removed_ = true;
        onRemoved();
    }
}

// The ancestors are checked as well because a child inserted into an already removed group carries
// no flag of its own.
bool DisplayObject::isRemoved() const {
    for (const DisplayObject* o = this; o;) {
        if (o->removed_) return true;
        auto p = o->parent_.lock();
        o = p.get();
    }
    return false;
}

void DisplayObject::cancelScopes() {
    // Children are held while their scopes are cancelled: a cancel may change the tree.
    std::vector<std::shared_ptr<DisplayObject>> stack{shared_from_this()};
    while (!stack.empty()) {
        auto o = std::move(stack.back());
        stack.pop_back();
        o->scope_.cancel();
        // The children are read after the object's own cancel, so the walk follows the list as
        // that cancel left it.
        if (o->isGroup()) {
            const auto& kids = static_cast<Group&>(*o).children();
            stack.insert(stack.end(), kids.begin(), kids.end());
        }
    }
}

Affine DisplayObject::localTransform() const { return Affine::trs(x, y, rotation, xScale, yScale); }

Affine DisplayObject::contentTransform() const {
    Affine m = localTransform();
    // Each parent goes on the left, so a point passes through the innermost transform first. With
    // the object at x = 10 in a group at x = 100 with xScale 2, local x 5 becomes 15, then 130.
    for (auto p = parent_.lock(); p; p = p->parent_.lock()) m = p->localTransform() * m;
    return m;
}

Point DisplayObject::localToContent(double lx, double ly) const { return contentTransform().apply(lx, ly); }

Point DisplayObject::contentToLocal(double cx, double cy) const {
    return contentTransform().inverse().apply(cx, cy);
}

Rect DisplayObject::localBox() const {
    return {-anchorX * width, -anchorY * height, (1 - anchorX) * width, (1 - anchorY) * height};
}

namespace {
// All four corners are mapped because under rotation any of them can become an extreme: a 10 x 10
// box turned by 45 degrees has bounds about 14.1 wide.
Rect boundsOfBox(const Affine& m, const Rect& r) {
    const Point pts[4] = {m.apply(r.xMin, r.yMin), m.apply(r.xMax, r.yMin), m.apply(r.xMin, r.yMax),
                          m.apply(r.xMax, r.yMax)};
    Rect out{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const auto& p : pts) {
        out.xMin = std::min(out.xMin, p.x);
        out.yMin = std::min(out.yMin, p.y);
        out.xMax = std::max(out.xMax, p.x);
        out.yMax = std::max(out.yMax, p.y);
    }
    return out;
}
}  // namespace

Rect DisplayObject::contentBounds() const { return boundsOfBox(contentTransform(), localBox()); }

void DisplayObject::removeEventListener(const std::string& eventName, const void* key) {
    if (auto it = listeners_.find(eventName); it != listeners_.end()) it->second.remove(key);
    // The mask is rebuilt from all names, since another name may share the bit and clearing it
    // would hide that name's listeners.
    relistened();
}

// The standard hash may differ between library builds, so the bit is for use within one run and
// not for storing.
std::uint64_t DisplayObject::listenerBit(std::string_view eventName) {
    return std::uint64_t{1} << (std::hash<std::string_view>{}(eventName) % 64);
}

void DisplayObject::relistened() {
    listened_ = 0;
    for (const auto& [name, list] : listeners_)
        if (!list.empty()) listened_ |= listenerBit(name);
}

bool DisplayObject::hasEventListener(const std::string& eventName) const {
    auto it = listeners_.find(eventName);
    return it != listeners_.end() && !it->second.empty();
}

bool DisplayObject::dispatchEvent(Event e) {
    auto self = shared_from_this();  // keeps this alive while listeners run
    e.target = self;
    // A listener may register a new event name meanwhile: inserting into a std::map leaves this
    // iterator valid.
    auto it = listeners_.find(e.name);
    return it != listeners_.end() && it->second.dispatch(e);
}

void DisplayObject::render(Renderer& r, const Affine& world, double parentAlpha) {
    if (!isVisible) return;
    // Alpha multiplies down the tree: 0.5 inside a group at 0.5 draws at 0.25. At zero or below,
    // the whole subtree is skipped.
    const double a = parentAlpha * alpha;
    if (a <= 0) return;
    drawSelf(r, world, a);
}

bool DisplayObject::hitTestLocal(double lx, double ly) const { return localBox().contains(lx, ly); }

// ---- Group ----

void Group::insert(std::shared_ptr<DisplayObject> child) { insert(numChildren() + 1, std::move(child)); }

void Group::insert(int index, std::shared_ptr<DisplayObject> child) {
    if (!child || child.get() == this) return;
    // Detaching comes before the position is worked out, because within the same group it shortens
    // the list. Inserting a at 3 in [a, b, c] first leaves [b, c], then clamps to position 2 and
    // gives [b, c, a].
    if (auto old = child->parent_.lock()) old->remove(child);
    const int pos = std::clamp(index - 1, 0, numChildren());
    children_.insert(children_.begin() + pos, child);
    child->parent_ = sharedSelf(this);
}

void Group::remove(const std::shared_ptr<DisplayObject>& child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    (*it)->parent_.reset();
    // Erasing comes last: it invalidates the iterator and may release the child's last owner.
    children_.erase(it);
}

std::shared_ptr<DisplayObject> Group::child(int i) const {
    if (i < 0 || i >= numChildren()) return nullptr;
    return children_[i];
}

void Group::toFront(const std::shared_ptr<DisplayObject>& c) {
    auto it = std::find(children_.begin(), children_.end(), c);
    if (it == children_.end()) return;
    // Rotating keeps the order of the others: bringing b to the front of [a, b, c, d] gives [a, c,
    // d, b].
    std::rotate(it, it + 1, children_.end());
}

void Group::toBack(const std::shared_ptr<DisplayObject>& c) {
    auto it = std::find(children_.begin(), children_.end(), c);
    if (it == children_.end()) return;
    std::rotate(children_.begin(), it, it + 1);
}

void Group::removeSelf() {
    DisplayObject::removeSelf();
    // Descendants are removed with their group: their tweens end and their bodies go, even if
    // something else still holds them.
    std::vector<std::shared_ptr<DisplayObject>> stack(children_.begin(), children_.end());
    while (!stack.empty()) {
        auto o = stack.back();
        stack.pop_back();
        if (!o->removed_) {
            o->removed_ = true;
            o->onRemoved();
        }
        // An object already marked is still descended into, since its children may not be marked
        // yet. The links below the removed group stay in place.
        if (o->isGroup()) {
            auto g = std::static_pointer_cast<Group>(o);
            stack.insert(stack.end(), g->children_.begin(), g->children_.end());
        }
    }
}

Rect Group::contentBounds() const {
    bool any = false;
    Rect out{};
    for (const auto& c : children_) {
        const Rect r = c->contentBounds();
        // Only groups return the flagged rectangle, and a group holding nothing but empty groups
        // returns it too, so the skip works at any depth.
        if (c->isGroup() && r.xMin > r.xMax) continue;  // empty group
        if (!any) {
            out = r;
            any = true;
        } else {
            out.xMin = std::min(out.xMin, r.xMin);
            out.yMin = std::min(out.yMin, r.yMin);
            out.xMax = std::max(out.xMax, r.xMax);
            out.yMax = std::max(out.yMax, r.yMax);
        }
    }
    if (!any) {
        // An empty group has no bounds: min > max flags it (and a parent skips it).
        const double inf = std::numeric_limits<double>::infinity();
        return {inf, inf, -inf, -inf};
    }
    return out;
}

void Group::render(Renderer& r, const Affine& world, double parentAlpha) {
    if (!isVisible) return;
    const double a = parentAlpha * alpha;
    if (a <= 0) return;
    renderChildren(r, world, a);
}

void Group::renderChildren(Renderer& r, const Affine& world, double a) {
    // Each child is held while it draws, and the list is read afresh for the next one, so a
    // draw that changes the list cannot pull it from under the loop (and nothing is copied).
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const std::shared_ptr<DisplayObject> c = children_[i];
        c->render(r, world * c->localTransform(), a);
    }
}

void toFront(const std::shared_ptr<DisplayObject>& o) {
    if (auto p = o ? o->parent() : nullptr) p->toFront(o);
}

void toBack(const std::shared_ptr<DisplayObject>& o) {
    if (auto p = o ? o->parent() : nullptr) p->toBack(o);
}

}  // namespace engine
