/*
 * Ties runtime, stage, input, tweens and scenes together and draws a frame when the runtime
 * reaches its draw phase. The renderer is optional: without one nothing is drawn, and sizes come
 * from the stored content size. syncViewSize() passes the visible size on to the scenes after each
 * change.
 */
#include "engine/engine.hpp"

#include <cstdio>

#include "engine/core/console.hpp"
#include "engine/display/renderer.hpp"

namespace engine {

Engine::Engine(std::uint64_t seed)
    : runtime(seed), stage(Stage::create()), input(runtime, *stage), tweens(runtime),
      scenes(runtime, *stage, tweens) {
    drawHook_ = runtime.hook(FramePhase::Draw, [this] { draw(); });
    syncViewSize();
}

// The hook's callback captures this, so it must not outlive the engine.
Engine::~Engine() { drawHook_.cancel(); }

void Engine::attachRenderer(Renderer* r) {
    renderer_ = r;
    if (r) {
        // Copied so that the size remains known after the renderer is detached with null.
        contentW_ = r->contentArea().contentWidth();
        contentH_ = r->contentArea().contentHeight();
    }
    syncViewSize();
}

bool Engine::createRenderer(double contentW, double contentH, int windowW, int windowH, bool hidden) {
    Renderer::Options o;
    o.contentWidth = contentW;
    o.contentHeight = contentH;
    o.windowWidth = windowW;
    o.windowHeight = windowH;
    o.hidden = hidden;
    ownedRenderer_ = Renderer::create(o);
    // When creation fails this attaches null, and the engine goes on without a renderer.
    attachRenderer(ownedRenderer_.get());
    return ownedRenderer_ != nullptr;
}

double Engine::contentWidth() const { return renderer_ ? renderer_->contentArea().contentWidth() : contentW_; }
double Engine::contentHeight() const {
    return renderer_ ? renderer_->contentArea().contentHeight() : contentH_;
}
double Engine::visibleWidth() const {
    return renderer_ ? renderer_->contentArea().actualContentWidth() : contentW_;
}
double Engine::visibleHeight() const {
    return renderer_ ? renderer_->contentArea().actualContentHeight() : contentH_;
}

void Engine::setContentSize(double w, double h) {
    contentW_ = w;
    contentH_ = h;
    if (renderer_) renderer_->setContentSize(w, h);
    syncViewSize();
}

void Engine::syncViewSize() { scenes.setViewSize(visibleWidth(), visibleHeight()); }

Handle Engine::onDraw(std::function<void(Renderer&)> fn) {
    return drawers_.add(std::move(fn));
}

void Engine::draw() {
    if (!renderer_) return;
    // Read again every frame, since the renderer's visible area can change between frames.
    syncViewSize();
    renderer_->beginFrame(stage->background);
    stage->render(*renderer_, stage->localTransform(), 1.0);
    // These callbacks run after the stage, so they draw on top of it, and before endFrame(), so
    // they belong to the same frame.
    drawers_.dispatch(*renderer_);
    renderer_->endFrame();
}

bool Engine::screenshot(const std::string& path) {
    if (!renderer_) {
        console("engine", formatText("screenshot %s: no renderer", path.c_str()));
        return false;
    }
    return renderer_->savePng(path);
}

}  // namespace engine
