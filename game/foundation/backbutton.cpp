#include "game/foundation/backbutton.hpp"

namespace game {

void BackButton::push(Handler handler, std::weak_ptr<const void> owner) {
    Entry e;
    e.fn = std::move(handler);
    e.owned = !owner.expired();  // an owner given and alive now; it is checked again at the press
    e.owner = std::move(owner);
    stack_.push_back(std::move(e));
}

void BackButton::pop() {
    if (!stack_.empty()) stack_.pop_back();
}

void BackButton::reset() { stack_.clear(); }

void BackButton::runTop() {
    // Call a copy: the handler may push itself again (or reset the stack) while it runs.
    Entry top = stack_.back();
    if (!top.owned || !top.owner.expired()) {
        if (top.fn) top.fn();
    }
    if (!stack_.empty()) stack_.pop_back();
}

void BackButton::simulate_back() {
    if (!stack_.empty()) runTop();
}

bool BackButton::onKey(const engine::Event& e) {
    if (!isEnabled) return true;
    if (e.keyName != "back") return false;
    if (e.phase == engine::Phase::down) {
        downSeen_ = true;
        return true;
    }
    if (e.phase == engine::Phase::up && downSeen_) {
        downSeen_ = false;
        if (stack_.empty()) {
            if (quit_) quit_();
        } else {
            runTop();
        }
        return true;
    }
    return false;
}

}  // namespace game
