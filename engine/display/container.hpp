#pragma once
// A clipping container: a group of a given size that shows its children only inside its box.
// Its children are placed from its anchor point, which is its centre unless its anchors say
// otherwise.
#include <memory>

#include "engine/display/display_object.hpp"

namespace engine {

class Container : public Group {
public:
    static std::shared_ptr<Container> create(double w, double h);
    void render(Renderer& r, const Affine& world, double parentAlpha) override;
    bool clipsChildren() const override { return true; }
    /// Its box, whatever its children cover.
    Rect contentBounds() const override;
};

}  // namespace engine
