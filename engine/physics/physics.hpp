#pragma once
// The physics world over Box2D: bodies that belong to display objects, joints, and contact events
// dispatched on the bodies' objects.
//
// Game code speaks content units: positions and lengths in content units, velocities in content
// units per second, angles in degrees (clockwise on screen). Gravity, forces, impulses, torques,
// densities and the post-collision "force" are in Box2D's own units (metres, kilograms, seconds).
//
// A body's position is its object's x/y, that is in the object's parent group's coordinates; the
// parent's own move or scale does not touch the body. Bodies that interact should share a parent.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/display/affine.hpp"

class b2Body;
class b2Joint;
class b2World;
class b2Contact;

namespace engine {

/// The events dispatched here, by the names the system uses.
inline constexpr const char* kCollisionEvent = "collision";
inline constexpr const char* kPreCollisionEvent = "preCollision";
inline constexpr const char* kPostCollisionEvent = "postCollision";

class DisplayObject;
class Renderer;
class Runtime;
class Physics;

/// Content units per metre. Box2D moves a body at most 2 m per step, so one metre is 30 units.
inline constexpr double kUnitsPerMetre = 30.0;

enum class BodyType { Static, Kinematic, Dynamic };

struct CollisionFilter {
    std::uint16_t categoryBits = 1;
    std::uint16_t maskBits = 0xFFFF;
    std::int16_t groupIndex = 0;
};

/// A rectangle fixture: half sizes, centre offset and angle (degrees) relative to the object's centre.
struct BoxShape {
    double halfWidth = 0, halfHeight = 0;
    double x = 0, y = 0, angle = 0;
};

/// One fixture of a body. The shape is, in this order of preference: a circle of `radius` (> 0),
/// the convex polygon `shape` (3 to 8 vertices), `box`, or else the object's bounds. Shapes are in
/// content units relative to the object's centre, whatever its anchor point.
struct FixtureDef {
    double density = 1, friction = 0.3, bounce = 0.2;
    bool isSensor = false;
    CollisionFilter filter{};
    double radius = 0;
    std::vector<Point> shape{};
    std::optional<BoxShape> box{};
};

/// A body of a display object. Made by `Physics::addBody`; inert (every call does nothing) once
/// removed, once its object is removed, or once the world is gone.
class Body : public std::enable_shared_from_this<Body> {
public:
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    bool isValid() const { return body_ != nullptr; }
    std::shared_ptr<DisplayObject> object() const { return object_.lock(); }

    BodyType type() const;
    /// Inside a pre-collision listener the change is queued and done right after the step.
    void setType(BodyType t);

    /// Content units per second.
    Point linearVelocity() const;
    void setLinearVelocity(double vx, double vy);
    /// Degrees per second.
    double angularVelocity() const;
    void setAngularVelocity(double degPerSec);

    /// Force (newtons) at a point given in world coordinates (the object's parent coordinates).
    void applyForce(double fx, double fy, double px, double py);
    void applyForceToCenter(double fx, double fy);
    /// Impulse (N s) at a world point.
    void applyLinearImpulse(double ix, double iy, double px, double py);
    void applyTorque(double torque);
    void applyAngularImpulse(double impulse);
    /// Kilograms.
    double mass() const;

    double gravityScale() const;
    void setGravityScale(double s);
    double linearDamping() const;
    void setLinearDamping(double d);
    double angularDamping() const;
    void setAngularDamping(double d);
    bool isFixedRotation() const;
    void setFixedRotation(bool on);
    bool isBullet() const;
    void setBullet(bool on);
    bool isSleepingAllowed() const;
    void setSleepingAllowed(bool on);
    bool isAwake() const;
    void setAwake(bool on);
    /// An inactive body takes no part in the simulation and keeps its place.
    bool isActive() const;
    void setActive(bool on);

    /// Removes the body and its joints; the object stays. Queued when called inside a step.
    void remove();

private:
    friend class Physics;
    Body() = default;

    Physics* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::weak_ptr<DisplayObject> object_;
    double lastX_ = 0, lastY_ = 0, lastRotation_ = 0;  // what the world last wrote to the object
    // Whether the object listens to "preCollision" / "postCollision", as of the step's start: those
    // callbacks run for every touching contact on every step, so they check this first.
    bool wantsPre_ = false, wantsPost_ = false;
};

/// A joint between bodies. Inert once removed or once one of its bodies is removed.
class Joint : public std::enable_shared_from_this<Joint> {
public:
    Joint(const Joint&) = delete;
    Joint& operator=(const Joint&) = delete;

    bool isValid() const { return joint_ != nullptr; }

    /// Pivot joints: rotation limits in degrees, relative to the angle at creation.
    void setRotationLimits(double lowerDeg, double upperDeg);
    void setLimitEnabled(bool on);
    /// Pivot joints: the current relative angle in degrees.
    double jointAngle() const;

    /// Rope joints: the longest the rope lets the anchors be apart (content units).
    double maxLength() const;
    void setMaxLength(double len);

    /// Touch joints: where the body is pulled to (world coordinates).
    void setTarget(double x, double y);

    /// Removes the joint; queued when called inside a step.
    void remove();

private:
    friend class Physics;
    Joint() = default;

