#pragma once
// The desktop loop over an SDL window: real elapsed time, at most 60 frames a second. The mouse is
// touch id 0, each finger its own id; Escape and the Android back key are "back"; minimising the
// window or losing focus suspends the application, getting it back resumes it.
#include <cstdint>
#include <map>

union SDL_Event;

namespace engine {

class ContentArea;
class Engine;

/// Turns SDL events into the engine's input. Kept apart from the loop so tests can feed it.
class SdlEvents {
public:
    explicit SdlEvents(Engine& engine) : engine_(engine) {}
    /// Handles one event (window pixel coordinates are mapped through `area`).
    void handle(const SDL_Event& e, const ContentArea& area);
    bool suspended() const { return suspended_; }

private:
    int fingerId(std::int64_t sdlFinger);
    void setSuspended(bool s);

    Engine& engine_;
    bool mouseDown_ = false;
    bool suspended_ = false;
    bool minimised_ = false, focusLost_ = false;
    std::map<std::int64_t, int> fingers_;
    int nextFinger_ = 1;
};

/// Runs the window loop until quit. Needs the engine's renderer (its window). Returns frames run.
long runWindowed(Engine& engine);

}  // namespace engine
