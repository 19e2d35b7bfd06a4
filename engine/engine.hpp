#pragma once
// The engine: one object bundling the frame loop, the stage, input, tweens, scenes and (when there
// is one) the renderer. Tests build their own; nothing here is global.
//
// The frame, in order (see Runtime's phases): queued input, replies from other threads, due timers,
// tweens, per-frame listeners, physics, deferred changes (scene changes, removals asked for inside
// handlers), then drawing. Further subsystems (physics, audio, services) hook into those phases
// through `runtime.hook` and live beside these members.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/input/input.hpp"
#include "engine/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/stage.hpp"

namespace engine {

class Renderer;

class Engine {
    // Declared first so it goes last: the display tree's textures must be freed before it.
    std::unique_ptr<Renderer> ownedRenderer_;

public:
    explicit Engine(std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Runtime runtime;
    std::shared_ptr<Stage> stage;
    Input input;
    Tweens tweens;
    SceneManager scenes;

    /// Draws every frame with `r` (not owned; it must outlive the engine or be detached).
    void attachRenderer(Renderer* r);
    /// Makes and owns a renderer; false (with a console line from the renderer) if none can be made.
    bool createRenderer(double contentW, double contentH, int windowW, int windowH, bool hidden);
    Renderer* renderer() const { return renderer_; }

    /// The content area's size (without a renderer: what was set here, 320 x 480 at first).
    double contentWidth() const;
    double contentHeight() const;
    /// The whole window in content units (the content size without a renderer).
    double visibleWidth() const;
    double visibleHeight() const;
    /// Changes the content size (and the renderer's).
    void setContentSize(double w, double h);

    /// Called at the end of each drawn frame, over the stage (debug drawing, the frame meter).
    Handle onDraw(std::function<void(Renderer&)> fn);

    /// One frame of `dtMs`.
    void step(double dtMs = Runtime::kFrameMs) { runtime.step(dtMs); }
    /// Writes the content area of the last drawn frame to a PNG; false (with a console line) if
    /// there is no renderer or the file cannot be written.
    bool screenshot(const std::string& path);

private:
    void draw();
    void syncViewSize();

    Renderer* renderer_ = nullptr;
    double contentW_ = 320, contentH_ = 480;
    CallbackList<void(Renderer&)> drawers_;
    Handle drawHook_;
};

}  // namespace engine
