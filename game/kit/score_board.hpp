#pragma once
// ScoreBoard: the points so far, coloured by the medal they would already earn, with that medal
// beside them (the scored sports).
#include <memory>

#include "engine/display/display_object.hpp"

namespace engine {
class Image;
}

namespace game {

class App;
class Label;

class ScoreBoard : public engine::Group {
public:
    /// The board showing "00" and no medal; the owner places it.
    static std::shared_ptr<ScoreBoard> construct(App& app);

    /// Shows `points` (a plain number) in the colour of the medal of `current_game` they earn,
    /// with that medal's picture (none for "none").
    void updateScore(double points);
    /// Removes the board's contents; the owner then removes the group.
    void clean();

    std::shared_ptr<engine::Group> slot;
    std::shared_ptr<Label> label;

private:
    explicit ScoreBoard(App& app) : app_(app) {}
    App& app_;
    std::shared_ptr<engine::Image> picture_, medal_;
    bool cleaned_ = false;
};

}  // namespace game
