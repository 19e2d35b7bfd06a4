#pragma once
// pelkonLib: pie charts made of polygon slices, used by the start countdown's sweeping wedge.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"

namespace game::pelkonLib {

struct PieValue {
    double percentage = 0;
    engine::Color color;
};

/// A group of slices, one per value, from 12 o'clock clockwise, around the group's origin. The
/// caller's list is cleaned on the way: values of 0 or less are dropped and 100 becomes 99.9.
/// Within 1.41 x `radius` of the centre each slice is an exact circular sector.
std::shared_ptr<engine::Group> createPieChart(double radius, std::vector<PieValue>& values,
                                              const std::string& name = "");

/// The outer points of one slice (relative to the centre) from `startDeg` sweeping `sweepDeg`.
std::vector<engine::Point> sliceVertices(double radius, double startDeg, double sweepDeg);

/// Does nothing (kept for callers that ask for a polygon mask).
void applyMaskFromPolygon(engine::Group& group);

}  // namespace game::pelkonLib
