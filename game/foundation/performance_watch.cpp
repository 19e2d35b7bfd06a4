/*
 * Turns the time between frame updates into a frame rate and, while a panel is visible, writes it
 * there with two memory figures. start hooks update into every frame; createReadout only prepares
 * a hidden panel without text, and update adds the lines once it finds the panel visible. The
 * resources and system info passed in are kept by address, so they must outlive the updates.
 */
#include "game/foundation/performance_watch.hpp"

#include <cmath>
#include <cstdio>

#include "engine/display/shapes.hpp"
#include "engine/display/text.hpp"
#include "engine/runtime.hpp"
#include "engine/services/system_info.hpp"

namespace game {

void PerformanceWatch::start() {
    // Without this seed the first interval would be measured from clock 0.
    previous_ = runtime_.now();
    runtime_.appScope().add(runtime_.onFrame([this](const engine::Event&) { update(runtime_.now()); }));
}

void PerformanceWatch::update(double nowMs) {
    memCounter_ = (memCounter_ + 1) % 20;
    fpsCounter_ = (fpsCounter_ + 1) % 20;
    const double interval = nowMs - previous_;
    // A clock that stood still or ran backwards fails this test, which also prevents a division by
    // zero.
    if (interval > 1e-9) {
        double fps = 1000.0 / interval;
        // The virtual clock steps 1000/60 ms, which reads back as 60 plus rounding noise: drop it.
        const double rounded = std::round(fps * 1e6) / 1e6;
        fps = rounded;
        // At 8 ms per frame fps_ reads 125 on most frames and 60 on every 20th, the one whose
        // value is regularly printed.
        if (fpsCounter_ == 0 && fps > 60) fps = 60;
        fps_ = fps;
    }
    previous_ = nowMs;
    if (!readout) return;
    if (readout->isVisible) {
        const bool made = !fpsText_;  // shown for the first time: the lines read now
        if (made) makeLines();
        char buf[64];
        if ((made || memCounter_ == 0) && system_) {
            std::snprintf(buf, sizeof buf, "MEM: %0.02f Kb", system_->memoryInUseKb());
            memText_->setText(buf);
            std::snprintf(buf, sizeof buf, "TEX: %.1f MB", system_->textureMemoryUsed() / 1000000.0);
            texText_->setText(buf);
        }
        if (made || fpsCounter_ == 0) {
            std::snprintf(buf, sizeof buf, "FPS: %.02f", fps_);
            fpsText_->setText(buf);
        }
    }
    engine::toFront(readout);
}

void PerformanceWatch::createReadout(engine::Group& parent, engine::Resources& res,
                                     const engine::SystemInfo& system, double contentW, double contentH) {
    system_ = &system;
    readout = std::make_shared<engine::Group>();
    readout->isVisible = false;
    readout->x = 5;
    readout->y = 120;
    bw_ = 0.2 * contentW;
    const double bh = 0.055 * contentH;
    auto bg = engine::RoundedRect::create(0, 0, bw_, bh, 0.015 * contentW);
    bg->setFillColor(1, 1, 1, 0);
    readout->insert(bg);
    resources_ = &res;
    parent.insert(readout);
}

void PerformanceWatch::makeLines() {
    double y = 0;
    auto line = [&](const std::string& t) {
        auto text = engine::Text::create(*resources_, t, 0.1 * bw_, y, "Courier New Bold", 0.075 * bw_);
        text->setFillColor(0, 0, 0);
        readout->insert(text);
        // y is captured by reference, so each call places the next line lower: with a height of 20
        // they sit at 0, 15 and 30.
        y += 0.75 * text->height;
        return text;
    };
    fpsText_ = line("FPS: 60.00");
    memText_ = line("MEM: 0.00");
    texText_ = line("TEX: 0.00");
}

}  // namespace game
