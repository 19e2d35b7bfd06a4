#pragma once
// One event value for every notification: touches, keys, frames, sprite and physics events,
// and the game's own named events ("onPanelEvent" with action "replay", ...).
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class DisplayObject;

/// The phase of an event. Touches: began, moved, ended, cancelled; keys: down, up; sprites:
/// began, next, ended; collisions: began, ended. The names are the system's own texts.
enum class Phase { none, began, moved, ended, cancelled, down, up, next };

/// The text of `p` ("began", ...; "" for none).
constexpr std::string_view phaseName(Phase p) {
    switch (p) {
        case Phase::began:
            return "began";
        case Phase::moved:
            return "moved";
        case Phase::ended:
            return "ended";
        case Phase::cancelled:
            return "cancelled";
        case Phase::down:
            return "down";
        case Phase::up:
            return "up";
        case Phase::next:
            return "next";
        case Phase::none:
            break;
    }
    return "";
}

/// The phase named `name`; nothing for a text that names none.
constexpr std::optional<Phase> phaseFromName(std::string_view name) {
    for (Phase p :
         {Phase::began, Phase::moved, Phase::ended, Phase::cancelled, Phase::down, Phase::up, Phase::next})
        if (phaseName(p) == name) return p;
    return std::nullopt;
}

/// The input events, by the names the system uses: dispatched by Input on the display objects
/// under a touch and to the app-wide listeners.
inline constexpr const char* kTouchEvent = "touch";
inline constexpr const char* kTapEvent = "tap";
inline constexpr const char* kKeyEvent = "key";
inline constexpr const char* kSystemEvent = "system";

struct Event {
    std::string name;  ///< "touch", "tap", "key", "enterFrame", "sprite", "collision", or a game name
    Phase phase = Phase::none;
    std::string action;                   ///< panels: "play", "replay", "menu"
    double x = 0, y = 0;                  ///< touch point in content units
    double xStart = 0, yStart = 0;        ///< where the touch began
    int id = 0;                           ///< touch id (the mouse is 0)
    double time = 0;                      ///< runtime clock in ms when the event was made
    int numTaps = 0;                      ///< taps: how many in a row
    std::string keyName;                  ///< keys: "back", "space", ...
    std::weak_ptr<DisplayObject> target;  ///< the object the event is dispatched on (filled by dispatch)
    std::weak_ptr<DisplayObject> other;   ///< physics: the other body's object
    nlohmann::json data;                  ///< whatever else the sender puts in
    std::string type;                     ///< system events: "applicationSuspend", "applicationResume"
};

/// A game's own named event, e.g. namedEvent("onPanelEvent", "replay").
inline Event namedEvent(std::string name, std::string action = {}) {
    Event e;
    e.name = std::move(name);
    e.action = std::move(action);
    return e;
}

}  // namespace engine
