/*
 * Translates SDL events into the engine's touches, keys, suspend and resume notices, and drives
 * the windowed main loop. Each pass of the loop drains the event queue, waits until a full frame
 * time has gone by, then steps the engine by the time measured. The event handler keeps state
 * between events: whether the left button is down, which fingers are touching, and whether the
 * window is minimised or out of focus.
 */
#include "engine/backend/sdl_window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/display/renderer.hpp"
#include "engine/engine.hpp"

namespace engine {

namespace {

std::string keyName(SDL_Keycode k) {
    // Escape and the Android back key share one name, so game code handles both alike. Other keys
    // get SDL's name in lower case: "Left Shift" becomes "left shift".
    if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) return "back";
    std::string n = SDL_GetKeyName(k);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    return n;
}

}  // namespace

// Gives each SDL finger a small id that stays the same from its first event until it is lifted.
int SdlEvents::fingerId(std::int64_t sdlFinger) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    return fingers_[sdlFinger] = nextFinger_++;
}

void SdlEvents::setSuspended(bool s) {
    // Only a change sends a notice, so repeated window events do not suspend or resume twice.
    if (s == suspended_) return;
    suspended_ = s;
    engine_.input.system(s ? "applicationSuspend" : "applicationResume");
}

void SdlEvents::handle(const SDL_Event& e, const ContentArea& area) {
    switch (e.type) {
        case SDL_QUIT: engine_.runtime.requestQuit(); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            if (e.type == SDL_MOUSEMOTION ? e.motion.which == SDL_TOUCH_MOUSEID : e.button.which == SDL_TOUCH_MOUSEID)
                break;  // fingers come as finger events
            const int px = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
            const int py = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
            const Point p = area.windowToContent(px, py);
            // The mouse acts as touch 0. The flag pairs each began with one ended, and motion
            // without the button held is dropped.
            if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                mouseDown_ = true;
                engine_.input.touch(0, engine::Phase::began, p.x, p.y);
            } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                engine_.input.touch(0, engine::Phase::ended, p.x, p.y);
            } else if (e.type == SDL_MOUSEMOTION && mouseDown_) {
                engine_.input.touch(0, engine::Phase::moved, p.x, p.y);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: x = 0.5 in a window 800 wide
            // is 400.
            const Point p = area.windowToContent(e.tfinger.x * area.windowWidth(), e.tfinger.y * area.windowHeight());
            const int id = fingerId(e.tfinger.fingerId);
            const Phase phase = e.type == SDL_FINGERDOWN ? Phase::began : e.type == SDL_FINGERUP ? Phase::ended : Phase::moved;
            engine_.input.touch(id, phase, p.x, p.y);
            // Erased after the ended touch is sent, so the next finger down gets a fresh id even
            // if SDL reuses its own.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key gives one down, not a stream of them.
            if (e.key.repeat) break;
            engine_.input.key(keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN ? Phase::down : Phase::up);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: focusLost_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focusLost_ = false; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (auto* r = engine_.renderer()) r->setWindowSize(e.window.data1, e.window.data2);
                    break;
                default: break;
            }
            // Either flag suspends. A window that is minimised and loses focus sends one suspend,
            // and it resumes only once both flags are clear.
            setSuspended(minimised_ || focusLost_);
            break;
        default: break;
    }
}

long runWindowed(Engine& engine) {
    Renderer* r = engine.renderer();
    if (!r) return 0;
    SdlEvents events(engine);
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    long frames = 0;
    while (!engine.runtime.quitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) events.handle(e, r->contentArea());
        // At most 60 frames a second: wait out the rest of the frame.
        double elapsed = (SDL_GetPerformanceCounter() - last) * 1000.0 / freq;
        if (elapsed < Runtime::kFrameMs) {
            // SDL_Delay takes whole milliseconds, so the cast rounds down and the loop below spins
            // out the rest: 10 ms into a 16.67 ms frame it sleeps 6 and spins about 0.67.
            SDL_Delay(static_cast<Uint32>(Runtime::kFrameMs - elapsed));
            while ((elapsed = (SDL_GetPerformanceCounter() - last) * 1000.0 / freq) < Runtime::kFrameMs) {
            }
        }
        // Taken before the step, so the time the step itself uses counts towards the next frame's
        // wait.
        last = SDL_GetPerformanceCounter();
        // A long stall (a dragged window, a debugger) counts as a quarter of a second at most.
        engine.step(std::min(elapsed, 250.0));
        ++frames;
    }
    return frames;
}

}  // namespace engine
