#pragma once
// Handles and scopes: every registration (listener, timer, tween, contact listener) returns a
// Handle that can cancel it; a Scope owns handles and cancels them all when it goes.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// A cancellable registration. Copies share one registration. Cancelling twice, or cancelling a
/// registration that already ended, does nothing.
class Handle {
public:
    Handle() = default;
    /// Makes a live handle whose cancel runs `onCancel` once; pause and resume are optional.
    static Handle make(std::function<void()> onCancel, std::function<void()> onPause = nullptr,
                       std::function<void()> onResume = nullptr);

    void cancel();
    /// Pauses / resumes what the handle controls (timers, tweens); no effect on a stale handle.
    void pause();
    void resume();
    /// True until cancelled or marked finished.
    bool active() const { return state_ && state_->active; }
    /// Marks the registration as ended without running the cancel action (a timer that ran out).
    void finish();
    explicit operator bool() const { return active(); }
    bool operator==(const Handle& o) const { return state_ == o.state_; }

private:
    struct State {
        bool active = true;
        std::function<void()> onCancel, onPause, onResume;
    };
    std::shared_ptr<State> state_;
};

/// Owns handles; cancels all of them on `cancel()` and on destruction.
class Scope {
public:
    Scope() = default;
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { cancel(); }

    /// Keeps `h` until the scope is cancelled; returns it for chaining.
    Handle add(Handle h);
    /// Cancels every handle held (including ones added while cancelling) and empties the scope.
    void cancel();
    std::size_t size() const { return handles_.size(); }

private:
    std::vector<Handle> handles_;
};

}  // namespace engine
