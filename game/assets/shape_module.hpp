#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::assets {

struct Point {
    double x = 0, y = 0;
};

/// Collision filter of a fixture: its category, the categories it collides with, its group.
struct Filter {
    int categoryBits = 1;
    int maskBits = 65535;
    int groupIndex = 0;
};

/// One convex piece of a body, in picture pixels relative to the picture's centre (y down).
struct Fixture {
    std::string pe_fixture_id;
    double density = 0, friction = 0, bounce = 0;
    Filter filter;
    std::vector<Point> shape;      ///< convex polygon, 3 to 8 vertices, clockwise on screen
    std::optional<double> radius;  ///< a circle's radius, in place of `shape`
};

/// A shape set: body name to its fixtures, in order. Every set owns its own fixtures.
class ShapeSet {
public:
    std::map<std::string, std::vector<Fixture>, std::less<>> data;

    /// The fixtures of the body of that name, in list order; none for a name the set lacks.
    std::vector<Fixture> get(std::string_view body) const;
    /// The id of the body's fixture at `position` (from 1); nothing when there is no such fixture.
    std::optional<std::string> getFixtureId(std::string_view body, int position) const;
};

/// Literal data of one body: a material shared by all its polygons.
struct BodyData {
    std::string name;
    double density = 0, friction = 0, bounce = 0;
    std::vector<std::vector<Point>> polygons;
};

/// A shape module: outlines of named bodies, from which `physicsData` builds shape sets.
class ShapeModule {
public:
    explicit ShapeModule(std::vector<BodyData> bodies) : bodies_(std::move(bodies)) {}

    /// A new, independent set with every coordinate (and radius) multiplied by `scale`
    /// (1 when none is given; 0 stays 0). Materials and filters are not scaled.
    ShapeSet physicsData(std::optional<double> scale = std::nullopt) const;

private:
    std::vector<BodyData> bodies_;
};

}  // namespace game::assets
