#pragma once
// BallCounter: how many balls, bowls or darts are left after the one in play, and whether another
// may be handed out.
#include <memory>
#include <string>

#include "engine/display/display_object.hpp"

namespace game {

class App;
class Label;

class BallCounter : public engine::Group {
public:
    /// A counter of `count` items on the board of `kind` ("football", "bowling", "darts").
    /// The label reads "15" until the first `decrease`.
    static std::shared_ptr<BallCounter> construct(App& app, int count, const std::string& kind = "football");

    /// One item handed out: the label shows what is left; the counter hides at 0.
    void decrease();
    /// True while items are left.
    bool canGenerateNew() const { return count_ > 0; }
    /// Forgets the count and removes the board's contents.
    void clean();

    int count() const { return count_; }
    std::shared_ptr<Label> label;

private:
    BallCounter() = default;
    int count_ = 0;
    std::shared_ptr<engine::DisplayObject> picture_;
};

}  // namespace game
