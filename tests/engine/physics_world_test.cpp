/*
 * Drives a Physics world through a Runtime's frames and checks the objects, bodies, joints and
 * events that come out. A body is attached to a display object with addBody; after that the two
 * are kept in step both ways, so moving the object moves the body and simulating the body moves
 * the object. Simulated motion appears when rt.step or rt.stepFrames runs, so a test sets up,
 * steps and then reads. Sixty frames make one second, which is how the expected distances are
 * worked out. A last test draws the debug outlines through a renderer and reads pixels back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/display/display_object.hpp"
#include "engine/physics/physics.hpp"
#include "engine/runtime.hpp"
#include "render_fixture.hpp"
#include "test_support/console_capture.hpp"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so no body, setting or listener carries over from
// one to the next. Within a test the world is shared, and a second physics.start changes the
// settings of that same Physics.
class PhysicsTest : public ::testing::Test {
protected:
    // The order of these members matters: physics takes rt in its constructor, so rt has to be
    // built first, and C++ destroys members in reverse, so physics goes before the runtime it
    // refers to.
    Runtime rt;
    Physics physics{rt};
    std::shared_ptr<Group> stage = std::make_shared<Group>();

    /// A w x h object at (x, y), anchored at its centre unless told.
    std::shared_ptr<DisplayObject> object(double x, double y, double w, double h, double ax = 0.5,
                                          double ay = 0.5) {
        auto o = std::make_shared<DisplayObject>();
        o->x = x;
        o->y = y;
        o->width = w;
        o->height = h;
        o->anchorX = ax;
        o->anchorY = ay;
        stage->insert(o);
        return o;
    }

    /// A ball of radius 10 falling from (0, 0) onto a static floor whose top is at y = 100.
    std::shared_ptr<Body> ballOverFloor(std::shared_ptr<DisplayObject>& ball,
                                        std::shared_ptr<DisplayObject>& floor) {
        // The floor's centre is at 110 and its height is 20, so its top is at 110 - 10 = 100. A
        // ball of radius 10 therefore comes to rest with its centre at y = 90. Both have bounce 0,
        // so a landing gives one contact instead of a series of hops.
        floor = object(0, 110, 400, 20);
        physics.addBody(floor, BodyType::Static, {FixtureDef{.bounce = 0}});
        ball = object(0, 0, 20, 20);
        return physics.addBody(ball, BodyType::Dynamic, {FixtureDef{.bounce = 0, .radius = 10}});
    }
};

TEST_F(PhysicsTest, VelocitiesAreInContentUnitsPerSecond) {
    physics.start({.gravityX = 0, .gravityY = 0});
    auto o = object(100, 50, 20, 20);
    auto b = physics.addBody(o, BodyType::Dynamic);
    b->setLinearVelocity(300, 0);
    EXPECT_NEAR(b->linearVelocity().x, 300, 1e-3);
    rt.stepFrames(60);
    // 300 units per second for 60 frames of 1/60 s is 300 units, from 100 to 400.
    EXPECT_NEAR(o->x, 400, 0.5);
    EXPECT_NEAR(o->y, 50, 1e-3);

    b->setAngularVelocity(90);  // degrees per second
    rt.stepFrames(60);
    EXPECT_NEAR(o->rotation, 90, 0.5);

    // Gravity is in metres per s^2: after one second a body has fallen g/2 metres.
    physics.start({.gravityX = 0, .gravityY = 9.8});
    auto f = object(0, 0, 10, 10);
    physics.addBody(f, BodyType::Dynamic);
    rt.stepFrames(60);
    // The 3% margin is for stepwise integration. Box2D updates the velocity before the position,
    // so after n steps the fall is g/2 times (n + 1)/n: with 60 steps that is 61/60, about 1.7%
    // beyond the exact value.
    EXPECT_NEAR(f->y, 0.5 * 9.8 * kUnitsPerMetre, 0.03 * 0.5 * 9.8 * kUnitsPerMetre);
}

// Box2D aborts the process on a position or velocity that is not finite: whoever passes one (or
// one so large it turns infinite a step later), the call is refused with a console line, and the
// world goes on as before.
TEST_F(PhysicsTest, NonFiniteOrAbsurdValuesAreRefused) {
    // These cover two kinds of bad number. NaN and infinity are not finite to begin with, while
    // 1e300 is a finite double that overflows the float Box2D computes with, whose largest value
    // is about 3.4e38.
    const double nan = std::nan(""), inf = HUGE_VAL;
    // The call text doubles as the expected message: the console has to say it followed by "
    // refused". Moving the object has no call of its own, so those cases use the words "moving a
    // body".
    struct Case {
        const char* call;
        std::function<void(Body&, Joint&, DisplayObject&)> make;
    };
    const Case cases[] = {
        {"setLinearVelocity", [&](Body& b, Joint&, DisplayObject&) { b.setLinearVelocity(nan, 0); }},
        {"setLinearVelocity", [&](Body& b, Joint&, DisplayObject&) { b.setLinearVelocity(0, 1e300); }},
        {"setAngularVelocity", [&](Body& b, Joint&, DisplayObject&) { b.setAngularVelocity(-inf); }},
        {"applyForce", [&](Body& b, Joint&, DisplayObject&) { b.applyForce(1e300, 0, 0, 0); }},
        {"applyForce", [&](Body& b, Joint&, DisplayObject&) { b.applyForce(1, 0, nan, 0); }},
        {"applyForceToCenter", [&](Body& b, Joint&, DisplayObject&) { b.applyForceToCenter(0, -1e300); }},
        {"applyLinearImpulse", [&](Body& b, Joint&, DisplayObject&) { b.applyLinearImpulse(inf, 0, 0, 0); }},
        {"applyTorque", [&](Body& b, Joint&, DisplayObject&) { b.applyTorque(1e300); }},
        {"applyAngularImpulse", [&](Body& b, Joint&, DisplayObject&) { b.applyAngularImpulse(nan); }},
        {"setTarget", [&](Body&, Joint& j, DisplayObject&) { j.setTarget(-1e300, -1e300); }},
        {"moving a body", [&](Body&, Joint&, DisplayObject& o) { o.x = -1e300; }},
        {"moving a body", [&](Body&, Joint&, DisplayObject& o) { o.rotation = nan; }},
        {"setGravity", [&](Body&, Joint&, DisplayObject&) { physics.setGravity(0, inf); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Each case gets a restarted world without gravity, so any drift of the body could come
        // from the bad value alone.
        physics.start({.gravityX = 0, .gravityY = 0});
        auto o = object(100, 50, 20, 20);
        auto b = physics.addBody(o, BodyType::Dynamic, {FixtureDef{.radius = 10}});
        // The touch joint is made at the body's own centre, so it pulls nowhere until a case
        // changes its target.
        auto j = physics.newTouchJoint(*b, 100, 50);
        ASSERT_TRUE(b && j);
        rt.step();
        test_support::ConsoleLines console;
        c.make(*b, *j, *o);
        // Some values are noticed at the call and others, such as an object's new position, can be
        // noticed when a frame runs, so the message is looked for after a few frames.
        rt.stepFrames(3);
        EXPECT_NE(console.text().find(std::string(c.call) + " refused"), std::string::npos) << console.text();
        EXPECT_NEAR(o->x, 100, 1);  // the body stays where it was, and so does its object
        EXPECT_NEAR(o->y, 50, 1);
        EXPECT_TRUE(std::isfinite(b->linearVelocity().x) && std::isfinite(b->linearVelocity().y));
        // The joint has to go first, or it would drag the body back towards (100, 50). Free of it,
        // 60 units per second for 30 frames carries the object about 30 units, well past 110.
        j->remove();
        b->setLinearVelocity(60, 0);  // and sane calls still work
        rt.stepFrames(30);
        EXPECT_GT(o->x, 110);
        physics.removeBody(*o);
        o->removeSelf();
    }
    test_support::ConsoleLines console;
    // A bad position on the object itself is caught when the body is made: addBody returns null
    // and says so.
    auto far = object(-1e300, 0, 10, 10);
    EXPECT_EQ(physics.addBody(far, BodyType::Dynamic), nullptr);
    EXPECT_NE(console.text().find("addBody refused"), std::string::npos);
}

TEST_F(PhysicsTest, StartResetsWhatItIsNotGivenAndPauseFreezes) {
    physics.start({.gravityX = 0, .gravityY = 0, .velocityIterations = 128, .continuous = false});
    EXPECT_EQ(physics.settings().velocityIterations, 128);
    // Members left out of a designated initializer take their defaults, so this second start
    // brings back 8 velocity iterations, 3 position iterations and continuous collision instead of
    // keeping the 128 and false from the call above.
    physics.start({.gravityY = 52.92});
    EXPECT_EQ(physics.settings().velocityIterations, 8);
    EXPECT_EQ(physics.settings().positionIterations, 3);
    EXPECT_TRUE(physics.settings().continuous);
    EXPECT_DOUBLE_EQ(physics.gravity().y, 52.92);

    auto o = object(0, 0, 10, 10);
    auto b = physics.addBody(o, BodyType::Dynamic);
    physics.pause();
    rt.stepFrames(10);
    // Exact equality is meant: a paused world must not write even a rounding error into the
    // object.
    EXPECT_EQ(o->y, 0);
    physics.resume();
    rt.stepFrames(10);
    EXPECT_GT(o->y, 0);
}

TEST_F(PhysicsTest, BodyFollowsItsObjectWhateverTheParentDoes) {
    physics.start({.gravityX = 0, .gravityY = 0});
    auto parent = std::make_shared<Group>();
    parent->x = 100;
    parent->y = 40;
    // With this parent the object's content position would be (120, 80), yet its own x and y must
    // stay at 10 and 20. A body's position mistakenly written back in content units would show
    // here at once.
    parent->xScale = parent->yScale = 2;
    stage->insert(parent);
    auto o = std::make_shared<DisplayObject>();
    o->width = o->height = 20;
    o->x = 10;
    o->y = 20;
    parent->insert(o);
    auto b = physics.addBody(o, BodyType::Dynamic);
    rt.stepFrames(5);
    EXPECT_NEAR(o->x, 10, 1e-4);  // the parent's move and scale leave the body alone
    EXPECT_NEAR(o->y, 20, 1e-4);

    // Code (or a tween) moves the object: the body continues from there.
    b->setLinearVelocity(60, 0);
    rt.step();
    // The velocity survives the move: 60 units per second is one unit per frame, so the next step
    // takes the object from -50 to -49. The rotation keeps its new 30 degrees because the body has
    // no spin.
    o->x = -50;
    o->rotation = 30;
    rt.step();
    EXPECT_NEAR(o->x, -49, 1e-3);
    EXPECT_NEAR(o->rotation, 30, 1e-3);

    // The body's origin is the anchor point; its box sits on the object's box, whatever the anchor.
    auto corner = object(200, 200, 40, 20, 0, 0);
    physics.addBody(corner, BodyType::Static);
    corner->rotation = 90;
    rt.step();
    auto outlines = physics.debugOutlines();
    // One outline for each body, in the order they were added, so index 1 is the corner box.
    ASSERT_EQ(outlines.size(), 2u);
    // Starts inside out, so the first vertex replaces all four bounds.
    Rect r{1e9, 1e9, -1e9, -1e9};
    for (const Point& p : outlines[1].vertices) {
        r.xMin = std::min(r.xMin, p.x), r.yMin = std::min(r.yMin, p.y);
        r.xMax = std::max(r.xMax, p.x), r.yMax = std::max(r.yMax, p.y);
    }
    // Turned a quarter clockwise about its top-left corner: it now spans x 180..200, y 200..240.
    EXPECT_NEAR(r.xMin, 180, 1e-3);
    EXPECT_NEAR(r.xMax, 200, 1e-3);
    EXPECT_NEAR(r.yMin, 200, 1e-3);
    EXPECT_NEAR(r.yMax, 240, 1e-3);
}

TEST_F(PhysicsTest, ContactEventsAndAContactDisabledInPreCollision) {
    for (bool disable : {false, true}) {
        SCOPED_TRACE(disable ? "disabled" : "enabled");
        // A new stage and a restarted world for each pass keep the ball and floor of the first
        // pass out of the second.
        stage = std::make_shared<Group>();
        physics.start({.gravityY = 9.8});
        std::shared_ptr<DisplayObject> ball, floor;
        ballOverFloor(ball, floor);
        std::vector<std::string> seen;
        double force = 0;
        std::optional<Point> pre;
        auto h1 = ball->addEventListener("collision", [&](const Event& e) {
            seen.push_back(std::string(engine::phaseName(e.phase)));
            EXPECT_EQ(e.other.lock(), floor);
        });
        auto h2 = ball->addEventListener("preCollision", [&](const Event& e) {
            // The event comes again while the two shapes touch, and later ones are deeper or
            // shifted, so the first point is the one kept.
            if (!pre) pre = Point{e.x, e.y};
            EXPECT_EQ(e.other.lock(), floor);
            // Box2D enables a contact again at each step, so it is disabled every time the event
            // comes, not once.
            if (disable) physics.disableContact(e);
        });
        auto h3 = ball->addEventListener(
            "postCollision", [&](const Event& e) { force = std::max(force, e.data["force"].get<double>()); });
        rt.stepFrames(120);
        if (disable) {
            EXPECT_GT(ball->y, 200);  // fell through the floor
            // A disabled contact still begins and ends as the ball passes through; what it lacks
            // is a response, hence no postCollision force.
            EXPECT_EQ(seen, (std::vector<std::string>{"began", "ended"}));
            EXPECT_EQ(force, 0);
        } else {
            EXPECT_NEAR(ball->y, 90, 1);  // resting on the floor
            // No "ended" here: the ball is still lying on the floor when the frames run out.
            EXPECT_EQ(seen, (std::vector<std::string>{"began"}));
            EXPECT_GT(force, 0);
        }
        // The contact point in the ball's own coordinates: under its centre, at its rim.
        ASSERT_TRUE(pre);
        EXPECT_NEAR(pre->x, 0, 0.5);
        EXPECT_NEAR(pre->y, 10, 1);
        floor->removeSelf();
        ball->removeSelf();
        rt.step();
        // Removing the objects is enough to be rid of their bodies, once a step has run.
        EXPECT_EQ(physics.bodyCount(), 0u);
    }
}

TEST_F(PhysicsTest, ChangesInsideCallbacksWaitForTheEndOfTheStep) {
    physics.start({.gravityY = 9.8});
    std::shared_ptr<DisplayObject> ball, floor;
    auto body = ballOverFloor(ball, floor);
    auto anchor = object(-100, -100, 10, 10);
    auto anchorBody = physics.addBody(anchor, BodyType::Static);
    // A length of 1000 leaves the rope slack: the ball is about 141 units from the anchor at the
    // start and about 215 when it lands, so the rope does not affect the fall.
    auto rope = physics.newRopeJoint(*anchorBody, *body, 0, 0, 0, 0, 1000);
    auto floorBody = physics.bodyOf(*floor);

    bool inPre = false;
    auto h = ball->addEventListener("preCollision", [&](const Event&) {
        inPre = true;
        body->remove();
        // The rope is removed twice over, by this call and because Box2D destroys a body's joints
        // along with the body. Both requests must get along.
        rope->remove();
        floorBody->setType(BodyType::Dynamic);
        EXPECT_TRUE(body->isValid());  // not yet: the world is stepping
        EXPECT_EQ(floorBody->type(), BodyType::Static);
    });
    rt.stepFrames(60);
    // The checks in the listener prove nothing unless it ran.
    ASSERT_TRUE(inPre);
    EXPECT_FALSE(body->isValid());
    EXPECT_FALSE(rope->isValid());
    EXPECT_EQ(floorBody->type(), BodyType::Dynamic);
    EXPECT_EQ(physics.bodyOf(*ball), nullptr);

    // A collision listener that removes both objects.
    auto b2 = object(300, 0, 20, 20);
    // This floor spans x 250 to 350 and the first one -200 to 200, so the first floor, now dynamic
    // and falling, stays clear of this pair.
    auto f2 = object(300, 110, 100, 20);
    physics.addBody(f2, BodyType::Static);
    physics.addBody(b2, BodyType::Dynamic);
    int hits = 0;
    auto h2 = b2->addEventListener("collision", [&](const Event& e) {
        ++hits;
        if (auto other = e.other.lock()) other->removeSelf();
        // The listener takes away the other object, its own object and then the body of the object
        // just removed, which is the order most likely to meet something already gone.
        b2->removeSelf();
        physics.removeBody(*b2);
    });
    rt.stepFrames(60);
    // One hit means the removal does not send a further "ended" event to the listener.
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(physics.bodyOf(*b2), nullptr);
    EXPECT_EQ(physics.bodyOf(*f2), nullptr);
}

TEST_F(PhysicsTest, RemovingTheObjectRemovesItsBodyAndJoints) {
    auto a = object(0, 0, 10, 10), b = object(50, 0, 10, 10);
    auto ba = physics.addBody(a, BodyType::Static);
    auto bb = physics.addBody(b, BodyType::Dynamic);
    auto weld = physics.newWeldJoint(*ba, *bb, 25, 0);
    ASSERT_TRUE(weld && weld->isValid());
    b->removeSelf();
    rt.step();
    EXPECT_FALSE(bb->isValid());
    EXPECT_FALSE(weld->isValid());
    // The static body of a is left; it loses its joint but not its place in the world.
    EXPECT_EQ(physics.bodyCount(), 1u);
    bb->setLinearVelocity(1, 1);  // inert, no crash
    weld->remove();
}

TEST_F(PhysicsTest, PolygonsWithBadShapesAreRefused) {
    struct Case {
        const char* what;
        std::vector<Point> shape;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"clockwise triangle", {{0, -10}, {10, 10}, {-10, 10}}, true},
        {"counter-clockwise triangle", {{0, -10}, {-10, 10}, {10, 10}}, true},
        {"eight vertices", {{10, 0}, {7, 7}, {0, 10}, {-7, 7}, {-10, 0}, {-7, -7}, {0, -10}, {7, -7}}, true},
        {"two vertices", {{0, 0}, {10, 0}}, false},
        {"repeated vertices", {{0, 0}, {10, 0}, {10, 0}, {0.01, 0}}, false},
        {"collinear", {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, false},
        {"nine vertices",
         {{10, 0}, {8, 6}, {3, 9}, {-3, 9}, {-8, 6}, {-10, 0}, {-8, -6}, {-3, -9}, {3, -9}},
         false},
    };
    // Both windings are accepted, and eight vertices is Box2D's usual limit for a polygon. The
    // number of points is not enough by itself: the "repeated vertices" case lists four, but they
    // lie at or next to just two places and enclose no area.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = object(0, 0, 20, 20);
        auto b = physics.addBody(o, BodyType::Dynamic, {FixtureDef{.shape = c.shape}});
        EXPECT_EQ(b != nullptr, c.ok);
        if (b) {
            EXPECT_GT(b->mass(), 0);
        }
    }
    // A bad fixture is left out; the good ones make the body.
    auto o = object(0, 0, 20, 20);
    auto b = physics.addBody(o, BodyType::Dynamic,
                             {FixtureDef{.shape = {{0, 0}, {1, 0}}}, FixtureDef{.radius = 5}});
    ASSERT_TRUE(b);
    // Bodies from the accepted cases are still in the world, so the last outline is the one that
    // belongs to this body.
    EXPECT_NEAR(physics.debugOutlines().back().radius, 5, 1e-5);
}

TEST_F(PhysicsTest, JointsHoldTheirLimits) {
    physics.start({.gravityY = 9.8});
    // A pivot with limits: an arm hinged at its left end, falling under gravity, stops at 40 degrees.
    auto hinge = object(0, 0, 4, 4);
    auto arm = object(50, 0, 100, 10);
    // A sensor reports contacts but does not push, so the hinge's circle cannot hold up the arm
    // that overlaps it.
    auto hb = physics.addBody(hinge, BodyType::Static, {FixtureDef{.isSensor = true, .radius = 2}});
    auto ab = physics.addBody(arm, BodyType::Dynamic);
    auto pivot = physics.newPivotJoint(*hb, *ab, 0, 0);
    pivot->setRotationLimits(-40, 40);
    double maxAngle = 0;
    for (int i = 0; i < 180; ++i) {
        rt.step();
        maxAngle = std::max(maxAngle, pivot->jointAngle());
    }
    EXPECT_NEAR(pivot->jointAngle(), 40, 1.5);
    // The largest angle over the run is checked too, since an arm that swung far past the limit
    // and came back would pass the check on its final angle.
    EXPECT_LT(maxAngle, 42);

    // A rope lets its ball swing and come closer, never farther than its length.
    auto top = object(300, 0, 4, 4);
    // The ball starts 50 below the anchor on a rope of 100, so the rope is slack at first. At 100
    // plus its radius of 10 the ball reaches no further left than x = 190, clear of the arm.
    auto ball = object(300, 50, 20, 20);
    auto tb = physics.addBody(top, BodyType::Static, {FixtureDef{.isSensor = true, .radius = 2}});
    auto bb = physics.addBody(ball, BodyType::Dynamic, {FixtureDef{.radius = 10}});
    auto rope = physics.newRopeJoint(*tb, *bb, 0, 0, 0, 0, 100);
    EXPECT_NEAR(rope->maxLength(), 100, 1e-3);
    bb->setLinearVelocity(600, 0);
    double farthest = 0;
    for (int i = 0; i < 180; ++i) {
        rt.step();
        farthest = std::max(farthest, std::hypot(ball->x - 300, ball->y));
    }
    // The lower bound shows that the rope was really pulled tight; without it a ball that never
    // got that far would pass.
    EXPECT_GT(farthest, 95);
    EXPECT_LT(farthest, 102);

    // A touch joint pulls its body to the target, and follows when the target moves.
    physics.setGravity(0, 0);
    // Gravity is off by now, as it would make the puck hang below the target of the spring-like
    // touch joint.
    auto puck = object(0, 300, 20, 20);
    auto pb = physics.addBody(puck, BodyType::Dynamic);
    auto touch = physics.newTouchJoint(*pb, 0, 300);
    touch->setTarget(200, 400);
    rt.stepFrames(120);
    EXPECT_NEAR(puck->x, 200, 3);
    EXPECT_NEAR(puck->y, 400, 3);
}

}  // namespace

namespace {

// Takes the renderer r and the pixel helpers from RenderTest; the runtime and world are made in
// the test itself.
class PhysicsDrawTest : public testing_support::RenderTest {};

TEST_F(PhysicsDrawTest, DebugDrawingShowsFixturesWhereTheBodiesAre) {
    Runtime rt;
    Physics physics{rt};
    auto stage = std::make_shared<Group>();
    stage->x = 100;  // outlines follow the bodies' parent into content coordinates
    auto o = std::make_shared<DisplayObject>();
    o->x = 60;
    o->y = 100;
    o->width = o->height = 40;
    o->anchorX = o->anchorY = 0.5;
    stage->insert(o);
    physics.addBody(o, BodyType::Static);
    physics.setDebugDraw(true);
    EXPECT_TRUE(physics.debugDraw());
    physics.drawDebug(*r);
    // The group's 100 plus the object's 60 puts the centre at x = 160. The outside pixel at x = 60
    // is where the box would be drawn if the group's offset were ignored, so it must keep the grey
    // background.
    const auto inside = r->contentPixel(160, 100), outside = r->contentPixel(60, 100);
    EXPECT_GT(inside.g, inside.r + 20);  // green tint over the grey
    EXPECT_TRUE(near(outside, 128, 128, 128, 3));
    // The box is 40 wide around 160 and ends at 180, so 179.5 falls on its outline, which is a
    // stronger green than the fill.
    EXPECT_TRUE(near(r->contentPixel(179.5, 100), 77, 230, 77, 30));  // the right edge
}

}  // namespace
