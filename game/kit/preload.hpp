#pragma once
// Pictures a scene shows later than its build (panels, a celebration, what play brings on),
// readied while it builds: their pixels made on the resources' worker thread, uploaded by the
// frame that first draws them, so that no frame of play reads or rasterises a file. A picture
// whose texture the renderer holds already is kept here instead, so the texture cache cannot let
// it go before it shows. What one scene readied and never showed is let go when the next builds.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/surface.hpp"

namespace engine {
class DisplayObject;
struct Texture;
}  // namespace engine

namespace game {

class App;

class Preload {
public:
    explicit Preload(App& app) : app_(app) {}

    /// Lets go of what an earlier scene readied and did not show; a scene calls it first.
    void begin();
    /// Picture `name` shown at `w` x `h` content units.
    void picture(const std::string& name, double w, double h);
    /// As picture(), for a picture shown under a mask: its pixels are made even when its texture
    /// is held, as multiplying the mask in needs them.
    void maskedPicture(const std::string& name, double w, double h);
    /// Mask `name` (names as given) drawn at `xScale` x `yScale` of its natural size.
    void mask(const std::string& name, double xScale, double yScale);
    /// Every plain image under `root` that draws nothing yet (hidden, or fully transparent, or
    /// under a hidden group): a pressed button's picture, a button shown later, a page not open.
    void hidden(const engine::DisplayObject& root);

private:
    void walk(const engine::DisplayObject& o, bool hidden);

    App& app_;
    std::vector<std::shared_ptr<engine::Texture>> kept_;
};

}  // namespace game
