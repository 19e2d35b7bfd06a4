#include "game/kit/score_pop.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/display/renderer.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/text_utils.hpp"
#include "kit_fixture.hpp"

using kit_test::Kit;

namespace {

/// The dark pixels in and around the box of `o`.
int darkPixels(Kit& k, const engine::DisplayObject& o) {
    SDL_Surface* s = k.engine().renderer()->readContent();
    EXPECT_TRUE(s);
    if (!s) return 0;
    const engine::Rect box = o.contentBounds();
    int dark = 0;
    for (int y = static_cast<int>(box.yMin) - 6; y < static_cast<int>(box.yMax) + 6; ++y)
        for (int x = static_cast<int>(box.xMin) - 6; x < static_cast<int>(box.xMax) + 6; ++x) {
            if (x < 0 || y < 0 || x >= s->w || y >= s->h) continue;
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            Uint8 r, g, b, a;
            SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), s->format, &r, &g, &b, &a);
            const double lum = 0.2126 * r + 0.7152 * g + 0.0722 * b;
            dark += lum < 90 ? 1 : 0;
        }
    SDL_FreeSurface(s);
    return dark;
}

}  // namespace

TEST(ScorePop, TheDigitsStandOnADarkOutlineOverWhite) {
    // Over white the white digits show only by what is dark around them: the outline gives
    // several times the dark of the label's own thin shadow copies.
    for (const double size : {30.0, 60.0, 90.0}) {
        Kit k;
        auto& app = k.a();
        auto field = engine::RectShape::create(0, 0, app.W(), app.H());
        field->setFillColor(1, 1, 1);
        app.engine.stage->insert(field);
        engine::Scope scope;
        const game::ScorePop pop =
            game::ScorePop::show(app, scope, *app.engine.stage, 60, 200, "+10", {.ringRadius = 5, .size = size});
        ASSERT_TRUE(pop.label);
        EXPECT_EQ(pop.label->name, "popUp");
        auto shadowed = game::TextUtils::create_label(app.resources(), "+10", size,
                                                      app.GLOBAL_CONFIG.getMedalColor("none"), false,
                                                      app.GLOBAL_CONFIG.fonts.Dots);
        shadowed->x = 60;
        shadowed->y = 400;
        app.engine.stage->insert(shadowed);
        k.frames(1);
        const int dark = darkPixels(k, *pop.label);
        EXPECT_GT(dark, 3 * darkPixels(k, *shadowed)) << size;
        EXPECT_GT(dark, 0.25 * size * size) << size;
        // Then it rises 100 units and goes, with the ring.
        k.frames(60);
        EXPECT_FALSE(pop.label->parent());
        EXPECT_FALSE(pop.ring->parent());
    }
}
