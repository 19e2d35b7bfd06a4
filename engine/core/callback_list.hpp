#pragma once
// Registration lists: every listener list, timer list and tween list in the engine keeps its
// entries here. `add` gives a Handle; cancelling it takes the entry out at once (it is never
// visited again). A pass visits the entries present when it began, in the order added: one added
// during a pass is first visited by the next. Cancelled entries are dropped when the outermost
// pass ends, so a pass started inside another (a listener dispatching again) sees a stable list.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/handle.hpp"

namespace engine {

template <class T>
class LiveList {
public:
    class Entry {
    public:
        explicit Entry(T v) : value(std::move(v)) {}
        T value;
        bool live() const { return live_; }
        /// Ends the entry from inside (a timer's last run): not visited again, and its handle
        /// goes inactive without running its cancel.
        void finish() {
            live_ = false;
            handle_.finish();
        }
        Handle handle() const { return handle_; }

    private:
        friend class LiveList;
        const void* key_ = nullptr;
        bool live_ = true;
        Handle handle_;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    /// What pause and resume through an entry's handle do (timers, tweens).
    using Control = std::function<void(Entry&)>;

    LiveList() = default;
    LiveList(const LiveList&) = delete;
    LiveList& operator=(const LiveList&) = delete;

    /// Appends `value`. With a non-null `key` and a live entry of the same key, adds nothing and
    /// returns that entry's handle.
    Handle add(T value, const void* key = nullptr, Control onPause = nullptr, Control onResume = nullptr) {
        if (key)
            for (auto& e : entries_)
                if (e->live_ && e->key_ == key) return e->handle_;
        if (depth_ == 0) sweep();
        auto e = std::make_shared<Entry>(std::move(value));
        e->key_ = key;
        std::weak_ptr<Entry> w = e;
        auto control = [w](const Control& fn) {
            return fn ? std::function<void()>([w, fn] {
                if (auto x = w.lock(); x && x->live_) fn(*x);
            })
                      : nullptr;
        };
        e->handle_ = Handle::make(
            [w] {
                if (auto x = w.lock()) x->live_ = false;
            },
            control(onPause), control(onResume));
        entries_.push_back(e);
        return e->handle_;
    }

    /// Visits each live entry present when the pass began, oldest first (`newestFirst`: newest
    /// first). `fn(Entry&)` may return true to stop the pass; returns whether it did.
    template <class F>
    bool visit(F&& fn, bool newestFirst = false) {
        const std::size_t n = entries_.size();
        ++depth_;
        bool stopped = false;
        for (std::size_t k = 0; k < n && !stopped; ++k) {
            auto e = entries_[newestFirst ? n - 1 - k : k];  // a copy: the entry may be cancelled
            if (!e->live_) continue;
            if constexpr (std::is_void_v<std::invoke_result_t<F, Entry&>>)
                fn(*e);
            else
                stopped = fn(*e);
        }
        if (--depth_ == 0) sweep();
        return stopped;
    }

    /// The live entries, oldest first (for passes that pick and order entries themselves).
    std::vector<EntryPtr> live() const {
        std::vector<EntryPtr> out;
        for (auto& e : entries_)
            if (e->live_) out.push_back(e);
        return out;
    }

    /// Cancels every live entry of `key` (a null key: every entry added without one).
    void remove(const void* key) {
        for (auto& e : entries_)
            if (e->key_ == key) e->handle_.cancel();
    }
    /// Ends every entry; their handles go inactive without running their cancel.
    void clear() {
        for (auto& e : entries_) e->finish();
        if (depth_ == 0) sweep();
    }
    /// Drops the entries that ended (no effect during a pass).
    void sweep() {
        if (depth_ == 0) std::erase_if(entries_, [](const EntryPtr& e) { return !e->live_; });
    }

    std::size_t size() const {
        std::size_t n = 0;
        for (auto& e : entries_) n += e->live_;
        return n;
    }
    bool empty() const { return size() == 0; }

private:
    std::vector<EntryPtr> entries_;
    int depth_ = 0;
};

/// Whether a dispatch goes on after a listener consumed the event (returned true).
enum class Stop { never, whenConsumed };

template <class Signature>
class CallbackList;

/// A list of callbacks of one signature. For bool callbacks (true = consumed), `add` also takes
/// a callable returning void, which never consumes; a dispatch stops at the first that consumes
/// unless the list was made with `Stop::never`.
template <class R, class... Args>
class CallbackList<R(Args...)> : public LiveList<std::function<R(Args...)>> {
    using Base = LiveList<std::function<R(Args...)>>;

public:
    using Fn = std::function<R(Args...)>;

    CallbackList() = default;
    explicit CallbackList(Stop stop, bool newestFirst = false) : stop_(stop), newestFirst_(newestFirst) {}

    template <class F>
    Handle add(F&& fn, const void* key = nullptr) {
        if constexpr (std::is_same_v<R, bool> && std::is_void_v<std::invoke_result_t<F, Args...>>)
            return Base::add(Fn([f = std::forward<F>(fn)](Args... args) {
                                 f(args...);
                                 return false;
                             }),
                             key);
        else
            return Base::add(Fn(std::forward<F>(fn)), key);
    }

    /// Calls the entries (see LiveList::visit for which). For bool callbacks, returns whether one
    /// consumed the call, stopping there when the list was made with `Stop::whenConsumed`.
    bool dispatch(Args... args) {
        bool consumed = false;
        Base::visit(
            [&](typename Base::Entry& e) {
                if constexpr (std::is_same_v<R, bool>) {
                    if (!e.value(args...)) return false;
                    consumed = true;
                    return stop_ == Stop::whenConsumed;
                } else {
                    e.value(args...);
                    return false;
                }
            },
            newestFirst_);
        return consumed;
    }

private:
    Stop stop_ = Stop::whenConsumed;
    bool newestFirst_ = false;
};

/// A weak reference to `self` as its own type, for callbacks that must not keep it alive:
/// `weakSelf(this)` inside a class deriving (through DisplayObject) from enable_shared_from_this.
template <class T>
std::weak_ptr<T> weakSelf(T* self) {
    return std::static_pointer_cast<T>(self->shared_from_this());
}

/// The same as a shared pointer (for code that must keep `self` alive while it runs).
template <class T>
std::shared_ptr<T> sharedSelf(T* self) {
    return std::static_pointer_cast<T>(self->shared_from_this());
}

}  // namespace engine
