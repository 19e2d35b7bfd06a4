#pragma once
// UIButton: an image button from "Assets/Images/UI/<name>.png", with an optional pressed image.
// Its built-in touch handler shows the pressed look; owners add their own handling with `setTouch`.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/display_object.hpp"
#include "engine/display/image.hpp"

namespace game {

struct UIButtonOptions {
    std::string name{};
    std::string over{};  ///< pressed image; empty: the one image dims while pressed
    double w = 0, h = 0;
    std::optional<double> ax{}, ay{};  ///< anchors replacing top-left
    std::shared_ptr<engine::Group> parent{};
};

class UIButton : public engine::Group {
public:
    static std::shared_ptr<UIButton> construct(const UIButtonOptions& options);

    std::shared_ptr<engine::Image> off;  ///< the normal image (the only one without `over`)
    std::shared_ptr<engine::Image> on;   ///< the pressed image, or null
    /// Set while a touch that began on the button lasts.
    bool hasBegan = false;

    void toggle();
    void toggleStates();
    /// Shows the normal image.
    void setOn();
    /// Shows the pressed image.
    void setOff();
    bool isEnabled() const { return true; }
    /// The owner's touch handler (one at a time; it runs after the built-in one).
    void setTouch(std::function<bool(const engine::Event&)> fn);
    /// Removes the owner's touch handler; the built-in one stays.
    void clean();
    /// Removes the built-in touch handling too: the button then only changes its look when told.
    void removeBuiltInTouch() { builtIn_.cancel(); }

private:
    void onTouch(const engine::Event& e);
    engine::Handle builtIn_, owner_;
};

}  // namespace game
