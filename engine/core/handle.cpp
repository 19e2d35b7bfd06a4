/*
 * Copies of a handle point at one shared state, so ending it through one copy ends it for all. A
 * scope holds such copies and cancels them in the order they were added.
 */
#include "engine/core/handle.hpp"

#include <utility>

namespace engine {

Handle Handle::make(std::function<void()> onCancel, std::function<void()> onPause,
                    std::function<void()> onResume) {
    Handle h;
    h.state_ = std::make_shared<State>();
    h.state_->onCancel = std::move(onCancel);
    h.state_->onPause = std::move(onPause);
    h.state_->onResume = std::move(onResume);
    return h;
}

void Handle::pause() {
    if (state_ && state_->active && state_->onPause) state_->onPause();
}

void Handle::resume() {
    if (state_ && state_->active && state_->onResume) state_->onResume();
}

void Handle::cancel() {
    if (!state_ || !state_->active) return;
    // Goes inactive before `fn` runs, so an onCancel that cancels the same handle again returns at
    // once.
    state_->active = false;
    auto fn = std::move(state_->onCancel);
    state_->onCancel = nullptr;
    state_->onPause = nullptr;
    state_->onResume = nullptr;
    if (fn) fn();
}

void Handle::finish() {
    if (!state_) return;
    state_->active = false;
    // Dropping the callbacks also releases whatever they captured, even while copies of the handle
    // live on.
    state_->onCancel = nullptr;
    state_->onPause = nullptr;
    state_->onResume = nullptr;
}

Handle Scope::add(Handle h) {
    // Drop handles that already ended so a long-lived scope does not grow without bound.
    if (handles_.size() >= 64 && handles_.size() % 64 == 0) {
        std::erase_if(handles_, [](const Handle& x) { return !x.active(); });
    }
    handles_.push_back(h);
    return h;
}

void Scope::cancel() {
    while (!handles_.empty()) {
        // Moved out first because an onCancel may add to this scope, which could reallocate the
        // vector being walked; the outer loop then cancels the additions.
        auto taken = std::move(handles_);
        handles_.clear();
        for (auto& h : taken) h.cancel();
    }
}

}  // namespace engine
