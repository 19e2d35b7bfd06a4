/*
 * Provides overlap tests on content bounds, a back button and the static walls that keep physics
 * bodies on the screen. getWalls makes the shapes and their bodies together, and
 * Walls::removePhysics later takes away the bodies alone.
 */
#include "game/foundation/utils_geometry.hpp"

#include "engine/display/shapes.hpp"
#include "engine/physics/physics.hpp"
#include "game/foundation/app.hpp"

namespace game {

bool hasCollidedCoords(double x, double y, const engine::DisplayObject* object) {
    if (!object) return false;
    const engine::Rect b = object->contentBounds();
    // With bounds of 0..100, x = 5 is outside and x = 6 inside. An object 10 units wide or less
    // cannot be hit.
    return b.xMin + 5 < x && x < b.xMax - 5 && b.yMin + 5 < y && y < b.yMax - 5;
}

bool hasCollided(const engine::DisplayObject* a, const engine::DisplayObject* b) {
    if (!a || !b) return false;
    const engine::Rect p = a->contentBounds(), q = b->contentBounds();
    // Two ranges overlap when one of them starts within the other; 0..10 and 10..20 do, as they
    // share 10.
    const bool x = (p.xMin <= q.xMin && q.xMin <= p.xMax) || (q.xMin <= p.xMin && p.xMin <= q.xMax);
    const bool y = (p.yMin <= q.yMin && q.yMin <= p.yMax) || (q.yMin <= p.yMin && p.yMin <= q.yMax);
    return x && y;
}

std::shared_ptr<engine::DisplayObject> getBackButton(App& app, engine::Group& parent) {
    auto c = engine::Circle::create(10, 10, 25);
    c->setFillColor(1, 1, 1, 0.8);
    c->addEventListener(engine::kTouchEvent, [&app](const engine::Event& e) {
        if (e.phase == engine::Phase::ended) app.engine.scenes.gotoScene("scene-landing");
        // Returns true for every phase, while the scene changes on the ended phase alone.
        return true;
    });
    parent.insert(c);
    return c;
}

void Walls::removePhysics() {
    if (!physics_) return;
    // With bottomOnly three of the fields are null. A wall whose body is already gone is skipped,
    // so a second call does nothing.
    for (const auto& w : {l, r, b, t})
        if (w)
            if (auto body = physics_->bodyOf(*w)) body->remove();
}

std::shared_ptr<Walls> getWalls(engine::Physics& physics, double W, double H, bool bottomOnly) {
    // A running world keeps the settings it was started with, so a caller who wants its own
    // gravity must start it before this call.
    if (!physics.isStarted()) physics.start();
    auto group = std::make_shared<Walls>();
    // A plain pointer: the world must outlive the group if removePhysics is to be called.
    group->physics_ = &physics;
    auto wall = [&](const char* name, double x, double y, double w, double h) {
        auto rect = engine::RectShape::create(x, y, w, h);
        rect->name = name;
        group->insert(rect);
        engine::FixtureDef f;
        f.density = 1.6;
        f.friction = 0.3;
        f.bounce = 0.65;
        physics.addBody(rect, engine::BodyType::Static, {f});
        return rect;
    };
    if (bottomOnly) {
        // The floor runs from -500 * W to 500 * W, so bodies that leave the screen sideways still
        // land on it.
        group->b = wall("bwall", -500 * W, H - 5, 1000 * W, 5);
    } else {
        group->l = wall("wall", 0, 0, 5, H);
        group->r = wall("wall", W - 5, 0, 5, H);
        group->b = wall("bwall", 0, H - 5, W, 5);
        group->t = wall("twall", 0, 0, W, 5);
    }
    return group;
}

}  // namespace game
