#pragma once
// Easing curves by name: the usual Penner set. Each maps progress 0..1 to eased progress, with
// f(0) = 0 and f(1) = 1 (back and elastic overshoot in between).
#include <string>

namespace engine {

using Easing = double (*)(double);

/// The curve named `name` ("linear", "inQuad", "outQuad", "inOutQuad", ... for quad, cubic, quart,
/// quint, sine, expo, circ, back, elastic, bounce). Null for an unknown name.
Easing findEasing(const std::string& name);

}  // namespace engine
