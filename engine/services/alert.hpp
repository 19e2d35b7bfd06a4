#pragma once
// The native alert, drawn by the engine: a veil over the whole screen that takes every touch, and a
// box with a title, a message and buttons. The tapped button's index (from 1) goes to the callback;
// the back key closes it as cancelled.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"

namespace engine {

class Engine;
class Resources;
class Runtime;
class RectShape;

struct AlertResult {
    std::string action;  ///< "clicked" or "cancelled"
    int index = 0;       ///< the button, from 1 ("clicked" only)
};

struct AlertOptions {
    std::string title = {};
    std::string message = {};
    std::vector<std::string> buttons = {"OK"};
    double screenWidth = 320, screenHeight = 480;  ///< the visible area the veil covers
};

class Alert : public Group {
public:
    using Callback = std::function<void(const AlertResult&)>;

    /// `runtime` and `resources` must outlive the alert.
    static std::shared_ptr<Alert> create(Runtime& runtime, Resources& resources, const AlertOptions& options,
                                         Callback onComplete);

    /// Closes with `result`: the callback runs once, the alert stops taking input at once and is
    /// removed at the frame's safe point. Does nothing once closed.
    void close(const AlertResult& result);
    bool isOpen() const { return open_; }
    /// The key listener's work: the back key closes as cancelled at its release; both its down and
    /// its up are consumed while the alert is open.
    bool handleKey(const Event& e);
    /// The button of `index` (from 1), for placing touches; null when there is none.
    std::shared_ptr<DisplayObject> button(int index) const;

    void onRemoved() override { keyHandle_.cancel(); }

private:
    friend std::shared_ptr<Alert> showAlert(Engine&, Resources&, AlertOptions,
                                            std::function<void(const AlertResult&)>);
    Alert(Runtime& runtime, Callback onComplete) : runtime_(runtime), onComplete_(std::move(onComplete)) {}
    void build(Resources& resources, const AlertOptions& options);

    Runtime& runtime_;
    Callback onComplete_;
    bool open_ = true;
    int pressed_ = 0;
    std::vector<std::shared_ptr<RectShape>> buttons_;
    Handle keyHandle_;
};

/// Shows an alert above everything on `engine`'s stage, its veil over the whole visible area; the
/// back key reaches it before every other key listener. `resources` must outlive the alert.
std::shared_ptr<Alert> showAlert(Engine& engine, Resources& resources, AlertOptions options,
                                 std::function<void(const AlertResult&)> onComplete);

}  // namespace engine
