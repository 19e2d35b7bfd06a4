#pragma once
// The display tree: every visible thing is a DisplayObject; groups hold children.
//
// Local coordinates: (0, 0) is the object's position (its anchor point). An object of size
// w x h with anchor (ax, ay) covers [-ax w, (1 - ax) w] x [-ay h, (1 - ay) h] locally. Groups
// ignore their anchors: their children are placed relative to the group's origin.
#include <functional>
#include <map>
#include <memory>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/callback_list.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/display/affine.hpp"

namespace engine {

class Group;
class Renderer;

struct Color {
    double r = 1, g = 1, b = 1, a = 1;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject();

    // Properties, set directly (tweens and physics write them too).
    double x = 0, y = 0;
    double anchorX = 0, anchorY = 0;
    double xScale = 1, yScale = 1;
    double rotation = 0;  ///< degrees, clockwise on screen
    double alpha = 1;
    bool isVisible = true;
    bool isHitTestable = false;  ///< hit even when hidden or at alpha 0
    double width = 0, height = 0;  ///< local size before scaling (shapes, images, text)
    std::string name;             ///< for tests and debugging

    /// The group holding this object, or null.
    std::shared_ptr<Group> parent() const { return parent_.lock(); }
    /// Detaches from the parent and marks the object removed (tweens on it end silently).
    virtual void removeSelf();
    /// True once this object or any ancestor was removed.
    bool isRemoved() const;

    /// What the object started elsewhere (timers, tweens, per-frame and app-wide listeners): all
    /// of it is cancelled when the object is destroyed or when its scene's view is destroyed
    /// (`cancelScopes`), never when it is removed, moved to another parent or brought to the front.
    Scope& scope() { return scope_; }
    /// Cancels the scope of this object and of every object below it (a scene's view going away).
    void cancelScopes();

    /// Maps local coordinates to the parent's coordinates.
    Affine localTransform() const;
    /// Maps local coordinates to content coordinates (through every ancestor).
    Affine contentTransform() const;
    Point localToContent(double lx, double ly) const;
    Point contentToLocal(double cx, double cy) const;
    /// The object's own box in local coordinates (empty for groups).
    Rect localBox() const;
    /// Axis-aligned bounds in content coordinates, including hidden and rotated children.
    virtual Rect contentBounds() const;

    /// Adds a listener for `name`. `fn` may return bool (true = consumed) or void (not consumed).
    /// With a non-null `key`, adding a second listener with the same key and name does nothing
    /// and returns the first one's handle. Listeners run in the order added; one added during a
    /// dispatch is first called at the next dispatch.
    template <class F>
    Handle addEventListener(const std::string& eventName, F&& fn, const void* key = nullptr) {
        listened_ |= listenerBit(eventName);
        return listeners_[eventName].add(std::forward<F>(fn), key);
    }
    /// Removes the listener registered with `key` for `name`.
    void removeEventListener(const std::string& eventName, const void* key);
    /// Sends `e` (its target set to this) to the listeners of `e.name`; true if one consumed it.
    bool dispatchEvent(Event e);
    bool hasEventListener(const std::string& eventName) const;
    /// A bit standing for `eventName` among the names listened to (names may share a bit).
    static std::uint64_t listenerBit(std::string_view eventName);
    /// False when no listener for a name with bit `bit` is registered: a check for code that
    /// asks every step (physics), without comparing names. May be true for a while after the
    /// last such listener's handle was cancelled.
    bool mayListenTo(std::uint64_t bit) const { return (listened_ & bit) != 0; }

    /// Draws the object (and, for groups, its children). `world` maps local to content coordinates.
    virtual void render(Renderer& r, const Affine& world, double parentAlpha);
    /// True when the local point lies on the object (its box by default; groups: never themselves).
    virtual bool hitTestLocal(double lx, double ly) const;
    virtual bool isGroup() const { return false; }
    /// True for groups that show their children only inside their own box (clipping containers,
    /// scroll views): touches outside the box do not reach those children either.
    virtual bool clipsChildren() const { return false; }

    /// Called by removeSelf for subclasses that hold resources (bodies, textures).
    virtual void onRemoved() {}

protected:
    /// Subclasses draw their own content here; `world` includes the object's transform.
    virtual void drawSelf(Renderer&, const Affine& /*world*/, double /*alpha*/) {}

private:
    friend class Group;

    std::weak_ptr<Group> parent_;
    bool removed_ = false;
    std::map<std::string, CallbackList<bool(const Event&)>, std::less<>> listeners_;  // by event name
    std::uint64_t listened_ = 0;  // listenerBit of every name with listeners (may lag a removal)
    Scope scope_;
    void relistened();
};

class Group : public DisplayObject {
public:
    /// Appends `child` on top (detaching it from any previous parent).
    void insert(std::shared_ptr<DisplayObject> child);
    /// Inserts at `index` (1 = bottom, as the system counts; clamped to the ends).
    void insert(int index, std::shared_ptr<DisplayObject> child);
    /// Detaches `child` without marking it removed (it can be inserted elsewhere).
    void remove(const std::shared_ptr<DisplayObject>& child);
    int numChildren() const { return static_cast<int>(children_.size()); }
    /// The i-th child, 0-based from the bottom; null when out of range.
    std::shared_ptr<DisplayObject> child(int i) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    void toFront(const std::shared_ptr<DisplayObject>& child);
    void toBack(const std::shared_ptr<DisplayObject>& child);

    void removeSelf() override;
    Rect contentBounds() const override;
    void render(Renderer& r, const Affine& world, double parentAlpha) override;
    bool hitTestLocal(double, double) const override { return false; }
    bool isGroup() const override { return true; }

protected:
    /// Draws the children; subclasses (clipping containers, masked groups) wrap it.
    void renderChildren(Renderer& r, const Affine& world, double alpha);

private:
    std::vector<std::shared_ptr<DisplayObject>> children_;
};

/// Moves an object to the front of its parent (no effect without a parent).
void toFront(const std::shared_ptr<DisplayObject>& o);
void toBack(const std::shared_ptr<DisplayObject>& o);

template <class T>
std::weak_ptr<T> weak(const std::shared_ptr<T>& p) {
    return p;
}

}  // namespace engine
