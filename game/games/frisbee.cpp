/*
 * Runs an endless climb in which a steady force pushes the frisbee upward while touches steer it
 * sideways. create starts physics, builds the field, side walls and first two rows of trees, then
 * registers a touch listener that writes side and a frame listener that runs step. step turns side
 * into a tilt, the tilt into a sideways force and the frisbee's height into a view offset. Once
 * the view has moved far enough, step raises module->rowCounter and swaps a row; the counter
 * places both the new row and the walls, so it must change before advanceRows runs.
 */
#include "game/games/frisbee.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/physics.hpp"
#include "game/foundation/app.hpp"

namespace game {

namespace {
constexpr const char* kDir = "Assets/Images/Games/Frisbee/";
constexpr double kWallScreens = 4;

/// A strip of the field: `w` wide, reaching far up from its bottom edge at `bottom`, with a
/// repeating picture in tiles of `tileW` x `tileH`.
std::shared_ptr<engine::RectShape> longStrip(const std::string& picture, double x, double w, double bottom,
                                             double tileW, double tileH) {
    // The fill scale is the tile's share of the whole shape. Grass tiles W / 2 wide and 400 tall
    // give 0.5 across and 400 / 10000000 = 0.00004 along the field.
    auto r = engine::RectShape::create(x, bottom - Frisbee::kFieldLength, w, Frisbee::kFieldLength);
    r->fill = engine::Paint::picture(picture);
    r->fillScaleX = tileW / w;
    r->fillScaleY = tileH / Frisbee::kFieldLength;
    return r;
}
}  // namespace

// A held side changes the tilt by 3 per frame, so level to full tilt takes 30 frames. With no side
// held it returns at the same rate, and a tilt of 3 or less becomes 0 instead of swinging past
// level.
double Frisbee::nextTilt(double tilt, char side) {
    if (side == 'r') return std::min(kTiltMax, tilt + kTiltStep);
    if (side == 'l') return std::max(-kTiltMax, tilt - kTiltStep);
    if (std::abs(tilt) <= kTiltStep) return 0;
    return tilt > 0 ? tilt - kTiltStep : tilt + kTiltStep;
}

void Frisbee::create(engine::Group& view) {
    const double W = app_.engine.visibleWidth(), H = app_.engine.visibleHeight();
    view_ = &view;
    tilt = 0;
    side = 0;
    lastY.reset();
    engine::PhysicsSettings s;
    s.gravityX = s.gravityY = 0;
    s.continuous = true;
    s.velocityIterations = 128;
    app_.physics.start(s);

    auto ground = engine::RectShape::create(0, H - kFieldLength, W, kFieldLength);
    ground->setFillColor(0, 0xCF / 255.0, 1);
    view.insert(ground);
    field = longStrip(std::string(kDir) + "grass.png", 0, W, H, W / 2, 400);
    view.insert(field);
    leftStrip = longStrip("Assets/Images/Games/Rafting/side-left.png", 0, kStrip, H, kStrip, 40);
    rightStrip = longStrip("Assets/Images/Games/Rafting/side-right.png", W - kStrip, kStrip, H, kStrip, 40);
    view.insert(leftStrip);
    view.insert(rightStrip);
    // The strips' bodies: boxes a few screens tall that move up with the rows, so Box2D never
    // sees a body ten million units long.
    for (std::size_t i = 0; i < 2; ++i) {
        walls_[i] = engine::RectShape::create(i == 0 ? 0 : W - kStrip, 0, kStrip, kWallScreens * H);
        walls_[i]->isVisible = false;
        view.insert(walls_[i]);
    }
    // Sets the walls' height before their bodies are added below.
    placeWalls();
    for (const auto& w : walls_)
        app_.physics.addBody(w, engine::BodyType::Static, {{.density = 1, .friction = 0, .bounce = 0}});

    world = std::make_shared<engine::Group>();
    view.insert(world);
    frisbee = engine::Image::create(std::string(kDir) + "Frisbee.png", 70, 70);
    frisbee->anchorX = frisbee->anchorY = 0.5;
    frisbee->x = W / 2;
    frisbee->y = H - 90;
    world->insert(frisbee);
    auto body = app_.physics.addBody(frisbee, engine::BodyType::Dynamic, {{.density = 1, .radius = 35}});
    // Damping works against the force that step applies every frame, so the speed levels off
    // instead of growing without end.
    body->setLinearDamping(15);
    body->setSleepingAllowed(false);

    rows[0] = buildRow(0);
    rows[1] = buildRow(-H);

    touch_ = scope().add(app_.engine.input.onTouch([this, W](const engine::Event& e) {
        if (e.phase == engine::Phase::began || e.phase == engine::Phase::moved)
            side = e.x > W / 2 ? 'r' : 'l';
        else if (e.phase == engine::Phase::ended || e.phase == engine::Phase::cancelled)
            side = 0;
        return false;
    }));
    frame_ = scope().add(app_.runtime.onFrame([this](const engine::Event&) { step(); }));
}

std::shared_ptr<engine::Group> Frisbee::buildRow(double base) {
    auto row = std::make_shared<engine::Group>();
    world->insert(row);
    for (int i = 1; i <= 3; ++i) {
        const std::string name =
            std::string(kDir) + "tree" + std::to_string(app_.runtime.random(1, 11)) + ".png";
        auto tree = engine::Image::create(app_.resources(), name);
        tree->anchorX = tree->anchorY = 0.5;
        // Both ranges widen with i: the first tree lies 50 to 100 across and 150 to 400 above
        // base, the third 150 to 300 across and 450 to 1200 above.
        tree->x = static_cast<double>(app_.runtime.random(50 * i, 100 * i));
        tree->y = base - static_cast<double>(app_.runtime.random(150 * i, 400 * i));
        row->insert(tree);
        const double r = std::max(1.0, tree->width / 2);
        app_.physics.addBody(tree, engine::BodyType::Static, {{.density = 1, .radius = r}});
    }
    // The row was inserted after the frisbee, so the frisbee is raised above the trees again.
    world->toFront(frisbee);
    return row;
}

void Frisbee::advanceRows() {
    const double H = app_.engine.visibleHeight();
    // Bodies are removed while the row still lists its trees; then the group goes and the upper
    // row becomes the lower one.
    for (const auto& tree : rows[0]->children()) app_.physics.removeBody(*tree);
    rows[0]->removeSelf();
    rows[0] = rows[1];
    rows[1] = buildRow(-H * module->rowCounter);
    // Sending the upper row back first leaves the lower row rearmost, with the frisbee still in
    // front of both.
    world->toBack(rows[1]);
    world->toBack(rows[0]);
    placeWalls();
}

void Frisbee::placeWalls() {
    // At rowCounter 1 the walls reach from -3H to H; each further count lifts them by H.
    const double H = app_.engine.visibleHeight();
    // From a screen below the lower row to a few screens above it.
    const double bottom = 2 * H - H * module->rowCounter;
    for (const auto& w : walls_)
        if (w) w->y = bottom - kWallScreens * H;
}

void Frisbee::step() {
    if (!frisbee || !view_) return;
    const double H = app_.engine.visibleHeight();
    tilt = nextTilt(tilt, side);
    frisbee->corners.y1 = -tilt / 10;
    frisbee->corners.y2 = tilt / 10;
    frisbee->corners.y3 = -tilt / 10;
    frisbee->corners.y4 = tilt / 10;
    // This is the sine of the tilt, rounded to hundredths: a tilt of 30 gives 0.5 and a sideways
    // force of 400. The upward force stays at 800 whatever the tilt.
    const double dx = std::round(std::cos((tilt - 90) * M_PI / 180) * 100) / 100;
    if (auto body = app_.physics.bodyOf(*frisbee))
        body->applyForce(dx * kForce, -kForce, frisbee->x, frisbee->y);

    // The target offset keeps the frisbee 90 above the bottom edge. The first frame takes it at
    // once; later frames close a quarter of the gap, so a gap of 40 moves the view by 10.
    const double target = H - 90 - frisbee->y;
    view_->y = lastY ? *lastY + (target - *lastY) * 0.25 : target;
    lastY = view_->y;
    // At rowCounter 1 the swap comes once the view has moved down by more than 2H; the new row
    // then has its base at -2H.
    if (H * module->rowCounter < view_->y - H) {
        ++module->rowCounter;
        advanceRows();
    }
}

void Frisbee::enter(const nlohmann::json&) {
    app_.engine.scenes.purge();
}

void Frisbee::exit() {
    frame_.cancel();
    touch_.cancel();
}

}  // namespace game
