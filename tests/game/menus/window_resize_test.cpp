// The desktop window resized while a scene shows: the scene keeps the layout it was built for, drawn
// scaled and centred between black bars, and a click lands on the button drawn under it.
#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/backend/sdl_window.hpp"
#include "engine/display/renderer.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/menus/scene_landing.hpp"
#include "menus_fixture.hpp"

namespace {

using menus_test::Fixture;

struct WindowResize : Fixture {
    engine::Renderer* r() { return engine().renderer(); }

    /// What the SDL loop does with the window's size-changed event, then one frame drawn.
    void resize(engine::SdlEvents& events, int w, int h) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.data1 = w;
        e.window.data2 = h;
        events.handle(e, r()->contentArea());
        frames(1);
    }
    /// A mouse click at window pixel (px, py), as the SDL loop hands it on.
    void click(engine::SdlEvents& events, double px, double py) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(std::lround(px));
            e.button.y = static_cast<int>(std::lround(py));
            events.handle(e, r()->contentArea());
            frames(1);
        }
    }

    struct Rgb {
        int r = 0, g = 0, b = 0;
    };
    /// The last frame's colours at content points, read where the window shows them.
    std::vector<Rgb> colours(const std::vector<engine::Point>& at) {
        std::vector<Rgb> out;
        SDL_Surface* s = r()->readContent(true);
        if (!s) return out;
        for (const engine::Point& c : at) out.push_back(pixel(s, r()->contentArea().contentToWindow(c.x, c.y)));
        SDL_FreeSurface(s);
        return out;
    }
    Rgb windowPixel(int px, int py) {
        SDL_Surface* s = r()->readContent(true);
        const Rgb c = s ? pixel(s, {px + 0.5, py + 0.5}) : Rgb{-1, -1, -1};
        if (s) SDL_FreeSurface(s);
        return c;
    }
    static Rgb pixel(SDL_Surface* s, engine::Point p) {
        const int x = std::clamp(static_cast<int>(p.x), 0, s->w - 1), y = std::clamp(static_cast<int>(p.y), 0, s->h - 1);
        const Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        Uint8 cr, cg, cb;
        SDL_GetRGB(v, s->format, &cr, &cg, &cb);
        return {cr, cg, cb};
    }
    static double meanDifference(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
        double sum = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            sum += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
        return a.empty() ? 1e9 : sum / (3.0 * static_cast<double>(a.size()));
    }
};

TEST_F(WindowResize, TheShowingSceneKeepsItsLayoutAndClicksHitWhatIsDrawn) {
    start();
    ASSERT_TRUE(r());
    engine::SdlEvents events(engine());
    const double W = engine().visibleWidth(), H = engine().visibleHeight();
    auto* landing = scene<game::SceneLanding>("scene-landing");
    ASSERT_TRUE(landing);
    // A grid over the landing, leaving out the pulsing play button.
    const engine::Rect play = landing->playButton->contentBounds();
    std::vector<engine::Point> grid;
    for (double y = 4; y < H - 2; y += 9)
        for (double x = 4; x < W - 2; x += 9)
            if (x < play.xMin - 25 || x > play.xMax + 25 || y < play.yMin - 25 || y > play.yMax + 25)
                grid.push_back({x, y});
    const std::vector<Rgb> before = colours(grid);
    const engine::Point country = test_support::centreOf(*landing->countryButton);

    struct Size {
        int w, h;
        int barX, barY;  // a window pixel in a bar
    };
    for (const Size& s : {Size{800, 600, 20, 300}, Size{500, 1000, 250, 20}, Size{360, 640, -1, -1}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        resize(events, s.w, s.h);
        EXPECT_EQ(r()->contentArea().windowWidth(), s.w);
        EXPECT_DOUBLE_EQ(engine().visibleWidth(), W);
        EXPECT_DOUBLE_EQ(engine().visibleHeight(), H);
        EXPECT_EQ(engine().contentWidth(), 340);
        EXPECT_EQ(engine().contentHeight(), 605);
        // The same picture, scaled: every grid point shows the colour it showed at first.
        EXPECT_LT(meanDifference(before, colours(grid)), 10);
        if (s.barX >= 0) {
            const Rgb bar = windowPixel(s.barX, s.barY);
            EXPECT_EQ(bar.r + bar.g + bar.b, 0);
        }
    }

    // Wide again: a click where the country button is drawn opens the picker.
    resize(events, 800, 600);
    const engine::Point at = r()->contentArea().contentToWindow(country.x, country.y);
    ASSERT_GT(at.x, 200);  // inside the bars' middle strip, not where the unscaled scene would be
    click(events, at.x, at.y);
    settle();
    EXPECT_EQ(current(), "scene-countries");
}

TEST_F(WindowResize, AMenuBuiltInAWideWindowStaysOnScreenBackInThePhoneWindow) {
    start();
    ASSERT_TRUE(r());
    engine::SdlEvents events(engine());
    const double W = engine().visibleWidth(), H = engine().visibleHeight();
    resize(events, 800, 600);
    auto* landing = scene<game::SceneLanding>("scene-landing");
    ASSERT_TRUE(landing);
    const engine::Point play = test_support::centreOf(*landing->playButton);
    const engine::Point at = r()->contentArea().contentToWindow(play.x, play.y);
    click(events, at.x, at.y);
    settle();
    ASSERT_EQ(current(), "scene-main-menu");  // built while the window is wide

    resize(events, 360, 640);
    EXPECT_DOUBLE_EQ(engine().visibleWidth(), W);
    EXPECT_DOUBLE_EQ(engine().visibleHeight(), H);
    // The slide in the middle of the phone's window starts its game.
    const engine::Point slide = r()->contentArea().contentToWindow(W / 2, H - 200);
    click(events, slide.x, slide.y);
    settle();
    EXPECT_EQ(current().rfind("Classes.Games.", 0), 0u) << current();
}

}  // namespace
