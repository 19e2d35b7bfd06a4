// The prototype scenes no menu reaches: the Latin square, air hockey and frisbee.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/console.hpp"
#include "game/games/sudoku.hpp"
#include "games_fixture.hpp"

namespace {

/// Collects console lines while alive.
struct ConsoleCapture {
    std::vector<std::string> lines;
    engine::ConsoleSink previous;
    ConsoleCapture() {
        previous = engine::setConsoleSink([this](std::string_view, std::string_view text) { lines.emplace_back(text); });
    }
    ~ConsoleCapture() { engine::setConsoleSink(std::move(previous)); }
};

TEST(LatinSquare, EveryRowAndColumnHoldsEachValueOnceAndPrintsCommaLines) {
    for (std::uint64_t seed : {1u, 2u, 3u, 7u, 42u, 1000u}) {
        std::mt19937_64 rng(seed);
        game::LatinSquare sq;
        ConsoleCapture out;
        sq.generate(4, 4, rng);
        ASSERT_EQ(sq.matrix.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            std::set<int> row, col;
            for (int j = 0; j < 4; ++j) {
                row.insert(sq.matrix[k][j]);
                col.insert(sq.matrix[j][k]);
            }
            EXPECT_EQ(row, (std::set<int>{0, 1, 2, 3})) << "seed " << seed << " row " << k;
            EXPECT_EQ(col, (std::set<int>{0, 1, 2, 3})) << "seed " << seed << " column " << k;
        }
        ASSERT_EQ(out.lines.size(), 5u);
        EXPECT_EQ(out.lines[0], "-------");
        for (int i = 0; i < 4; ++i) {
            std::string want;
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
    EXPECT_EQ(fx.app->current_game, before);
    EXPECT_EQ(game::Sudoku::square.matrix.size(), 4u);
    EXPECT_NE(std::find(out.lines.begin(), out.lines.end(), "-------"), out.lines.end());
}

}  // namespace
