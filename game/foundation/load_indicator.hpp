#pragma once
// loadIndicator: a modal layer over everything while something loads: a veil that swallows
// touches, a turning spinner and a cancel button. Cancel dispatches "onCanceled"; the owner hides it.
#include <memory>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"

namespace game {

class App;

class LoadIndicator : public engine::Group {
public:
    /// The events it dispatches, by the names the game uses.
    static constexpr const char* kOnCanceled = "onCanceled";

    explicit LoadIndicator(App& app) : app_(app) {}

    void show();
    void hide();
    /// The layer now shown, or null.
    const std::shared_ptr<engine::Group>& layer() const { return layer_; }

private:
    App& app_;
    std::shared_ptr<engine::Group> layer_;
    engine::Handle spin_;
};

}  // namespace game
