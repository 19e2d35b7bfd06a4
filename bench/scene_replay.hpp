#pragma once
// One frame of a scene drawn with plain SDL: the display tree is walked once, and every picture
// becomes a textured quad (a grid of 8 x 8 where its corners were moved, one quad per tile for a
// repeating fill), every plain shape a coloured quad over its box, in the tree's order, with the
// textures the engine itself uses. A sprite's quad shows its whole sheet: the same pixels to fill,
// other texels (the current frame is the sprite's own). Drawing the list is what a hand-written SDL loop showing the
// same pictures would do; the engine's draw of the same tree is measured against it.
#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/display/display_object.hpp"
#include "engine/display/image.hpp"
#include "engine/display/renderer.hpp"
#include "engine/resources.hpp"

namespace bench {

struct RawBatch {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

class SceneReplay {
public:
    /// The draw list of `root` as it stands now.
    SceneReplay(engine::Renderer& r, const engine::DisplayObject& root) : r_(r) {
        walk(root, root.localTransform(), 1);
    }
    /// Clears the frame and draws the list.
    void draw() const {
        SDL_Renderer* sdl = r_.sdl();
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const auto& b : batches_) {
            if (b.texture) SDL_SetTextureBlendMode(b.texture, b.blend);
            SDL_RenderGeometry(sdl, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                               b.indices.data(), static_cast<int>(b.indices.size()));
        }
    }
    std::size_t quads() const { return quads_; }

private:
    void walk(const engine::DisplayObject& o, const engine::Affine& world, double parentAlpha) {
        if (!o.isVisible) return;
        const double a = parentAlpha * o.alpha;
        if (a <= 0) return;
        if (o.isGroup()) {
            for (const auto& c : static_cast<const engine::Group&>(o).children())
                walk(*c, world * c->localTransform(), a);
            return;
        }
        const engine::Rect b = o.localBox();
        if (const auto* img = dynamic_cast<const engine::Image*>(&o)) {
            const double k = r_.contentArea().scale();
            keep_.push_back(r_.resources().texture(r_, img->imageName(), std::ceil(std::abs(img->width) * k - 1e-6),
                                                   std::ceil(std::abs(img->height) * k - 1e-6)));
            const engine::Corners& c = img->corners;
            quad(world, b, c.moved() ? 8 : 1, keep_.back() ? keep_.back()->sdl : nullptr, img->tint(), a,
                 img->blendMode, &c);
            return;
        }
        const auto* shape = dynamic_cast<const engine::Shape*>(&o);
        if (!shape) return;
        if (shape->fill.kind == engine::Paint::Kind::Image && shape->fillScaleX > 0 && shape->fillScaleY > 0) {
            const double k = r_.contentArea().scale();
            const double tw = b.width() * shape->fillScaleX, th = b.height() * shape->fillScaleY;
            keep_.push_back(r_.resources().texture(r_, shape->fill.image, tw * k, th * k));
            for (double y = b.yMin; y < b.yMax - 1e-6; y += th)
                for (double x = b.xMin; x < b.xMax - 1e-6; x += tw)
                    quad(world, {x, y, std::min(x + tw, b.xMax), std::min(y + th, b.yMax)}, 1,
                         keep_.back() ? keep_.back()->sdl : nullptr, shape->fill.color, a, shape->blendMode, nullptr);
        } else if (shape->fill.kind == engine::Paint::Kind::Gradient) {
            quad(world, b, 1, nullptr, shape->fill.top, a, shape->blendMode, nullptr, &shape->fill.bottom);
        } else if (shape->fill.kind != engine::Paint::Kind::None) {
            quad(world, b, 1, nullptr, shape->fill.color, a, shape->blendMode, nullptr);
        }
    }

    void quad(const engine::Affine& world, const engine::Rect& b, int n, SDL_Texture* tex, engine::Color c,
              double alpha, engine::BlendMode mode, const engine::Corners* corners,
              const engine::Color* bottom = nullptr) {
        const SDL_BlendMode blend = mode == engine::BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (batches_.empty() || batches_.back().texture != tex || batches_.back().blend != blend)
            batches_.push_back({tex, blend, {}, {}});
        RawBatch& batch = batches_.back();
        const engine::Affine px = r_.contentArea().toPixels() * world;
        auto sdlColor = [alpha](const engine::Color& k) {
            return SDL_Color{static_cast<Uint8>(255 * k.r), static_cast<Uint8>(255 * k.g), static_cast<Uint8>(255 * k.b),
                             static_cast<Uint8>(255 * k.a * alpha)};
        };
        const SDL_Color col = sdlColor(c), colBottom = sdlColor(bottom ? *bottom : c);
        engine::Corners none;
        const engine::Corners& m = corners ? *corners : none;
        const engine::Point tl{b.xMin + m.x1, b.yMin + m.y1}, bl{b.xMin + m.x2, b.yMax + m.y2};
        const engine::Point br{b.xMax + m.x3, b.yMax + m.y3}, tr{b.xMax + m.x4, b.yMin + m.y4};
        const int first = static_cast<int>(batch.vertices.size());
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                const double fx = double(i) / n, fy = double(j) / n;
                const engine::Point top{tl.x + (tr.x - tl.x) * fx, tl.y + (tr.y - tl.y) * fx};
                const engine::Point bot{bl.x + (br.x - bl.x) * fx, bl.y + (br.y - bl.y) * fx};
                const engine::Point p = px.apply(top.x + (bot.x - top.x) * fy, top.y + (bot.y - top.y) * fy);
                batch.vertices.push_back({{float(p.x), float(p.y)}, j == n ? colBottom : col, {float(fx), float(fy)}});
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const int q = first + j * (n + 1) + i;
                for (int v : {q, q + 1, q + n + 2, q, q + n + 2, q + n + 1}) batch.indices.push_back(v);
            }
        ++quads_;
    }

    engine::Renderer& r_;
    std::vector<RawBatch> batches_;
    std::vector<engine::TexturePtr> keep_;
    std::size_t quads_ = 0;
};

}  // namespace bench
