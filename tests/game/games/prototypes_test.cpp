// The prototype scenes no menu reaches: the Latin square, air hockey and frisbee.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/console.hpp"
#include "engine/physics/physics.hpp"
#include "game/games/air_hockey.hpp"
#include "game/games/frisbee.hpp"
#include "game/games/sudoku.hpp"
#include "games_fixture.hpp"

namespace {

/// Collects console lines while alive.
struct ConsoleCapture {
    std::vector<std::string> lines;
    // The sink in force before this capture. The destructor puts it back, so nested captures must
    // end in the reverse order of their creation.
    engine::ConsoleSink previous;
    ConsoleCapture() {
        // The installed lambda holds `this`, so the object must stay at its address for as long as
        // it is the sink. Only the text is kept; the first argument is dropped.
        previous = engine::setConsoleSink(
            [this](std::string_view, std::string_view text) { lines.emplace_back(text); });
    }
    ~ConsoleCapture() { engine::setConsoleSink(std::move(previous)); }
};

TEST(LatinSquare, EveryRowAndColumnHoldsEachValueOnceAndPrintsCommaLines) {
    for (std::uint64_t seed : {1u, 2u, 3u, 7u, 42u, 1000u}) {
        std::mt19937_64 rng(seed);
        game::LatinSquare sq;
        // Made afresh for each seed and before generate(), so the line count below covers exactly
        // one run.
        ConsoleCapture out;
        sq.generate(4, 4, rng);
        // Fatal on purpose: the loops below index four rows, which a shorter matrix would not
        // have.
        ASSERT_EQ(sq.matrix.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            std::set<int> row, col;
            for (int j = 0; j < 4; ++j) {
                row.insert(sq.matrix[k][j]);
                col.insert(sq.matrix[j][k]);
            }
            // Four inserts that leave four values also prove there is no duplicate, since a set
            // would swallow a repeat and come out smaller.
            EXPECT_EQ(row, (std::set<int>{0, 1, 2, 3})) << "seed " << seed << " row " << k;
            EXPECT_EQ(col, (std::set<int>{0, 1, 2, 3})) << "seed " << seed << " column " << k;
        }
        // generate() prints its own result: one separator line, then one line for each of the four
        // rows.
        ASSERT_EQ(out.lines.size(), 5u);
        EXPECT_EQ(out.lines[0], "-------");
        for (int i = 0; i < 4; ++i) {
            std::string want;
            // The comma goes before each value, so a row 1 2 3 0 reads ",1,2,3,0".
            for (int v : sq.matrix[i]) want += "," + std::to_string(v);
            EXPECT_EQ(out.lines[i + 1], want);
        }
    }
}

TEST(LatinSquare, PrintsTheGivenMatrixExactly) {
    game::LatinSquare sq;
    sq.matrix = {{1, 2, 3, 0}, {0, 1, 2, 3}};
    ConsoleCapture out;
    sq.print_console();
    EXPECT_EQ(out.lines, (std::vector<std::string>{"-------", ",1,2,3,0", ",0,1,2,3"}));
}

TEST(LatinSquare, SceneStartsByNameAndLeavesTheCurrentGame) {
    test_support::GamesFixture fx;
    const std::string before = fx.app->current_game;
    ConsoleCapture out;
    ASSERT_TRUE(fx.engine().scenes.gotoScene("Classes.Games._Sudoku"));
    fx.engine().runtime.stepFrames(2);
    EXPECT_EQ(fx.current(), "Classes.Games._Sudoku");
    // Going to the scene by name changes the current scene but must not touch current_game, hence
    // the copy taken before the switch.
    EXPECT_EQ(fx.app->current_game, before);
    EXPECT_EQ(game::Sudoku::square.matrix.size(), 4u);
    EXPECT_NE(std::find(out.lines.begin(), out.lines.end(), "-------"), out.lines.end());
}

struct AirHockeyTest : testing::Test {
    test_support::GamesFixture fx;
    // Not owned here, and null until SetUp has started the scene.
    game::AirHockey* hockey = nullptr;
    double W = 0;
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests may use `hockey`
        // without checking it.
        ASSERT_TRUE(fx.engine().scenes.gotoScene("Classes.Games._AirHockey"));
        fx.engine().runtime.stepFrames(2);
        hockey = fx.scene<game::AirHockey>("Classes.Games._AirHockey");
        ASSERT_NE(hockey, nullptr);
        W = fx.engine().visibleWidth();
    }
};

