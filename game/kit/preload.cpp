#include "game/kit/preload.hpp"

#include <typeinfo>

#include "engine/display/image.hpp"
#include "engine/engine.hpp"
#include "engine/resources.hpp"
#include "game/foundation/app.hpp"

namespace game {

void Preload::begin() {
    kept_.clear();
    app_.resources().dropPrefetched();
}

void Preload::picture(const std::string& name, double w, double h) {
    if (engine::Renderer* r = app_.engine.renderer()) {
        if (auto t = app_.resources().prefetch(*r, name, w, h)) kept_.push_back(std::move(t));
    } else {
        app_.resources().prefetch(name, w, h);
    }
}

void Preload::maskedPicture(const std::string& name, double w, double h) { app_.resources().prefetch(name, w, h); }

void Preload::mask(const std::string& name, double xScale, double yScale) {
    // The natural size is read here, at the build, as drawing the mask asks for it.
    const engine::Size s = app_.resources().naturalSize(name, false);
    if (s.width > 0 && s.height > 0) app_.resources().prefetch(name, s.width * xScale, s.height * yScale);
}

void Preload::hidden(const engine::DisplayObject& root) { walk(root, false); }

void Preload::walk(const engine::DisplayObject& o, bool hidden) {
    hidden = hidden || !o.isVisible || o.alpha <= 0;
    // Plain images only: a sprite's frames and a masked picture are made their own ways.
    if (hidden && typeid(o) == typeid(engine::Image) && !static_cast<const engine::Image&>(o).mask) {
        const auto& im = static_cast<const engine::Image&>(o);
        picture(im.imageName(), im.width, im.height);
    }
    if (o.isGroup())
        for (const auto& c : static_cast<const engine::Group&>(o).children())
            if (c) walk(*c, hidden);
}

}  // namespace game
