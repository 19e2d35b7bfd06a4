/*
 * Runs an air-hockey table on the shared physics world. create() builds walls, pieces and joints,
 * and then two inputs drive the mallets: touches move the player's through a temporary joint, and
 * each frame handleProcess picks a target for the computer's. The mallets are pulled by joints and
 * not placed directly, so they still collide with the walls and the puck. exit() stops the frame
 * handler and turns the outlines off.
 */
#include "game/games/air_hockey.hpp"

#include <algorithm>
#include <cmath>

#include "game/foundation/app.hpp"
#include "game/foundation/utils_geometry.hpp"

namespace game {

namespace {

/// Draws the physics world's outlines over everything drawn before it.
class PhysicsOutlines : public engine::DisplayObject {
public:
    explicit PhysicsOutlines(engine::Physics& p) : physics_(p) {}

protected:
    // Asks at each draw, so the outlines vanish as soon as exit() turns debug drawing off.
    void drawSelf(engine::Renderer& r, const engine::Affine&, double) override {
        if (physics_.debugDraw()) physics_.drawDebug(r);
    }

private:
    engine::Physics& physics_;
};

// `red` works as a flag: zero gives white, anything else red. With the anchor at 0.5, x and y are
// the centre of the piece.
std::shared_ptr<engine::Circle> piece(engine::Group& view, double x, double y, double r, double red) {
    auto c = engine::Circle::create(0, 0, r);
    c->anchorX = c->anchorY = 0.5;
    c->x = x;
    c->y = y;
    c->setFillColor(1, red ? 0.25 : 1, red ? 0.25 : 1);
    view.insert(c);
    return c;
}

}  // namespace

void AirHockey::create(engine::Group& view) {
    const double W = app_.engine.visibleWidth(), H = app_.engine.visibleHeight();
    isFocus = false;
    engine::PhysicsSettings s;
    s.gravityX = s.gravityY = 0;
    s.continuous = true;
    s.velocityIterations = 128;
    s.debugDraw = true;  // the outlines over the pictures
    // Must come before getWalls, which would otherwise start the world itself without these
    // settings, and so without the zero gravity.
    app_.physics.start(s);

    walls = getWalls(app_.physics, W, H, false);
    view.insert(walls);

    player = piece(view, W / 2, H - 100, kMallet, false);
    computer = piece(view, W / 2, 90, kMallet, true);
    puck = piece(view, W / 2, H / 2, kPuck, false);
    for (const auto& m : {player, computer}) {
        auto body = app_.physics.addBody(m, engine::BodyType::Dynamic, {{.radius = kMallet}});
        body->setFixedRotation(true);
    }
    app_.physics.addBody(puck, engine::BodyType::Dynamic,
                         {{.friction = 0.1, .bounce = 0.8, .radius = kPuck}});
    // This joint stays for the whole game; _moveTo steers the mallet by shifting its target.
    computerJoint = app_.physics.newTouchJoint(*app_.physics.bodyOf(*computer), computer->x, computer->y);
    targetX = computer->x;
    targetY = computer->y;

    // Inserted last so that it is drawn above the pieces.
    view.insert(std::make_shared<PhysicsOutlines>(app_.physics));

    scope().add(player->addEventListener(engine::kTouchEvent, [this](const engine::Event& e) { return onDrag(e); }));
    frame_ = scope().add(app_.runtime.onFrame([this](const engine::Event&) { handleProcess(); }));
}

bool AirHockey::onDrag(const engine::Event& e) {
    auto body = app_.physics.bodyOf(*player);
    if (!body) return true;
    if (e.phase == engine::Phase::began) {
        app_.engine.input.setFocus(player, e.id);
        isFocus = true;
        // A joint left from an earlier touch would keep pulling the mallet towards its old target.
        if (tempJoint) tempJoint->remove();
        tempJoint = app_.physics.newTouchJoint(*body, e.x, e.y, {.frequency = 100, .maxForce = 10000});
    } else if (isFocus && e.phase == engine::Phase::moved) {
        if (tempJoint) tempJoint->setTarget(e.x, e.y);
    } else if (isFocus && (e.phase == engine::Phase::ended || e.phase == engine::Phase::cancelled)) {
        app_.engine.input.releaseFocus(e.id);
        isFocus = false;
        if (tempJoint) tempJoint->remove();
        tempJoint.reset();
    }
    return true;
}

// Copies the positions first, so the whole decision works on one set of values.
void AirHockey::handleProcess() {
    ax = computer->x;
    ay = computer->y;
    px = puck->x;
    py = puck->y;
    _makeDecision();
}

void AirHockey::_makeDecision() {
    const double W = app_.engine.visibleWidth(), H = app_.engine.visibleHeight();
    // Tested before the attack, since a puck this high is normally on the computer's half too. The
    // corner zone is the outer sixth on each side and the top 5 * 20 = 100 units. The mallet's
    // target stays as it was for that frame.
    if ((px < W / 6 || px > 5 * W / 6) && py < 5 * kPuck) {
        if (auto body = app_.physics.bodyOf(*puck)) body->applyForce(0, 50, px, py);  // push it out downwards
        return;
    }
    if (py < 9 * H / 20)
        _moveTo(ax, ay, px, py - 5);  // the puck is on the computer's half: attack
    else
        _defense();
}

void AirHockey::_defense() {
    const double W = app_.engine.visibleWidth(), H = app_.engine.visibleHeight();
    // The puck has got behind the mallet, off to one side: aim above it, so as not to knock it
    // further up.
    if (py < ay && std::abs(W / 2 - px) > W / 5)
        _moveTo(ax, ay, px, py - 20);
    else
        _moveTo(ax, ay, W / 4 + px / 2, H / 6);
}

bool AirHockey::_moveTo(double fx, double fy, double tx, double ty) {
    const double W = app_.engine.visibleWidth();
    const double r = static_cast<double>(app_.runtime.random(1, 20));
    // The random part varies the mallet's speed from frame to frame, and a larger r makes a
    // shorter step. With W = 320 and r = 10 it is 256 / 50 * 5 = 25.6 units.
    lastStep = std::min(0.8 * W, W) / (40 + r) * 5;
    const double dx = tx - fx, dy = ty - fy, dist = std::hypot(dx, dy);
    // Targets nearer than one step are taken as they are, which also keeps a distance of 0 out of
    // the division.
    if (dist > lastStep) {
        tx = fx + dx / dist * lastStep;
        ty = fy + dy / dist * lastStep;
    }
    // Leaves room for the puck between mallet and side wall: with W = 320, x stays within 70..250.
    // The height is not limited.
    targetX = std::clamp(tx, kEdge, W - kEdge);
    targetY = ty;
    if (computerJoint) computerJoint->setTarget(targetX, targetY);
    return true;
}

void AirHockey::enter(const nlohmann::json&) {
    app_.engine.scenes.purge();
}

void AirHockey::exit() {
    frame_.cancel();
    // The physics world belongs to the App, so the setting made in create() would otherwise
    // outlast this scene.
    app_.physics.setDebugDraw(false);
}

}  // namespace game