    Physics* world_ = nullptr;
    b2Joint* joint_ = nullptr;
};

struct TouchJointOptions {
    double frequency = 5;       ///< Hz
    double dampingRatio = 0.7;  ///< 0 = no damping, 1 = critical
    double maxForce = -1;       ///< newtons; negative: 1000 x the body's mass
};

/// A fixture outline for debug drawing, in world coordinates (the bodies' parent coordinates).
struct DebugOutline {
    BodyType type = BodyType::Static;
    bool isSensor = false;
    bool isAwake = true;
    double radius = 0;            ///< circles: radius, with `centre`
    Point centre;                 ///< circles
    std::vector<Point> vertices;  ///< polygons, in order
};

/// What `Physics::start` sets; each field not given takes its default.
struct PhysicsSettings {
    double gravityX = 0, gravityY = 9.8;  ///< m/s^2, y down
    int velocityIterations = 8;
    int positionIterations = 3;
    bool continuous = true;
    bool allowSleeping = true;
    bool debugDraw = false;
};

/// The physics world. One per run; the engine bundle owns it. Steps once per frame, a fixed 1/60 s,
/// in the Physics phase, while started and not paused.
///
/// Contact events go to the bodies' objects, each with `other` set to the other object and x/y the
/// contact point in the receiving object's local coordinates:
/// - "preCollision", during the step, before a touching contact is solved; `disableContact` turns it
///   off for this step;
/// - "collision" with phase "began" or "ended" (also for contacts turned off, and for sensors);
/// - "postCollision" with data {"force": normal impulse} after a contact was solved.
/// "collision" and "postCollision" are delivered right after the step, so their listeners may change
/// the world freely. Inside "preCollision" the world is locked: removing bodies or joints, changing
/// types, activity or fixed rotation is queued and done right after the step.
class Physics {
public:
    using Settings = PhysicsSettings;

    /// Hooks the step into `runtime`'s Physics phase; must not outlive the runtime.
    explicit Physics(Runtime& runtime);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    /// Starts (or restarts) stepping with `s`; every setting not given takes its default, so a game
    /// plays the same whatever ran before. Bodies already in the world stay.
    void start(const Settings& s = {});
    void pause();
    void resume();
    bool isStarted() const { return started_; }
    bool isPaused() const { return paused_; }

    void setGravity(double gx, double gy);
    Point gravity() const;
    void setVelocityIterations(int n);
    void setPositionIterations(int n);
    void setContinuous(bool on);
    const Settings& settings() const { return settings_; }

    /// Debug drawing of fixture outlines: the flag and the outlines to draw.
    void setDebugDraw(bool on) { settings_.debugDraw = on; }
    bool debugDraw() const { return settings_.debugDraw; }
    std::vector<DebugOutline> debugOutlines() const;
    /// Draws the outlines over what is drawn (call after the display tree, while the flag is on):
    /// static green, dynamic orange, kinematic blue, sensors faint, sleeping bodies grey.
    void drawDebug(Renderer& r) const;

    /// Gives `object` a body (replacing one it had) with `fixtures`; no fixtures: one shaped by the
    /// object's bounds. A fixture with a bad shape is left out with a console line; null when no
    /// fixture remains or when called inside a pre-collision listener.
    std::shared_ptr<Body> addBody(const std::shared_ptr<DisplayObject>& object, BodyType type,
                                  std::vector<FixtureDef> fixtures = {});
    /// The body of `object`, or null.
    std::shared_ptr<Body> bodyOf(const DisplayObject& object) const;
    /// Removes the body of `object` (queued inside a step); false when it had none.
    bool removeBody(const DisplayObject& object);
    std::size_t bodyCount() const { return bodies_.size(); }

    /// Pivot (revolute) joint turning about a world point.
    std::shared_ptr<Joint> newPivotJoint(Body& a, Body& b, double anchorX, double anchorY);
    /// Weld joint holding two bodies together at a world point.
    std::shared_ptr<Joint> newWeldJoint(Body& a, Body& b, double anchorX, double anchorY);
    /// Rope joint: anchors given as offsets from each object's position, in its local coordinates;
    /// the anchors may come closer but never farther than `maxLength` (default: their distance now).
    std::shared_ptr<Joint> newRopeJoint(Body& a, Body& b, double offsetAx, double offsetAy, double offsetBx,
                                        double offsetBy, std::optional<double> maxLength = std::nullopt);
    /// Touch joint pulling `body` by the world point (x, y) towards a movable target (at first that point).
    std::shared_ptr<Joint> newTouchJoint(Body& body, double x, double y, const TouchJointOptions& o = {});

    /// Inside a "preCollision" listener: turns off, for this step, the contact the event reports.
    void disableContact(const Event& preCollision);

    /// Runs one step now (the frame hook calls this); exposed for benchmarks.
    void step();

private:
    friend class Body;
    friend class Joint;
    class Listener;
    struct Pending;

    bool locked() const;
    /// Runs `fn` now, or right after the step when the world is locked.
    void whenUnlocked(std::function<void()> fn);
    void destroyBody(const std::shared_ptr<Body>& b);
    void destroyJoint(Joint& j);
    std::shared_ptr<Joint> adoptJoint(b2Joint* j);
    b2Body* ground();
    void syncIn();
    void syncOut();
    void flushPending();
    void dispatchContacts();

    Runtime& runtime_;
    Settings settings_;
    bool started_ = false, paused_ = false, inStep_ = false;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    b2Body* ground_ = nullptr;
    std::vector<std::shared_ptr<Body>> bodies_;
    std::vector<std::shared_ptr<Joint>> joints_;
    std::vector<std::function<void()>> pending_;
    std::unique_ptr<Pending> contacts_;  // contact events gathered during the step
    b2Contact* preSolving_ = nullptr;    // the contact a running "preCollision" dispatch reports
    std::uint64_t preSolveId_ = 0;
    Handle hook_;
};

}  // namespace engine
