#pragma once
// performanceWatch: measures the frame rate every frame; the game clocks scale by it.
#include <memory>

#include "engine/core/handle.hpp"

namespace engine {
class Runtime;
class Group;
class Text;
class Resources;
class SystemInfo;
}  // namespace engine

namespace game {

class PerformanceWatch {
public:
    explicit PerformanceWatch(engine::Runtime& runtime) : runtime_(runtime) {}

    /// Starts the per-frame meter for the rest of the run (registered in the app scope).
    void start();
    /// 60 before the first measured frame; then 1000 / the last frame's interval (every 20th frame
    /// capped at 60). A zero interval keeps the previous reading.
    double getFPS() const { return fps_; }
    /// One meter step at clock `nowMs` (what the per-frame update calls).
    void update(double nowMs);

    /// Builds the hidden read-out (frame rate, memory, texture memory) into `parent`, sized for a
    /// content area `contentW` x `contentH`; it is kept in front, and while shown refreshed every
    /// 20th frame (its lines are made, and their font opened, the first frame it is shown).
    void createReadout(engine::Group& parent, engine::Resources& res, const engine::SystemInfo& system,
                       double contentW, double contentH);
    /// The hidden read-out group (null until created).
    std::shared_ptr<engine::Group> readout;

private:
    engine::Runtime& runtime_;
    int memCounter_ = 0, fpsCounter_ = 0;
    double previous_ = 0;
    double fps_ = 60;  // 60 until a frame was measured
    const engine::SystemInfo* system_ = nullptr;
    void makeLines();
    engine::Resources* resources_ = nullptr;
    double bw_ = 0;  // the read-out's width
    std::shared_ptr<engine::Text> fpsText_, memText_, texText_;
};

}  // namespace game
