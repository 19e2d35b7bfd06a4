#pragma once
// Help: the first-play tutorial overlay. It dims the game and shows, in a box, a wordless,
// endlessly repeating demonstration of the sport's controls; a touch that ends outside the box
// or on its close button closes it.
//
// Event dispatched on the overlay (name only): "onPanelFinish", after the overlay cleaned itself.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"

namespace game {

class App;
class UIButton;

/// One demonstration: a group with its box `bg`; `clean` stops its steps and releases what it holds.
class HelpDemo : public engine::Group {
public:
    std::shared_ptr<engine::DisplayObject> bg;
    std::shared_ptr<engine::Image> hand;
    /// Stops every pending step and releases the demonstration's athlete and buttons.
    void clean();

private:
    friend class Help;
    std::function<void()> release_;
    bool cleaned_ = false;
};

class Help : public engine::Group {
public:
    /// The events it dispatches, by the names the game uses.
    static constexpr const char* kOnPanelFinish = "onPanelFinish";

    /// The overlay for `kind` ("swimming", "sprint", "jump", "bowling"; anything else: running).
    static std::shared_ptr<Help> construct(App& app, const std::string& kind = "");

    static std::shared_ptr<HelpDemo> showJump(App& app);
    static std::shared_ptr<HelpDemo> showSprint(App& app);
    static std::shared_ptr<HelpDemo> showSwimming(App& app);
    static std::shared_ptr<HelpDemo> showRunning(App& app);
    static std::shared_ptr<HelpDemo> showBowling(App& app);

    std::shared_ptr<engine::RectShape> veil;
    std::shared_ptr<HelpDemo> demo;
    std::shared_ptr<UIButton> closeButton;

    /// Stops the demonstration and the overlay's touch handling. A second call does nothing.
    void clean();

private:
    Help() = default;
    void finish();
    engine::Handle veilTouch_, veilTap_, closeTouch_, closeTap_;
    bool cleaned_ = false;
};

}  // namespace game
