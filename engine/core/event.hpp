#pragma once
// One event value for every notification: touches, keys, frames, sprite and physics events,
// and the game's own named events ("onPanelEvent" with action "replay", ...).
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

class DisplayObject;

struct Event {
    std::string name;    ///< "touch", "tap", "key", "enterFrame", "sprite", "collision", or a game name
    std::string phase;   ///< "began", "moved", "ended", "cancelled", "down", "up", "next", ...
    std::string action;  ///< panels: "play", "replay", "menu"
    double x = 0, y = 0;            ///< touch point in content units
    double xStart = 0, yStart = 0;  ///< where the touch began
    int id = 0;                     ///< touch id (the mouse is 0)
    double time = 0;                ///< runtime clock in ms when the event was made
    int numTaps = 0;                ///< taps: how many in a row
    std::string keyName;            ///< keys: "back", "space", ...
    std::weak_ptr<DisplayObject> target;  ///< the object the event is dispatched on (filled by dispatch)
    std::weak_ptr<DisplayObject> other;   ///< physics: the other body's object
    nlohmann::json data;            ///< whatever else the sender puts in
    std::string type;               ///< system events: "applicationSuspend", "applicationResume"
};

/// A game's own named event, e.g. namedEvent("onPanelEvent", "replay").
inline Event namedEvent(std::string name, std::string action = {}) {
    Event e;
    e.name = std::move(name);
    e.action = std::move(action);
    return e;
}

}  // namespace engine
