// The shape modules as the physics engine takes them.
#include <gtest/gtest.h>

#include "engine/display/display_object.hpp"
#include "engine/physics/physics.hpp"
#include "engine/runtime.hpp"
#include "game/assets/physics_fixtures.hpp"
#include "game/assets/registry.hpp"

using namespace game::assets;

namespace {

// rt is declared before physics because physics is built from it. GoogleTest makes a new fixture
// object for each test, so no body or object carries over from one test to the next.
class AssetsPhysics : public ::testing::Test {
protected:
    engine::Runtime rt;
    engine::Physics physics{rt};
    std::shared_ptr<engine::Group> stage = std::make_shared<engine::Group>();

    // The 0.5 anchors put the object's centre at (x, y), and it joins the stage before any body is
    // added to it.
    std::shared_ptr<engine::DisplayObject> object(double x, double y, double w, double h) {
        auto o = std::make_shared<engine::DisplayObject>();
        o->x = x, o->y = y, o->width = w, o->height = h;
        o->anchorX = o->anchorY = 0.5;
        stage->insert(o);
        return o;
    }
};

// Takes the part after the last dot: a module ending in .Physics.E4 gives E4.
std::string bodyName(std::string_view module) {
    return std::string(module.substr(module.rfind('.') + 1));
}

}  // namespace

TEST_F(AssetsPhysics, EveryFixtureBecomesAPartOfItsBody) {
    physics.start({.gravityX = 0, .gravityY = 0});
    for (auto module : shapeModuleNames()) {
        // The ball and raft bodies do not carry their modules' names, so these two are picked out
        // by hand.
        std::string body = module.find("ballPoly") != std::string_view::npos ? "b1"
                           : module.find("Boat") != std::string_view::npos   ? "boat"
                                                                             : bodyName(module);
        for (double scale : {1.0, 340.0 / 384, 0.3}) {
            SCOPED_TRACE(std::string(module) + " at " + std::to_string(scale));
            auto fixtures = loadShapeModule(module)->physicsData(scale).get(body);
            ASSERT_FALSE(fixtures.empty());
            auto o = object(0, 0, 384 * scale, 512 * scale);
            // The count may already hold outlines from earlier passes, so only its growth is
            // compared.
            const std::size_t before = physics.debugOutlines().size();
            ASSERT_TRUE(physics.addBody(o, engine::BodyType::Static, fixtureDefs(fixtures)));
            EXPECT_EQ(physics.debugOutlines().size() - before, fixtures.size());
        }
    }
}

// The raft, pushed against a bank of the plain segment, stops at the bank.
TEST_F(AssetsPhysics, TheRaftStopsAtABank) {
    physics.start({.gravityX = 0, .gravityY = 0});
    const double s = 340.0 / 384;
    auto river = object(170, 0, 340, 512 * s);
    physics.addBody(
        river, engine::BodyType::Static,
        fixtureDefs(
            loadShapeModule("Assets.Images.Games.Rafting.Physics.Start")->physicsData(s).get("Start")));
    // Starts at the river's centre, 170, so raft->x - 170 below reads in the river body's own
    // coordinates.
    auto raft = object(170, 0, 57, 86);
    auto body = physics.addBody(
        raft, engine::BodyType::Dynamic,
        fixtureDefs(loadShapeModule("Assets.Images.Games.Rafting.Boat")->physicsData().get("boat")));
    ASSERT_TRUE(body);
    // A turned raft would no longer reach 27.5 to its left, and the expected resting place would
    // not hold.
    body->setFixedRotation(true);
    body->setLinearVelocity(-200, 0);
    // Contact is due at -121 * 0.8854 + 27.5, about -79.6 from the centre; the frames must last
    // for that way, or the check reads a raft still afloat.
    rt.stepFrames(90);
    // The raft's left side (x -27.5) rests on the bank's edge at -121 s.
    EXPECT_NEAR(raft->x - 170, -121 * s + 27.5, 1.5);
}