TEST_F(AirHockeyTest, TheComputersTargetStaysWithinAStepAndClearOfTheSides) {
    // The puck is shot about the table and the child's mallet swept across it meanwhile.
    fx.app->physics.bodyOf(*hockey->puck)->setLinearVelocity(420, -900);
    auto& input = fx.engine().input;
    // The touch begins on the mallet's own position, so that the moves that follow drag it.
    input.touch(0, engine::Phase::began, hockey->player->x, hockey->player->y);
    // Starting values that cannot pass by themselves: if no frame gets as far as the updates
    // below, the last check compares 1e9 < 0 and fails.
    double minStep = 1e9, maxStep = 0;
    for (int f = 0; f < 900; ++f) {
        // A jump every 90 frames, ten in all: to W - 60 at frame 0, to 60 at frame 90, and so on
        // in turn.
        if (f % 90 == 0)
            input.touch(0, engine::Phase::moved, (f / 90 % 2) ? 60 : W - 60,
                        fx.engine().visibleHeight() - 150);
        fx.engine().runtime.stepFrames(1);
        // A target lying on the mallet itself gives no step to measure.
        if (std::abs(hockey->targetX - hockey->ax) < 1e-9 && std::abs(hockey->targetY - hockey->ay) < 1e-9)
            continue;
        const double d = std::hypot(hockey->targetX - hockey->ax, hockey->targetY - hockey->ay);
        // The side clamp only ever pulls the target towards the table's middle.
        const double inside = std::max({0.0, 70 - hockey->ax, hockey->ax - (W - 70)});
        // `inside` is how far the mallet stands beyond the 70 margin. At ax = 50 it is 20, so a
        // target clamped to 70 may lie up to 20 further off than the step alone allows.
        EXPECT_LE(d, hockey->lastStep + inside + 1e-9) << "frame " << f;
        EXPECT_GE(hockey->targetX, 70) << "frame " << f;
        EXPECT_LE(hockey->targetX, W - 70) << "frame " << f;
        minStep = std::min(minStep, hockey->lastStep);
        maxStep = std::max(maxStep, hockey->lastStep);
    }
    input.touch(0, engine::Phase::ended, 60, 400);
    fx.engine().runtime.stepFrames(1);
    EXPECT_FALSE(hockey->isFocus);
    // With W = 340 the steps run from about 22.7 to 33.2.
    EXPECT_GE(minStep, W / 15 - 1e-9);
    EXPECT_LE(maxStep, W / 10.25 + 1e-9);
    // Strict, so the step must really have varied during the run.
    EXPECT_LT(minStep, maxStep);
}

TEST_F(AirHockeyTest, APuckInATopCornerIsPushedDownUntilItLeaves) {
    for (const double x : {30.0, W - 30}) {
        auto body = fx.app->physics.bodyOf(*hockey->puck);
        hockey->puck->x = x;
        hockey->puck->y = 40;
        body->setLinearVelocity(0, 0);
        // One frame runs before lastY is read, so the comparisons start from a position the game
        // has already worked on.
        fx.engine().runtime.stepFrames(1);
        double lastY = hockey->puck->y;
        int frames = 0;
        while (hockey->puck->y < 100 && frames < 600) {
            fx.engine().runtime.stepFrames(1);
            // Compared with the frame before, not with the start, so even a brief move back up
            // fails.
            EXPECT_GE(hockey->puck->y, lastY - 1e-6) << x;
            lastY = hockey->puck->y;
            ++frames;
        }
        // Tells the loop's two ends apart: below 600 the puck got down to y 100, at 600 the limit
        // ran out.
        EXPECT_LT(frames, 600) << "the puck stayed in the corner at x " << x;
    }
}

