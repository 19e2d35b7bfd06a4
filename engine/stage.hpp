#pragma once
// The stage: the root of the display tree. Its bottom layer holds the scenes' views (and a shown
// overlay's, on top of them); objects inserted directly into the stage lie above that layer, so
// they survive scene changes and transitions and are hit first.
#include <memory>

#include "engine/display/display_object.hpp"

namespace engine {

class Stage : public Group {
public:
    /// A stage with its scenes layer in place.
    static std::shared_ptr<Stage> create();

    /// The layer the scene manager puts views into (the bottom child of the stage).
    const std::shared_ptr<Group>& scenesLayer() const { return scenes_; }

    /// The view under which nothing takes touches while a modal overlay is shown (null: none).
    void setModalView(const std::shared_ptr<DisplayObject>& view) { modal_ = view; }
    std::shared_ptr<DisplayObject> modalView() const { return modal_.lock(); }

    /// Clear colour of every frame.
    Color background{0, 0, 0, 1};

    /// The stage cannot be removed.
    void removeSelf() override {}

private:
    Stage() = default;
    std::shared_ptr<Group> scenes_;
    std::weak_ptr<DisplayObject> modal_;
};

}  // namespace engine
