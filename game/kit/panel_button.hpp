#pragma once
// The buttons of the kit's panels: "menu-button" and the pressed mark on touch began, the action
// on a touch that ends over the button (wherever it began). A panel's buttons share one latch,
// so the panel answers only its first choice: a second finger during the scene transition that
// the first choice started asks for nothing more.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/foundation/ui_button.hpp"

namespace game {

class App;

/// A latch shared by the buttons of one panel: set once one of them has acted.
using PanelLatch = std::shared_ptr<bool>;

/// The button "Assets/Images/UI/<image>.png" at (x, y), w x h, inserted into `parent`. `act` runs
/// on the first touch end over any button of `latch`. The touch handler consumes every touch.
std::shared_ptr<UIButton> makePanelButton(App& app, engine::Group& parent, const std::string& image, double w,
                                          double h, double x, double y, PanelLatch latch,
                                          std::function<void()> act);

/// The events the panels dispatch through panelChoice, by the names the game uses: the end and
/// failed panels' choices, and the pause panel's.
inline constexpr const char* kOnPanelEvent = "onPanelEvent";
inline constexpr const char* kOnPauseEvent = "onPauseEvent";

/// A panel's choice, carried in the event's `action` by its name.
enum class PanelAction { play, replay, menu };

/// The text of `a`: "play", "replay" or "menu".
constexpr std::string_view panelActionName(PanelAction a) {
    switch (a) {
        case PanelAction::play:
            return "play";
        case PanelAction::replay:
            return "replay";
        case PanelAction::menu:
            return "menu";
    }
    return "";
}

/// The choice named `name`; nothing for a text that names none.
constexpr std::optional<PanelAction> panelActionFromName(std::string_view name) {
    for (PanelAction a : {PanelAction::play, PanelAction::replay, PanelAction::menu})
        if (panelActionName(a) == name) return a;
    return std::nullopt;
}

/// A button action: dispatches the event `event` with `action`'s name on `panel` while it lives,
/// then logs `usage` to analytics (nothing when empty).
std::function<void()> panelChoice(App& app, std::weak_ptr<engine::DisplayObject> panel, std::string event,
                                  PanelAction action, std::string usage = {});

/// A black screen-sized veil at `alpha` whose touch and tap listeners swallow everything; the two
/// listeners' handles are returned through `touch` and `tap` so a panel's clean can remove them.
std::shared_ptr<engine::DisplayObject> makePanelVeil(App& app, double alpha, engine::Handle& touch,
                                                     engine::Handle& tap);

}  // namespace game
