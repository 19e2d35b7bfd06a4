#pragma once
// backbutton: one stack of back-key handlers shared by every scene and panel. A press runs the
// top handler and then removes the entry on top at that moment; with no handler the app quits.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/event.hpp"

namespace game {

class BackButton {
public:
    using Handler = std::function<void()>;

    /// `quit` is what an unhandled back press does (the application quits).
    explicit BackButton(std::function<void()> quit) : quit_(std::move(quit)) {}

    /// Appends `handler` on top. With an `owner`, the handler does nothing once the owner is gone
    /// (a scene that was left and destroyed).
    void push(Handler handler, std::weak_ptr<const void> owner = {});
    /// Removes the top entry (nothing on an empty stack).
    void pop();
    void reset();
    /// Runs the top handler then removes the top entry, as a press does; never quits.
    void simulate_back();
    std::size_t size() const { return stack_.size(); }

    /// While false every key event is swallowed.
    bool isEnabled = true;

    /// The key listener: true when the event is consumed.
    bool onKey(const engine::Event& e);

private:
    struct Entry {
        Handler fn;
        std::weak_ptr<const void> owner;
        bool owned = false;
    };
    void runTop();

    std::function<void()> quit_;
    std::vector<Entry> stack_;
    bool downSeen_ = false;
};

}  // namespace game