struct FrisbeeTest : testing::Test {
    test_support::GamesFixture fx;
    game::Frisbee* fr = nullptr;
    double W = 0;
    void SetUp() override {
        ASSERT_TRUE(fx.engine().scenes.gotoScene("Classes.Games._Frisbee"));
        fx.engine().runtime.stepFrames(2);
        fr = fx.scene<game::Frisbee>("Classes.Games._Frisbee");
        ASSERT_NE(fr, nullptr);
        W = fx.engine().visibleWidth();
    }
    void frames(int n) { fx.engine().runtime.stepFrames(n); }
};

TEST_F(FrisbeeTest, TiltStopsAtNinetyAndComesBackToExactlyZeroInStepsOfThree) {
    struct Case {
        double x;
        double stop;
    };
    // Right tilts positive and left negative; both sides run the same checks, with absolute values
    // where the sign differs.
    for (const Case c : {Case{W - 20, 90}, Case{20, -90}}) {
        fx.input().touch(0, engine::Phase::began, c.x, 300);
        frames(40);
        EXPECT_EQ(fr->tilt, c.stop);
        EXPECT_NEAR(std::abs(fr->frisbee->corners.y1), 9, 1e-9);
        fx.input().touch(0, engine::Phase::ended, c.x, 300);
        double last = fr->tilt;
        // From 90 at 3 a frame, the tilt needs exactly these 30 frames to reach 0.
        for (int f = 0; f < 30; ++f) {
            frames(1);
            EXPECT_EQ(std::abs(last) - std::abs(fr->tilt), 3) << "frame " << f;
            last = fr->tilt;
        }
        EXPECT_EQ(fr->tilt, 0);
        // Further frames show that it rests at 0 and does not swing past to the other side.
        frames(5);
        EXPECT_EQ(fr->tilt, 0);
    }
    // A cancel clears the side held, as a lift does.
    fx.input().touch(1, engine::Phase::began, W - 20, 300);
    frames(1);
    EXPECT_EQ(fr->side, 'r');
    fx.input().touch(1, engine::Phase::cancelled, W - 20, 300);
    frames(1);
    EXPECT_EQ(fr->side, 0);
    // A tilt smaller than one step lands on 0; taking the full 3 from 2 would give -1 and never
    // settle.
    EXPECT_EQ(game::Frisbee::nextTilt(2, 0), 0);
}

TEST_F(FrisbeeTest, HeldOnOneSideItClimbsBetweenTheStripsAndTheRowsAdvance) {
    {
        const double x = W - 30;
        const int rowsBefore = fr->module->rowCounter;
        const double startY = fr->frisbee->y;
        // Kept to show later that the lowest row has been replaced, not just that the counter went
        // up.
        auto lower = fr->rows[0];
        fx.input().touch(0, engine::Phase::began, x, 300);
        for (int f = 0; f < 30 * 60; ++f) {
            frames(1);
            // The limits mirror each other, 39 from either side, with 1 unit of slack included.
            // Being fatal, the check stops at the first bad frame of the 1800.
            ASSERT_GE(fr->frisbee->x, 5 + 35 - 1) << "frame " << f;
            ASSERT_LE(fr->frisbee->x, W - 5 - 35 + 1) << "frame " << f;
        }
        fx.input().touch(0, engine::Phase::ended, x, 300);
        frames(1);
        // Climbing lowers y, so this asks for more than three screen heights of travel.
        EXPECT_LT(fr->frisbee->y, startY - 3 * fx.engine().visibleHeight());
        EXPECT_GE(fr->module->rowCounter, rowsBefore + 2);
        EXPECT_NE(fr->rows[0], lower);
        // The camera holds the frisbee 90 above the bottom edge.
        EXPECT_NEAR(fr->frisbee->y + fr->view()->y, fx.engine().visibleHeight() - 90, 30);
    }
}

}  // namespace
