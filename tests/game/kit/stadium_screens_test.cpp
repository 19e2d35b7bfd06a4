// Draws every ground with the athlete and its crowd on the headless renderer. Set
// SPORTSDAY_SHOTS to a folder to keep the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/display/image.hpp"
#include "engine/display/renderer.hpp"
#include "engine/display/shapes.hpp"
#include "game/kit/character.hpp"
#include "game/kit/help.hpp"
#include "game/kit/stadium.hpp"
#include "kit2_fixture.hpp"

using kit2_test::KitFixture;

namespace {

std::string shotPath(const KitFixture& f, const std::string& name) {
    const char* dir = std::getenv("SPORTSDAY_SHOTS");
    const std::filesystem::path base = dir ? std::filesystem::path(dir) : f.dir.path();
    return (base / (name + ".png")).string();
}

TEST(StadiumScreens, GroundsDrawWithTheAthleteAndTheCrowd) {
    struct Case {
        const char* kind;
        double width;
        int place;  // 0 no athlete, 1 in the world, 2 in the athlete layer
        double layerY;
    } cases[] = {{"", 6000, 1, 0},          {"sprint", 3000, 2, 17},   {"heightJump", 2000, 2, 47},
                 {"swimming", 5000, 2, 37}, {"basketball", 680, 0, 0}, {"football", 1360, 0, 0}};
    for (const auto& c : cases) {
        KitFixture f(true);
        if (!f.engine().renderer()) GTEST_SKIP() << "no renderer";
        auto s = game::Stadium::construct(*f.app, c.width, c.kind);
        f.world->insert(s);
        std::shared_ptr<game::Character> athlete;
        if (c.place) {
            athlete = game::Character::construct(*f.app);
            const auto start = s->getPlayerStart();
            if (c.place == 1) {
                f.world->insert(athlete);
                athlete->x = start->x + 3;
                athlete->y = start->y - 40;
            } else {
                s->charPlaceholder->insert(athlete);
                athlete->x = start->x + 3;
                athlete->y = c.layerY;
            }
            if (std::string(c.kind) == "swimming") athlete->swim_prepare();
            if (std::string(c.kind) == "heightJump") s->ground->adjustPlayerToBack();
        }
        if (!*c.kind || std::string(c.kind) == "sprint") {
            // The camera a little way down the track: a seam of the track's tiles is in view.
            f.world->x = -200;
            s->movedBy(f.world->x);
        }
        s->crowd->useFlags();
        s->crowd->cheerRow(2, 5000);
        f.advance(300);
        const std::string name = std::string("ground-") + (*c.kind ? c.kind : "running");
        ASSERT_TRUE(f.engine().screenshot(shotPath(f, name))) << name;
        // The ground fills the bottom of the screen and the crowd stands above it: neither is
        // the black of an empty stage.
        auto* r = f.engine().renderer();
        const auto ground = r->contentPixel(f.app->W() / 2, f.app->H() - 20);
        const auto crowd = r->contentPixel(f.app->W() / 2, s->y - 60);
        EXPECT_GT(ground.r + ground.g + ground.b, 60) << name;
        EXPECT_GT(crowd.r + crowd.g + crowd.b, 60) << name;
        s->clean();
    }
}

TEST(StadiumScreens, TutorialsDraw) {
    for (const char* kind : {"jump", "sprint", "swimming", "running", "bowling"}) {
        KitFixture f(true);
        if (!f.engine().renderer()) GTEST_SKIP() << "no renderer";
        auto s = game::Stadium::construct(*f.app, 3000, "sprint");
        f.world->insert(s);
        auto h = game::Help::construct(*f.app, kind);
        f.engine().stage->insert(h);
        f.advance(std::string(kind) == "sprint" ? 2800 : 5000);
        ASSERT_TRUE(f.engine().screenshot(shotPath(f, std::string("help-") + kind))) << kind;
        h->clean();
        s->clean();
    }
}

}  // namespace

// Every pose of the athlete, large, in both hats: the hat must sit on the head and the arm on
// the shoulder in each of them.
TEST(StadiumScreens, AthletePosesShots) {
    const char* dir = std::getenv("SPORTSDAY_SHOTS");
    if (!dir) GTEST_SKIP() << "set SPORTSDAY_SHOTS to a folder to write the athlete's poses";
    const std::pair<const char*, int> poses[] = {
        {"run-start", 1}, {"run-start", 4}, {"run", 1},        {"run", 4},   {"walking", 2},
        {"jump_180", 1},  {"finish-run", 1}, {"finish-run", 6}, {"swim_start", 1}, {"swim_start", 3},
        {"swim_start", 6}, {"swim", 1},     {"swim", 3},       {"swim", 5}};
    for (int hat = 0; hat < 2; ++hat) {
        KitFixture f(true);
        if (!f.engine().renderer()) GTEST_SKIP() << "no renderer";
        auto bg = engine::RectShape::create(0, 0, f.app->W(), f.app->H());
        bg->setFillColor(0.6, 0.85, 1);
        f.world->insert(bg);
        std::vector<std::shared_ptr<game::Character>> athletes;
        int n = 0;
        for (const auto& [seq, frame] : poses) {
            // Seeds until the wanted hat comes up.
            std::shared_ptr<game::Character> a;
            for (int seed = 1; seed < 50; ++seed) {
                f.engine().runtime.seed(static_cast<unsigned>(seed * 7 + hat));
                a = game::Character::construct(*f.app);
                const bool first =
                    std::static_pointer_cast<engine::Image>(a->hat.object)->imageName().find("hat1") ==
                    std::string::npos;
                if (first == (hat == 0)) break;
                a->clean();
            }
            a->stop_run_sound();
            a->canShake = false;
            a->velocityX = a->minVelocityX = 0;
            a->xScale = a->yScale = 0.9;
            a->x = 45 + (n % 4) * 78;
            a->y = 90 + (n / 4) * 120;
            f.world->insert(a);
            a->body->setSequence(seq);
            a->body->setFrame(frame);
            a->adjustPops();
            athletes.push_back(a);
            ++n;
        }
        f.advance(50);
        ASSERT_TRUE(f.engine().screenshot(shotPath(f, hat ? "athlete-poses-hat1" : "athlete-poses-hat")));
        for (auto& a : athletes) a->clean();
    }
}
