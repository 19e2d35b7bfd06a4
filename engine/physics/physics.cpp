/*
 * Couples a Box2D world to the display tree and hands out Body and Joint handles. On each frame
 * step copies poses changed by game code into the bodies, advances the world, runs work that had
 * to wait for it to unlock, copies moving bodies back to their objects and then delivers the
 * gathered contact events. Pre-collision events are the exception: they go out in the middle of
 * the solve, while the world is locked. Callers use content units and degrees, Box2D metres and
 * radians, so values are converted at this border. A handle whose Box2D pointer is null has become
 * inert.
 */
#include "engine/physics/physics.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "engine/core/console.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/renderer.hpp"
#include "engine/runtime.hpp"

namespace engine {

namespace {

// A frame advances the world by this much whatever its real duration, so a slow frame slows the
// simulation rather than enlarging the step.
constexpr double kStep = 1.0 / 60.0;
constexpr double kDegPerRad = 180.0 / M_PI;
// Box2D welds polygon vertices closer than half its linear slop; we count distinct ones the same way.
constexpr double kWeldUnits = 0.5 * 0.005 * kUnitsPerMetre;
// Box2D's centroid needs a positive area; refuse slivers well before its float epsilon.
constexpr double kMinAreaUnits2 = 1e-6 * kUnitsPerMetre * kUnitsPerMetre;

// Box2D asserts on a position or velocity that is not finite, and a huge one becomes infinite in
// its floats a step later: such a value is refused here, whoever passes it, with a console line,
// and the call does nothing.
constexpr double kMaxPosition = 1e6;   // content units: thousands of screens from the origin
constexpr double kMaxMagnitude = 1e9;  // velocities, forces, impulses, torques

// Stops at the first bad value, so one check logs at most one line. The limit itself is accepted;
// infinities fail like any value beyond it.
bool sane(const char* call, std::initializer_list<double> values, double limit) {
    for (const double v : values) {
        if (std::abs(v) <= limit) continue;  // false for NaN too
        console("physics",
                formatText("%s refused: %g is not a finite number within +-%g; the call is ignored", call, v,
                           limit));
        return false;
    }
    return true;
}

float toM(double units) {
    return static_cast<float>(units / kUnitsPerMetre);
}
double toUnits(float m) {
    return static_cast<double>(m) * kUnitsPerMetre;
}
b2Vec2 toM(double x, double y) {
    return b2Vec2(toM(x), toM(y));
}
b2Vec2 toM(Point p) {
    return toM(p.x, p.y);
}
Point toUnits(const b2Vec2& v) {
    return {toUnits(v.x), toUnits(v.y)};
}

b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
    }
    return b2_staticBody;
}

BodyType fromB2(b2BodyType t) {
    switch (t) {
        case b2_staticBody:
            return BodyType::Static;
        case b2_kinematicBody:
            return BodyType::Kinematic;
        case b2_dynamicBody:
            return BodyType::Dynamic;
    }
    return BodyType::Static;
}

double cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// The convex hull of `pts` (monotone chain, collinear points dropped), or an error text.
std::vector<Point> polygonHull(const std::vector<Point>& in, const char** error) {
    std::vector<Point> pts;
    for (const Point& p : in) {
        // Compares with the points already kept, so the first of a cluster survives. Left in, near
        // duplicates would be welded by Box2D itself, which could then end up with too few
        // vertices.
        const bool dup = std::any_of(pts.begin(), pts.end(), [&](const Point& q) {
            return std::hypot(p.x - q.x, p.y - q.y) < kWeldUnits;
        });
        if (!dup) pts.push_back(p);
    }
    if (pts.size() < 3) {
        *error = "polygon refused: fewer than 3 distinct vertices";
        return {};
    }
    // Counted after merging duplicates but before building the hull, so nine distinct points are
    // refused even if some lie inside. The limit also guarantees that the hull fits the fixed
    // array in addBody.
    if (pts.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) {
        *error = "polygon refused: more than 8 vertices";
        return {};
    }
    std::sort(pts.begin(), pts.end(),
              [](const Point& a, const Point& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    // Both chains are built in this one array, k being the number of points in use. Twice the
    // input size is enough, as each chain pushes a point at most once.
    std::vector<Point> hull(2 * pts.size());
    std::size_t k = 0;
    // First chain, by ascending x. The square (0, 0), (0, 10), (10, 0), (10, 10) pushes (0, 10),
    // drops it again when (10, 0) turns the wrong way, and ends with (0, 0), (10, 0), (10, 10).
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Second chain, walking back from the last point. The bound t stops it from popping points of
    // the first chain. In the square above it adds (0, 10) and then (0, 0) again.
    for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The second chain ends on the starting point, so the final entry is a repeat and is cut off:
    // the square's five entries become four.
    hull.resize(k > 0 ? k - 1 : 0);
    // The shoelace sum gives twice the area (200 for a square of side 10), hence the factor 0.5 in
    // the test. Points on one line leave fewer than 3 hull points and are refused there too.
    double area = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const Point& a = hull[i];
        const Point& b = hull[(i + 1) % hull.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (hull.size() < 3 || std::abs(area) * 0.5 < kMinAreaUnits2) {
        *error = "polygon refused: it has no area";
        return {};
    }
    return hull;
}

/// The object's box in its own unscaled-but-sized frame: local box times its scale. Groups use
/// their children's bounds.
Rect boundsOf(const DisplayObject& o) {
    Rect r = o.localBox();
    // A group without a size of its own takes its children's content bounds, brought back into its
    // local frame. All four corners are needed because under rotation any of them can become an
    // extreme.
    if (o.isGroup() && r.width() <= 0 && r.height() <= 0) {
        const Rect c = o.contentBounds();
        const Affine inv = o.contentTransform().inverse();
        const Point pts[4] = {inv.apply(c.xMin, c.yMin), inv.apply(c.xMax, c.yMin), inv.apply(c.xMin, c.yMax),
                              inv.apply(c.xMax, c.yMax)};
        r = {pts[0].x, pts[0].y, pts[0].x, pts[0].y};
        for (const Point& p : pts) {
            r.xMin = std::min(r.xMin, p.x);
            r.yMin = std::min(r.yMin, p.y);
            r.xMax = std::max(r.xMax, p.x);
            r.yMax = std::max(r.yMax, p.y);
        }
    }
    // A body carries position and rotation but no scale, so scale has to go into the fixture's
    // size. The absolute value keeps min below max for mirrored objects: -10..10 at xScale -2
    // becomes -20..20.
    const double sx = std::abs(o.xScale), sy = std::abs(o.yScale);
    return {r.xMin * sx, r.yMin * sy, r.xMax * sx, r.yMax * sy};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Contact events gathered during a step and delivered after it.

struct Physics::Pending {
    struct Note {
        // Weak, so a waiting note does not keep a removed object alive; dispatchContacts skips
        // notes whose receiver is gone.
        std::weak_ptr<DisplayObject> self, other;
        // Just the pointer is stored, so the name must outlive the note; the event name constants
        // do.
        const char* name;
        Phase phase = Phase::none;
        Point at;  // in self's local coordinates
        double force = 0;
    };
    std::vector<Note> notes;
    bool dispatching = false;
};

namespace {

// addBody stores the Body's address in the user data. The result is null for a body without one,
// such as the ground body, and callers must check for that.
Body* bodyOfFixture(b2Fixture* f) {
    return reinterpret_cast<Body*>(f->GetBody()->GetUserData().pointer);
}

/// A world point in the local coordinates of the object whose body is `b` (body pose, object scale).
Point toLocal(const b2Body* b, const DisplayObject& o, Point world) {
    // The pose comes from the body and not from the object, because during a step the object still
    // holds the pose from before it; syncOut updates it later.
    const Point pos = toUnits(b->GetPosition());
    return Affine::trs(pos.x, pos.y, b->GetAngle() * kDegPerRad, o.xScale, o.yScale)
        .inverse()
        .apply(world.x, world.y);
}

/// The contact point: the manifold's mean point, or else (sensors, parted bodies) `fallback`.
Point contactPoint(b2Contact* c, Point fallback) {
    const int n = c->GetManifold()->pointCount;
    // Testing the count first also avoids dividing by zero below.
    if (n <= 0) return fallback;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    b2Vec2 sum(0, 0);
    for (int i = 0; i < n; ++i) sum += wm.points[i];
    return toUnits(b2Vec2(sum.x / n, sum.y / n));
}

}  // namespace

// Box2D's callbacks. Begin, end and post-solve are merely noted, since game code must not change
// the world in the middle of a step; pre-solve has to call its listeners at once, because their
// answer decides whether this contact is solved.
class Physics::Listener : public b2ContactListener, public b2DestructionListener {
public:
    explicit Listener(Physics& p) : physics_(p) {}

    void BeginContact(b2Contact* c) override { note(c, kCollisionEvent, Phase::began, 0); }
    void EndContact(b2Contact* c) override { note(c, kCollisionEvent, Phase::ended, 0); }

    void PreSolve(b2Contact* c, const b2Manifold*) override {
        Body* a = bodyOfFixture(c->GetFixtureA());
        Body* b = bodyOfFixture(c->GetFixtureB());
        // The flags are cached by syncIn, which makes the common case, nobody listening, cheap;
        // this runs for touching contacts on each step. A listener added after syncIn is therefore
        // noticed on the next frame.
        if (!a || !b || !(a->wantsPre_ || b->wantsPre_)) return;
        auto oa = a->object(), ob = b->object();
        if (!oa || !ob) return;
        // Both objects get the event, each with the other as `other` and the point in its own
        // coordinates.
        for (int side = 0; side < 2; ++side) {
            Body* self = side == 0 ? a : b;
            const auto& so = side == 0 ? oa : ob;
            const auto& other = side == 0 ? ob : oa;
            if (!self->body_ || !so->hasEventListener(kPreCollisionEvent)) continue;
            Event e;
            e.name = kPreCollisionEvent;
            e.time = physics_.runtime_.now();
            e.other = other;
            const Point at = toLocal(self->body_, *so, contactPoint(c, {other->x, other->y}));
            e.x = at.x;
            e.y = at.y;
            // The id ties the event to this very dispatch. disableContact compares it with the
            // latest one, so an event kept from an earlier contact cannot switch off a different
            // one.
            e.data = {{"contact", ++physics_.preSolveId_}};
            // Set just around the dispatch: Box2D may free or reuse the contact later, so
            // disableContact must find null outside it.
            physics_.preSolving_ = c;
            so->dispatchEvent(std::move(e));
            physics_.preSolving_ = nullptr;
        }
    }

    void PostSolve(b2Contact* c, const b2ContactImpulse* impulse) override {
        Body* a = bodyOfFixture(c->GetFixtureA());
        Body* b = bodyOfFixture(c->GetFixtureB());
        if (!a || !b || !(a->wantsPost_ || b->wantsPost_)) return;
        double force = 0;
        // Adds up the normal impulses of the contact points: two points with 0.3 and 0.5 report a
        // force of 0.8.
        for (int i = 0; i < impulse->count; ++i) force += impulse->normalImpulses[i];
        note(c, kPostCollisionEvent, Phase::none, force);
    }

    // Box2D calls this for joints it destroys along with a body, not for an explicit DestroyJoint.
    // The handle is nulled here so that it never points to a freed joint; destroyBody then drops
    // it from joints_.
    void SayGoodbye(b2Joint* j) override {
        if (auto* w = reinterpret_cast<Joint*>(j->GetUserData().pointer)) w->joint_ = nullptr;
    }
    // Pure virtual in Box2D, so it must exist; no fixture pointers are kept that would need
    // clearing.
    void SayGoodbye(b2Fixture*) override {}

private:
    void note(b2Contact* c, const char* name, Phase phase, double force) {
        Body* a = bodyOfFixture(c->GetFixtureA());
        Body* b = bodyOfFixture(c->GetFixtureB());
        // Both bodies must still have their Box2D pointer. That is why destroyBody nulls it after
        // DestroyBody, which reports the ended contacts through here.
        if (!a || !b || !a->body_ || !b->body_) return;
        auto oa = a->object(), ob = b->object();
        if (!oa || !ob) return;
        const bool wantA = oa->hasEventListener(name), wantB = ob->hasEventListener(name);
        if (!wantA && !wantB) return;
        auto& notes = physics_.contacts_->notes;
        if (wantA) {
            // The point is worked out now, since the manifold and the poses will have changed by
            // the time the note is delivered.
            const Point at = toLocal(a->body_, *oa, contactPoint(c, {ob->x, ob->y}));
            notes.push_back({oa, ob, name, phase, at, force});
        }
        if (wantB) {
            const Point at = toLocal(b->body_, *ob, contactPoint(c, {oa->x, oa->y}));
            notes.push_back({ob, oa, name, phase, at, force});
        }
    }

    Physics& physics_;
};

// ---------------------------------------------------------------------------------------------

Physics::Physics(Runtime& runtime)
    : runtime_(runtime),
      world_(std::make_unique<b2World>(b2Vec2(0, 9.8f))),
      listener_(std::make_unique<Listener>(*this)),
      contacts_(std::make_unique<Pending>()) {
    world_->SetContactListener(listener_.get());
    world_->SetDestructionListener(listener_.get());
    world_->SetContinuousPhysics(settings_.continuous);
    world_->SetAllowSleeping(settings_.allowSleeping);
    hook_ = runtime_.hook(FramePhase::Physics, [this] { step(); });
}

Physics::~Physics() {
    // The hook and the world both hold pointers to this object or its listener, so they are
    // detached before anything is torn down.
    hook_.cancel();
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    // Game code may hold handles longer than the world lives. With null pointers their methods
    // return defaults or do nothing instead of reaching freed memory.
    for (auto& b : bodies_) {
        b->body_ = nullptr;
        b->world_ = nullptr;
    }
    for (auto& j : joints_) {
        j->joint_ = nullptr;
        j->world_ = nullptr;
    }
}

// Can be called again while running: it replaces the settings, lifts a pause and leaves existing
// bodies and joints alone.
void Physics::start(const Settings& s) {
    settings_ = s;
    started_ = true;
    paused_ = false;
    world_->SetGravity(b2Vec2(static_cast<float>(s.gravityX), static_cast<float>(s.gravityY)));
    world_->SetContinuousPhysics(s.continuous);
    world_->SetAllowSleeping(s.allowSleeping);
}

void Physics::pause() {
    paused_ = true;
}
void Physics::resume() {
    paused_ = false;
}

void Physics::setGravity(double gx, double gy) {
    settings_.gravityX = gx;
    settings_.gravityY = gy;
    if (!sane("setGravity", {gx, gy}, kMaxMagnitude)) return;
    world_->SetGravity(b2Vec2(static_cast<float>(gx), static_cast<float>(gy)));
}

Point Physics::gravity() const {
    return {settings_.gravityX, settings_.gravityY};
}
void Physics::setVelocityIterations(int n) {
    settings_.velocityIterations = std::max(1, n);
}
void Physics::setPositionIterations(int n) {
    settings_.positionIterations = std::max(1, n);
}

void Physics::setContinuous(bool on) {
    settings_.continuous = on;
    world_->SetContinuousPhysics(on);
}

bool Physics::locked() const {
    return world_->IsLocked();
}

// Box2D forbids creating, destroying or retyping bodies while it is stepping. Work asked for then
// waits for flushPending later in the same step; at other times it runs before this returns.
void Physics::whenUnlocked(std::function<void()> fn) {
    if (locked())
        pending_.push_back(std::move(fn));
    else
        fn();
}

// The order matters. Poses go in before the solve so it sees tweened objects, waiting work runs
// before syncOut so that removed bodies have left the list, and contact listeners run last, when
// objects show their new poses. While paused or not started, syncIn still runs and bodies keep
// following their objects.
void Physics::step() {
    inStep_ = true;
    syncIn();
    if (started_ && !paused_) {
        world_->Step(static_cast<float>(kStep), settings_.velocityIterations, settings_.positionIterations);
        flushPending();
        syncOut();
    }
    // Cleared before dispatching, so that a body destroyed by a listener takes the normal path
    // through destroyBody.
    inStep_ = false;
    dispatchContacts();
    std::erase_if(joints_, [](const auto& j) { return !j->joint_; });
}

void Physics::syncIn() {
    static const std::uint64_t kPreBit = DisplayObject::listenerBit("preCollision");
    static const std::uint64_t kPostBit = DisplayObject::listenerBit("postCollision");
    // Collected first, because destroyBody erases from the list being walked.
    std::vector<std::shared_ptr<Body>> gone;
    for (auto& b : bodies_) {
        auto o = b->object_.lock();
        if (!o || o->isRemoved()) {
            gone.push_back(b);
            continue;
        }
        // A coarse test by bit; the contact callbacks still ask hasEventListener for the exact
        // answer.
        b->wantsPre_ = o->mayListenTo(kPreBit);
        b->wantsPost_ = o->mayListenTo(kPostBit);
        if (o->x != b->lastX_ || o->y != b->lastY_ || o->rotation != b->lastRotation_) {
            // Moved by a tween or by game code: the body follows, unless to nowhere (a moving body
            // then puts its object back at the next step).
            b->lastX_ = o->x;
            b->lastY_ = o->y;
            b->lastRotation_ = o->rotation;
            if (!sane("moving a body", {o->x, o->y}, kMaxPosition) ||
                !sane("moving a body", {o->rotation}, kMaxMagnitude))
                continue;
            b->body_->SetTransform(toM(o->x, o->y), static_cast<float>(o->rotation / kDegPerRad));
            // A sleeping body would hang where it was put, as Box2D does not simulate it; static
            // bodies never need waking.
            if (b->body_->GetType() != b2_staticBody) b->body_->SetAwake(true);
        }
    }
    for (auto& b : gone) destroyBody(b);
}

void Physics::syncOut() {
    for (auto& b : bodies_) {
        if (b->body_->GetType() == b2_staticBody) continue;
        auto o = b->object_.lock();
        if (!o) continue;
        const Point p = toUnits(b->body_->GetPosition());
        // The same value is written to the object and to the last-seen pose, so syncIn does not
        // take the simulation's own movement for a change by game code and reset the transform.
        o->x = b->lastX_ = p.x;
        o->y = b->lastY_ = p.y;
        o->rotation = b->lastRotation_ = b->body_->GetAngle() * kDegPerRad;
    }
}

void Physics::flushPending() {
    // Work queued inside the step may queue more only while locked, which it no longer is.
    auto work = std::move(pending_);
    pending_.clear();
    for (auto& fn : work) fn();
}

void Physics::dispatchContacts() {
    auto& c = *contacts_;
    // A listener that removes a body gets here again through destroyBody. Returning leaves the new
    // notes to the outer loop, which keeps the order and avoids nested delivery.
    if (c.dispatching) return;
    c.dispatching = true;
    // Listeners may remove bodies, which reports more "ended" contacts: those are delivered too.
    for (std::size_t i = 0; i < c.notes.size(); ++i) {
        // A copy and an index, not a reference and an iterator: a listener can append notes and
        // make the vector reallocate.
        const Pending::Note n = c.notes[i];
        auto self = n.self.lock();
        if (!self || self->isRemoved()) continue;
        Event e;
        e.name = n.name;
        e.phase = n.phase;
        e.time = runtime_.now();
        e.other = n.other;
        e.x = n.at.x;
        e.y = n.at.y;
        if (std::string_view(n.name) == kPostCollisionEvent) e.data = {{"force", n.force}};
        self->dispatchEvent(std::move(e));
    }
    c.notes.clear();
    c.dispatching = false;
}

std::shared_ptr<Body> Physics::addBody(const std::shared_ptr<DisplayObject>& object, BodyType type,
                                       std::vector<FixtureDef> fixtures) {
    if (!object) return nullptr;
    if (locked()) {
        console("physics", "a body cannot be added inside a pre-collision listener");
        return nullptr;
    }
    if (!sane("addBody", {object->x, object->y}, kMaxPosition) ||
        !sane("addBody", {object->rotation}, kMaxMagnitude))
        return nullptr;
    // An object has at most one body. A refused pose above leaves the old one in place; from here
    // on it is gone, whatever becomes of the new fixtures. Its ended contacts may be delivered
    // here, before the new body exists.
    if (auto old = bodyOf(*object)) destroyBody(old);

    auto body = std::shared_ptr<Body>(new Body());
    body->world_ = this;
    body->object_ = object;
    body->lastX_ = object->x;
    body->lastY_ = object->y;
    body->lastRotation_ = object->rotation;

    b2BodyDef def;
    def.type = toB2(type);
    def.position = toM(object->x, object->y);
    def.angle = static_cast<float>(object->rotation / kDegPerRad);
    // A raw address, valid because bodies_ shares ownership of the Body for as long as the Box2D
    // body exists.
    def.userData.pointer = reinterpret_cast<uintptr_t>(body.get());
    b2Body* b = world_->CreateBody(&def);

    const Rect bounds = boundsOf(*object);
    // Shapes are placed around the middle of the object's bounds, not its origin. With bounds
    // 0..40 by 0..20 the centre is (20, 10), and a polygon vertex (-5, 5) ends up at (15, 15).
    const Point centre{(bounds.xMin + bounds.xMax) / 2, (bounds.yMin + bounds.yMax) / 2};
    // With no fixtures given, one default definition lets the loop below build something; unless
    // it sets a radius, shape or box, it takes the object's bounds.
    if (fixtures.empty()) fixtures.emplace_back();

    int made = 0;
    for (const FixtureDef& f : fixtures) {
        b2CircleShape circle;
        b2PolygonShape poly;
        b2Shape* shape = nullptr;
        // The first form present wins: radius, then polygon, then box, then the object's own
        // bounds.
        if (f.radius > 0) {
            circle.m_p = toM(centre);
            circle.m_radius = toM(f.radius);
            shape = &circle;
        } else if (!f.shape.empty()) {
            const char* error = nullptr;
            std::vector<Point> hull = polygonHull(f.shape, &error);
            // A bad fixture is skipped, not fatal; the body is kept as long as one of the others
            // can be made.
            if (hull.empty()) {
                console("physics", error);
                continue;
            }
            b2Vec2 v[b2_maxPolygonVertices];
            for (std::size_t i = 0; i < hull.size(); ++i)
                v[i] = toM(centre.x + hull[i].x, centre.y + hull[i].y);
            poly.Set(v, static_cast<int32>(hull.size()));
            shape = &poly;
        } else {
            BoxShape box;
            if (f.box) {
                box = *f.box;
            } else {
                box.halfWidth = bounds.width() / 2;
                box.halfHeight = bounds.height() / 2;
            }
            // Written as a negated comparison so that NaN sizes are refused as well. Box2D takes
            // half extents, hence the doubling before comparing with a full width.
            if (!(box.halfWidth * 2 > kWeldUnits && box.halfHeight * 2 > kWeldUnits)) {
                console("physics",
                        f.box ? "box refused: it has no area" : "body refused: the object has no size");
                continue;
            }
            poly.SetAsBox(toM(box.halfWidth), toM(box.halfHeight), toM(centre.x + box.x, centre.y + box.y),
                          static_cast<float>(box.angle / kDegPerRad));
            shape = &poly;
        }
        b2FixtureDef fd;
        fd.shape = shape;
        fd.density = static_cast<float>(f.density);
        fd.friction = static_cast<float>(f.friction);
        fd.restitution = static_cast<float>(f.bounce);
        fd.isSensor = f.isSensor;
        fd.filter.categoryBits = f.filter.categoryBits;
        fd.filter.maskBits = f.filter.maskBits;
        fd.filter.groupIndex = f.filter.groupIndex;
        // Box2D clones the shape, so the local circle and polygon may go out of scope after this.
        b->CreateFixture(&fd);
        ++made;
    }
    // Without fixtures the body could neither touch anything nor have a shape-based mass, so it is
    // taken back before any handle is given out.
    if (made == 0) {
        world_->DestroyBody(b);
        console("physics", "body refused: none of its fixtures has a valid shape");
        return nullptr;
    }
    // Set before the body joins the list, because the loops over bodies_ use this pointer without
    // testing it.
    body->body_ = b;
    bodies_.push_back(body);
    return body;
}

// A linear search. An expired object locks to null, which cannot equal the address of a live one,
// so leftover bodies do not match.
std::shared_ptr<Body> Physics::bodyOf(const DisplayObject& object) const {
    for (const auto& b : bodies_)
        if (b->object_.lock().get() == &object) return b;
    return nullptr;
}

bool Physics::removeBody(const DisplayObject& object) {
    auto b = bodyOf(object);
    if (!b) return false;
    // Goes through Body::remove, so inside a pre-collision listener the true result means the
    // removal is queued, not done.
    b->remove();
    return true;
}

// Takes the body out of the world and the list; the handle stays usable but inert. The argument
// must be the caller's own pointer, not an element of bodies_, since the erase below shifts the
// elements it compares with.
void Physics::destroyBody(const std::shared_ptr<Body>& b) {
    if (!b->body_) return;
    b2Body* raw = b->body_;
    world_->DestroyBody(raw);  // reports "ended" for its contacts and says goodbye to its joints
    b->body_ = nullptr;
    std::erase(bodies_, b);
    // SayGoodbye has just nulled the joints that hung on this body; the list lets go of them here.
    std::erase_if(joints_, [](const auto& j) { return !j->joint_; });
    // Inside a step the notes wait for the step's own delivery at its end; otherwise the ended
    // events go out now.
    if (!inStep_) dispatchContacts();
}

void Physics::destroyJoint(Joint& j) {
    if (!j.joint_) return;
    world_->DestroyJoint(j.joint_);
    // An explicit DestroyJoint does not trigger SayGoodbye, so the pointer is nulled by hand. The
    // caller must hold a reference to the joint, as the erase may drop the list's.
    j.joint_ = nullptr;
    std::erase_if(joints_, [](const auto& x) { return !x->joint_; });
}

std::shared_ptr<Joint> Physics::adoptJoint(b2Joint* raw) {
    auto j = std::shared_ptr<Joint>(new Joint());
    j->world_ = this;
    j->joint_ = raw;
    // The way back from the Box2D joint to its handle, which SayGoodbye needs.
    raw->GetUserData().pointer = reinterpret_cast<uintptr_t>(j.get());
    joints_.push_back(j);
    return j;
}

// A static body without fixtures or user data, made on first use as the fixed end of touch joints.
// It is not in bodies_, so syncing and debug drawing pass it by.
b2Body* Physics::ground() {
    if (!ground_) {
        b2BodyDef def;
        ground_ = world_->CreateBody(&def);
    }
    return ground_;
}

namespace {
// Shared checks for joints between two bodies. Unlike a removal, a creation cannot be postponed,
// because the caller expects the joint as the return value.
bool jointable(Body& a, Body& b, bool locked) {
    if (locked) {
        console("physics", "a joint cannot be made inside a pre-collision listener");
        return false;
    }
    if (!a.isValid() || !b.isValid() || &a == &b) {
        console("physics", "joint refused: it needs two different bodies");
        return false;
    }
    return true;
}
}  // namespace

std::shared_ptr<Joint> Physics::newPivotJoint(Body& a, Body& b, double anchorX, double anchorY) {
    if (!jointable(a, b, locked())) return nullptr;
    b2RevoluteJointDef def;
    // Initialize takes a world point and stores it relative to both bodies, with their present
    // relative angle as zero; jointAngle and the rotation limits count from there.
    def.Initialize(a.body_, b.body_, toM(anchorX, anchorY));
    return adoptJoint(world_->CreateJoint(&def));
}

std::shared_ptr<Joint> Physics::newWeldJoint(Body& a, Body& b, double anchorX, double anchorY) {
    if (!jointable(a, b, locked())) return nullptr;
    b2WeldJointDef def;
    def.Initialize(a.body_, b.body_, toM(anchorX, anchorY));
    return adoptJoint(world_->CreateJoint(&def));
}

std::shared_ptr<Joint> Physics::newRopeJoint(Body& a, Body& b, double offsetAx, double offsetAy,
                                             double offsetBx, double offsetBy,
                                             std::optional<double> maxLength) {
    if (!jointable(a, b, locked())) return nullptr;
    b2DistanceJointDef def;
    def.bodyA = a.body_;
    def.bodyB = b.body_;
    def.localAnchorA = toM(offsetAx, offsetAy);
    def.localAnchorB = toM(offsetBx, offsetBy);
    // The anchors are local to each body, so their present distance is measured in world space. It
    // becomes the rope's length when none is given.
    const b2Vec2 d = b.body_->GetWorldPoint(def.localAnchorB) - a.body_->GetWorldPoint(def.localAnchorA);
    // The slop is the smallest length used, so anchors that coincide do not make a joint of zero
    // length.
    const float len =
        maxLength ? std::max(toM(*maxLength), b2_linearSlop) : std::max(d.Length(), b2_linearSlop);
    def.minLength = 0;
    def.maxLength = len;
    // A rope longer than the present gap starts slack: a gap of 2 m with a maximum of 3 m gives a
    // length of 2 m.
    def.length = std::min(d.Length(), len);
    def.stiffness = 0;  // no spring: slack below maxLength, taut at it
    def.damping = 0;
    // Box2D by default stops joined bodies from colliding with each other; bodies on a rope still
    // should.
    def.collideConnected = true;
    return adoptJoint(world_->CreateJoint(&def));
}

std::shared_ptr<Joint> Physics::newTouchJoint(Body& body, double x, double y, const TouchJointOptions& o) {
    if (locked()) {
        console("physics", "a joint cannot be made inside a pre-collision listener");
        return nullptr;
    }
    if (!body.isValid() || !sane("newTouchJoint", {x, y}, kMaxPosition)) return nullptr;
    b2MouseJointDef def;
    // A mouse joint pulls just its second body but requires a first one. The point of the body
    // under the target at creation is the point that gets dragged.
    def.bodyA = ground();
    def.bodyB = body.body_;
    def.target = toM(x, y);
    // A negative option means a limit in proportion to mass: a body of mass 2 gets 2000.
    def.maxForce = static_cast<float>(o.maxForce >= 0 ? o.maxForce : 1000.0 * body.body_->GetMass());
    // Turns frequency and damping ratio into the stiffness and damping this joint wants, using the
    // bodies' masses, so both bodies must be set first.
    b2LinearStiffness(def.stiffness, def.damping, static_cast<float>(o.frequency),
                      static_cast<float>(o.dampingRatio), def.bodyA, def.bodyB);
    body.body_->SetAwake(true);
    return adoptJoint(world_->CreateJoint(&def));
}

void Physics::disableContact(const Event& e) {
    if (!preSolving_ || !e.data.is_object()) return;
    auto it = e.data.find("contact");
    // The event must carry the id of the dispatch now running; stale events, and data without an
    // unsigned id, are ignored.
    if (it == e.data.end() || !it->is_number_unsigned() || it->get<std::uint64_t>() != preSolveId_) return;
    // Box2D enables the contact again at its next update, so a listener that wants to keep it off
    // must ask on each step.
    preSolving_->SetEnabled(false);
}

// Gives shapes in the coordinates of the physics world, without the parents' transforms that
// drawDebug adds. A circle is reported by centre and radius with no vertices, a polygon by its
// vertices.
std::vector<DebugOutline> Physics::debugOutlines() const {
    std::vector<DebugOutline> out;
    for (const auto& b : bodies_) {
        const b2Body* body = b->body_;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            DebugOutline d;
            d.type = fromB2(body->GetType());
            d.isSensor = f->IsSensor();
            d.isAwake = body->IsAwake();
            if (f->GetType() == b2Shape::e_circle) {
                auto* c = static_cast<const b2CircleShape*>(f->GetShape());
                d.centre = toUnits(body->GetWorldPoint(c->m_p));
                d.radius = toUnits(c->m_radius);
            } else if (f->GetType() == b2Shape::e_polygon) {
                auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
                for (int i = 0; i < p->m_count; ++i)
                    d.vertices.push_back(toUnits(body->GetWorldPoint(p->m_vertices[i])));
            }
            out.push_back(std::move(d));
        }
    }
    return out;
}

void Physics::drawDebug(Renderer& r) const {
    for (const auto& b : bodies_) {
        auto o = b->object_.lock();
        if (!o) continue;
        auto parent = o->parent();
        // Body poses mirror the object's x and y, which are relative to its parent, so the
        // parent's transform takes the outline to content coordinates.
        const Affine toContent = parent ? parent->contentTransform() : Affine{};
        const b2Body* body = b->body_;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Color c = body->GetType() == b2_staticBody      ? Color{0.3, 0.9, 0.3, 1}
                      : body->GetType() == b2_kinematicBody ? Color{0.3, 0.5, 1, 1}
                                                            : Color{1, 0.6, 0.2, 1};
            if (!body->IsAwake() && body->GetType() != b2_staticBody) c = {0.6, 0.6, 0.6, 1};
            if (f->IsSensor()) c.a = 0.5;
            std::vector<Point> pts;  // outline in content coordinates
            if (f->GetType() == b2Shape::e_circle) {
                auto* cs = static_cast<const b2CircleShape*>(f->GetShape());
                // Circles are drawn as 24-sided polygons, which lets the fill and edge code below
                // serve both shapes.
                for (int i = 0; i < 24; ++i) {
                    const float a = static_cast<float>(i * 2 * M_PI / 24);
                    const b2Vec2 p = cs->m_p + cs->m_radius * b2Vec2(std::cos(a), std::sin(a));
                    const Point w = toUnits(body->GetWorldPoint(p));
                    pts.push_back(toContent.apply(w.x, w.y));
                }
            } else if (f->GetType() == b2Shape::e_polygon) {
                auto* ps = static_cast<const b2PolygonShape*>(f->GetShape());
                for (int i = 0; i < ps->m_count; ++i) {
                    const Point w = toUnits(body->GetWorldPoint(ps->m_vertices[i]));
                    pts.push_back(toContent.apply(w.x, w.y));
                }
            }
            if (pts.size() < 3) continue;
            std::vector<Vertex> tri;
            auto vtx = [](Point p, Color col) {
                Vertex v;
                v.x = static_cast<float>(p.x);
                v.y = static_cast<float>(p.y);
                v.color = col;
                return v;
            };
            const Color fill{c.r, c.g, c.b, c.a * 0.35};
            // A fan from the first point, correct because the outlines are convex: 24 points give
            // 22 triangles.
            for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
                tri.push_back(vtx(pts[0], fill));
                tri.push_back(vtx(pts[i], fill));
                tri.push_back(vtx(pts[i + 1], fill));
            }
            for (std::size_t i = 0; i < pts.size(); ++i) {  // edges two units wide
                const Point a = pts[i], e = pts[(i + 1) % pts.size()];
                const double len = std::hypot(e.x - a.x, e.y - a.y);
                if (len <= 0) continue;
                // The unit normal of the edge; one unit to either side makes the strip. The edge
                // (0, 0) to (10, 0) has the normal (0, 1) and gives a quad from y = 1 to y = -1.
                const double nx = -(e.y - a.y) / len, ny = (e.x - a.x) / len;
                const Point q[4] = {
                    {a.x + nx, a.y + ny}, {e.x + nx, e.y + ny}, {e.x - nx, e.y - ny}, {a.x - nx, a.y - ny}};
                // Splits the quad into two triangles along its diagonal 0-2.
                for (int k : {0, 1, 2, 0, 2, 3}) tri.push_back(vtx(q[k], c));
            }
            r.drawTriangles(tri);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Body

BodyType Body::type() const {
    return body_ ? fromB2(body_->GetType()) : BodyType::Static;
}

void Body::setType(BodyType t) {
    if (!body_) return;
    // Box2D does not allow a type change while locked. The lambda holds a weak pointer because the
    // handle may be gone by the time it runs.
    world_->whenUnlocked([self = weak_from_this(), t] {
        // The body may have been removed while the change waited.
        if (auto b = self.lock(); b && b->body_) b->body_->SetType(toB2(t));
    });
}

Point Body::linearVelocity() const {
    return body_ ? toUnits(body_->GetLinearVelocity()) : Point{};
}

void Body::setLinearVelocity(double vx, double vy) {
    // A velocity is converted like a length, from content units to metres per second. The null
    // test comes first, so a removed body ignores the call without a console line.
    if (body_ && sane("setLinearVelocity", {vx, vy}, kMaxMagnitude)) body_->SetLinearVelocity(toM(vx, vy));
}

double Body::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kDegPerRad : 0;
}

void Body::setAngularVelocity(double degPerSec) {
    if (body_ && sane("setAngularVelocity", {degPerSec}, kMaxMagnitude))
        body_->SetAngularVelocity(static_cast<float>(degPerSec / kDegPerRad));
}

void Body::applyForce(double fx, double fy, double px, double py) {
    // The force is passed on unscaled while the point is a world position in content units and is
    // converted. The final true wakes a sleeping body, which would otherwise ignore the force.
    if (body_ && sane("applyForce", {fx, fy}, kMaxMagnitude) && sane("applyForce", {px, py}, kMaxPosition))
        body_->ApplyForce(b2Vec2(static_cast<float>(fx), static_cast<float>(fy)), toM(px, py), true);
}

void Body::applyForceToCenter(double fx, double fy) {
    if (body_ && sane("applyForceToCenter", {fx, fy}, kMaxMagnitude))
        body_->ApplyForceToCenter(b2Vec2(static_cast<float>(fx), static_cast<float>(fy)), true);
}

void Body::applyLinearImpulse(double ix, double iy, double px, double py) {
    // The same unit split as in applyForce, but the velocity changes at once instead of over the
    // next step.
    if (body_ && sane("applyLinearImpulse", {ix, iy}, kMaxMagnitude) &&
        sane("applyLinearImpulse", {px, py}, kMaxPosition))
        body_->ApplyLinearImpulse(b2Vec2(static_cast<float>(ix), static_cast<float>(iy)), toM(px, py), true);
}

void Body::applyTorque(double torque) {
    if (body_ && sane("applyTorque", {torque}, kMaxMagnitude))
        body_->ApplyTorque(static_cast<float>(torque), true);
}

void Body::applyAngularImpulse(double impulse) {
    if (body_ && sane("applyAngularImpulse", {impulse}, kMaxMagnitude))
        body_->ApplyAngularImpulse(static_cast<float>(impulse), true);
}

double Body::mass() const {
    return body_ ? body_->GetMass() : 0;
}
double Body::gravityScale() const {
    return body_ ? body_->GetGravityScale() : 0;
}
void Body::setGravityScale(double s) {
    if (body_) body_->SetGravityScale(static_cast<float>(s));
}
double Body::linearDamping() const {
    return body_ ? body_->GetLinearDamping() : 0;
}
void Body::setLinearDamping(double d) {
    if (body_) body_->SetLinearDamping(static_cast<float>(d));
}
double Body::angularDamping() const {
    return body_ ? body_->GetAngularDamping() : 0;
}
void Body::setAngularDamping(double d) {
    if (body_) body_->SetAngularDamping(static_cast<float>(d));
}
bool Body::isFixedRotation() const {
    return body_ && body_->IsFixedRotation();
}
void Body::setFixedRotation(bool on) {
    if (!body_) return;
    world_->whenUnlocked([self = weak_from_this(), on] {
        if (auto b = self.lock(); b && b->body_) b->body_->SetFixedRotation(on);
    });
}
bool Body::isBullet() const {
    return body_ && body_->IsBullet();
}
void Body::setBullet(bool on) {
    if (body_) body_->SetBullet(on);
}
bool Body::isSleepingAllowed() const {
    return body_ && body_->IsSleepingAllowed();
}
void Body::setSleepingAllowed(bool on) {
    if (body_) body_->SetSleepingAllowed(on);
}
bool Body::isAwake() const {
    return body_ && body_->IsAwake();
}
void Body::setAwake(bool on) {
    if (body_) body_->SetAwake(on);
}
bool Body::isActive() const {
    return body_ && body_->IsEnabled();
}
void Body::setActive(bool on) {
    if (!body_) return;
    // Disabling a body takes its fixtures out of collision detection and ends its contacts, which
    // Box2D refuses to do in the middle of a step.
    world_->whenUnlocked([self = weak_from_this(), on] {
        if (auto b = self.lock(); b && b->body_) b->body_->SetEnabled(on);
    });
}

void Body::remove() {
    if (!body_) return;
    world_->whenUnlocked([self = weak_from_this()] {
        // The locked pointer is a separate reference, as destroyBody requires, and keeps the Body
        // alive while the list drops its own. The repeated test covers two removals queued in one
        // step.
        if (auto b = self.lock(); b && b->body_) b->world_->destroyBody(b);
    });
}

// ---------------------------------------------------------------------------------------------
// Joint

void Joint::setRotationLimits(double lowerDeg, double upperDeg) {
    // The type test guards the cast below; on other kinds of joint the call does nothing.
    if (!joint_ || joint_->GetType() != e_revoluteJoint) return;
    // Box2D asserts that the lower limit is not above the upper, so (45, -45) is taken as -45 to
    // 45.
    if (lowerDeg > upperDeg) std::swap(lowerDeg, upperDeg);
    static_cast<b2RevoluteJoint*>(joint_)->SetLimits(static_cast<float>(lowerDeg / kDegPerRad),
                                                     static_cast<float>(upperDeg / kDegPerRad));
    static_cast<b2RevoluteJoint*>(joint_)->EnableLimit(true);
}

void Joint::setLimitEnabled(bool on) {
    if (joint_ && joint_->GetType() == e_revoluteJoint)
        static_cast<b2RevoluteJoint*>(joint_)->EnableLimit(on);
}

double Joint::jointAngle() const {
    // Zero also stands for a removed joint or one that is not a pivot, so it does not prove that
    // the bodies are aligned.
    if (!joint_ || joint_->GetType() != e_revoluteJoint) return 0;
    return static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * kDegPerRad;
}

double Joint::maxLength() const {
    if (!joint_ || joint_->GetType() != e_distanceJoint) return 0;
    return toUnits(static_cast<b2DistanceJoint*>(joint_)->GetMaxLength());
}

void Joint::setMaxLength(double len) {
    if (joint_ && joint_->GetType() == e_distanceJoint)
        static_cast<b2DistanceJoint*>(joint_)->SetMaxLength(toM(len));
}

void Joint::setTarget(double x, double y) {
    // Works for touch joints; a refused target leaves the previous one in force.
    if (joint_ && joint_->GetType() == e_mouseJoint && sane("setTarget", {x, y}, kMaxPosition))
        static_cast<b2MouseJoint*>(joint_)->SetTarget(toM(x, y));
}

void Joint::remove() {
    if (!joint_) return;
    // Joints, like bodies, cannot be destroyed while the world is locked. The joint may vanish
    // with one of its bodies while this waits, hence the second test.
    world_->whenUnlocked([self = weak_from_this()] {
        if (auto j = self.lock(); j && j->joint_) j->world_->destroyJoint(*j);
    });
}

}  // namespace engine
