/*
 * Generates the square on each create, drawing from the runtime's random generator, and logs it
 * row by row; the scene itself adds nothing to its view.
 */
#include "game/games/sudoku.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/console.hpp"
#include "game/foundation/app.hpp"

namespace game {

void LatinSquare::generate(int rows, int cols, std::mt19937_64& rng) {
    ROWS = rows;
    COLS = cols;
    matrix.assign(static_cast<std::size_t>(std::max(0, rows)),
                  std::vector<int>(static_cast<std::size_t>(std::max(0, cols))));
    // With 4 rows, row 0 reads 1,2,3,0 and row 1 reads 2,3,0,1.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            matrix[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = (i + j + 1) % rows;
    shuffle_rows(rng);
    shuffle_colums();
    print_console();
}

void LatinSquare::shuffle_rows(std::mt19937_64& rng) {
    // Stops at 2, since a single row has nothing to swap with; n counts from 1, hence the - 1 on
    // both indexes.
    for (std::size_t n = matrix.size(); n >= 2; --n) {
        std::uniform_int_distribution<std::size_t> pick(1, n);
        std::swap(matrix[n - 1], matrix[pick(rng) - 1]);
    }
}

void LatinSquare::shuffle_colums() {
    // matrix[0] below needs at least one row.
    if (matrix.empty()) return;
    std::vector<std::vector<int>> t(matrix[0].size(), std::vector<int>(matrix.size()));
    for (std::size_t i = 0; i < matrix.size(); ++i)
        for (std::size_t j = 0; j < matrix[i].size(); ++j) t[j][i] = matrix[i][j];
    matrix = std::move(t);
    // A 2 x 3 matrix becomes 3 x 2, so both sizes are read again.
    ROWS = static_cast<int>(matrix.size());
    COLS = matrix.empty() ? 0 : static_cast<int>(matrix[0].size());
}

void LatinSquare::print_console() const {
    engine::console("", "-------");
    for (const auto& row : matrix) {
        std::string line;
        for (int v : row) line += "," + std::to_string(v);
        engine::console("", line);
    }
}

void Sudoku::create(engine::Group&) {
    square.generate(4, 4, app_.runtime.rng());
}

void Sudoku::enter(const nlohmann::json&) {
    app_.engine.scenes.purge();
}

}  // namespace game
