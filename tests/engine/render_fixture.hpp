#pragma once
// One renderer for the whole test binary: making one costs tens of milliseconds.
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/renderer.hpp"

namespace testing_support {

/// The shared renderer (320 x 480 content in a hidden 320 x 480 window), made on first use.
/// It lives until the process exits: closing it unloads the GL driver, whose own allocations
/// the leak checker would then report as ours.
inline engine::Renderer& sharedRenderer() {
    static engine::Renderer* r = [] {
        engine::Renderer::Options o;
        o.contentWidth = 320;
        o.contentHeight = 480;
        return engine::Renderer::create(o).release();
    }();
    if (!r) throw std::runtime_error("no renderer");
    return *r;
}

/// Gives each test a renderer reset to 320 x 480 content at scale 1, frame begun on grey.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        r = &sharedRenderer();
        if (r->contentArea().windowWidth() != 320 || r->contentArea().windowHeight() != 480)
            r->setWindowSize(320, 480);
        r->setContentSize(320, 480);
        r->beginFrame({0.5, 0.5, 0.5, 1});
    }
    /// Expects the pixel at content (x, y) to be within `tol` of (r, g, b).
    static ::testing::AssertionResult near(const engine::Renderer::Pixel& p, int r, int g, int b,
                                           int tol = 3) {
        if (std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "pixel (" << p.r << ", " << p.g << ", " << p.b << ") != ("
                                             << r << ", " << g << ", " << b << ")";
    }
    engine::Renderer* r = nullptr;
};

}  // namespace testing_support
