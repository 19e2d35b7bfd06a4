#pragma once
// Input: touches, taps, keys and system events. Backends (and tests, and the headless player)
// queue raw input here; it is delivered in the Input phase of the next frame.
//
// Touches ("touch", phases "began", "moved", "ended", "cancelled") go front to back to the display
// objects under the point until a listener consumes one; a group counts as under the point when
// one of its children is. Hit rules: a hidden group hides its whole subtree; an object that is
// hidden or fully transparent (itself or through its ancestors' alpha) is hit only with
// `isHitTestable`. Below a modal overlay's view nothing is hit, and touches there are consumed.
// Touches nobody consumed go to the app-wide touch listeners. A touch id with focus goes to its
// focus object only (then, unconsumed, to the app-wide listeners); ending the touch releases it.
// A touch that ends within a few units of where it began is followed by a "tap" (numTaps counts
// quick taps in a row), dispatched the same way.
//
// Keys ("key", phases "down" and "up", `keyName`) go to the key listeners in the order added
// until one consumes. A "back" press (Escape, the Android back key) that nobody consumed, neither
// its down nor its up, quits the application.
//
// System events ("system", `type` "applicationSuspend" / "applicationResume") go to every system
// listener.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/callback_list.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"

namespace engine {

class DisplayObject;
class Runtime;
class Stage;

class Input {
public:
    /// Content units a touch may move between began and ended and still make a tap.
    static constexpr double kTapSlop = 10;
    /// A tap within this many ms (and 20 units) of the previous one counts as its next tap.
    static constexpr double kMultiTapMs = 350;

    Input(Runtime& runtime, Stage& stage);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// Queues a touch of `id` in `phase` at content point (x, y).
    void touch(int id, Phase phase, double x, double y);
    /// Queues a key event (`phase` "down" or "up").
    void key(const std::string& keyName, Phase phase);
    /// Queues a system event ("applicationSuspend", "applicationResume").
    void system(const std::string& type);
    /// Delivers everything queued now (the Input phase calls it).
    void deliver();

    /// App-wide listeners. `fn` may return bool (true = consumed) or void (not consumed). With a
    /// non-null `key`, adding a second listener with the same key does nothing and returns the
    /// first one's handle.
    template <class F>
    Handle onTouch(F&& fn, const void* key = nullptr) {
        return touchListeners_.add(std::forward<F>(fn), key);
    }
    template <class F>
    Handle onTap(F&& fn, const void* key = nullptr) {
        return tapListeners_.add(std::forward<F>(fn), key);
    }
    template <class F>
    Handle onKey(F&& fn, const void* key = nullptr) {
        return keyListeners_.add(std::forward<F>(fn), key);
    }
    /// A key listener that runs before every `onKey` listener, the newest first: for modal
    /// overlays (the alert) that must take the back key from whatever lies beneath them.
    template <class F>
    Handle onKeyFirst(F&& fn) {
        return keyFirstListeners_.add(std::forward<F>(fn));
    }
    template <class F>
    Handle onSystem(F&& fn, const void* key = nullptr) {
        return systemListeners_.add(std::forward<F>(fn), key);
    }
    /// Removes every app-wide touch listener.
    void removeAllTouchListeners();

    /// Sends every later event of touch `id` to `object` only, until the touch ends or the focus
    /// is released. A removed focus object loses the focus.
    void setFocus(const std::shared_ptr<DisplayObject>& object, int id = 0);
    /// Releases the focus of touch `id`.
    void releaseFocus(int id = 0);
    std::shared_ptr<DisplayObject> focus(int id = 0) const;

    /// The objects a touch at content point (x, y) would reach, front to back.
    std::vector<std::shared_ptr<DisplayObject>> hitObjects(double x, double y, bool* blocked = nullptr) const;

private:
    using List = CallbackList<bool(const Event&)>;
    struct Raw {
        enum Kind { Touch, Key, System } kind;
        int id = 0;
        Phase phase = Phase::none;
        std::string name;
        double x = 0, y = 0;
    };
    struct TouchState {
        double xStart = 0, yStart = 0;
    };
    struct TapState {
        double time = -1e18, x = 0, y = 0;
        int count = 0;
    };

    void deliverTouch(const Raw& r);
    void deliverKey(const Raw& r);
    bool dispatchPointer(const Event& e, List& fallback);

    Runtime& runtime_;
    Stage& stage_;
    std::vector<Raw> queue_;
    std::map<int, TouchState> touches_;
    std::map<int, TapState> taps_;
    std::map<int, std::weak_ptr<DisplayObject>> focus_;
    List touchListeners_{Stop::whenConsumed}, tapListeners_{Stop::whenConsumed},
        keyListeners_{Stop::whenConsumed}, systemListeners_{Stop::never};
    List keyFirstListeners_{Stop::whenConsumed, /*newestFirst=*/true};
    enum class BackDown { None, Consumed, Unconsumed } backDown_ = BackDown::None;
    Handle hook_;
};

}  // namespace engine
