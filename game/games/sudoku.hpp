#pragma once
// "Classes.Games._Sudoku": the start of a number puzzle that was never finished. It builds a 4 x 4
// Latin square (every row and every column holds 0-3 once) and prints it to the console; nothing
// is shown on screen. No menu offers it and no scene leads to it.
#include <random>
#include <vector>

#include "engine/scene/scene.hpp"

namespace game {

class App;

/// A Latin square: each row is the one before shifted by one place, then the rows are shuffled
/// and the square transposed, so every row and every column holds each value once.
struct LatinSquare {
    std::vector<std::vector<int>> matrix;
    int ROWS = 0, COLS = 0;

    /// Fills `rows` x `cols` with values 0 to rows - 1, then shuffles the rows, transposes and prints.
    void generate(int rows, int cols, std::mt19937_64& rng);
    /// Swaps row n with a random row from 1 to n, for n from the last row down to the second.
    void shuffle_rows(std::mt19937_64& rng);
    /// Transposes the matrix (a Latin square stays one).
    void shuffle_colums();
    /// "-------", then one line per row with a comma before each value: ",1,2,3,0".
    void print_console() const;
};

class Sudoku : public engine::Scene {
public:
    explicit Sudoku(App& app) : app_(app) {}
    void create(engine::Group& view) override;
    void enter(const nlohmann::json& params) override;

    /// The square of the last visit; it outlives the scene as the module's table would.
    static inline LatinSquare square;

private:
    App& app_;
};

}  // namespace game
