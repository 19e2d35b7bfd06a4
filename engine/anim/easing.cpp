/*
 * Defines the easing curves as plain functions from double to double and hands them out by name.
 * The usual pattern is one hand-written accelerating curve per family, from which the out and
 * inOut templates build the other two by reflection. Bounce goes the other way, and the in-out
 * forms of back and elastic are written out. findEasing returns a bare function pointer, so a
 * caller looks a name up once and then calls the curve directly.
 */
#include "engine/anim/easing.hpp"

#include <cmath>
#include <map>

namespace engine {

namespace {

constexpr double kBack = 1.70158;

double linear(double t) { return t; }

// Each "in" curve; "out" and "inOut" are made from it.
double quad(double t) { return t * t; }
double cubic(double t) { return t * t * t; }
double quart(double t) { return t * t * t * t; }
double quint(double t) { return t * t * t * t * t; }
double sine(double t) { return 1 - std::cos(t * M_PI / 2); }
// 2^-10 is about 0.001, not 0, so the start is pinned to keep f(0) exact.
double expo(double t) { return t <= 0 ? 0 : std::pow(2, 10 * (t - 1)); }
double circ(double t) { return 1 - std::sqrt(std::max(0.0, 1 - t * t)); }
// Negative until t = kBack / (kBack + 1), about 0.63: t = 0.5 gives 0.25 * (1.351 - 1.702), about
// -0.088.
double back(double t) { return t * t * ((kBack + 1) * t - kBack); }
double elastic(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The quarter-period shift puts the sine at -1 when t = 1, so the formula reaches 1 without a
    // jump.
    const double p = 0.3, s = p / 4;
    return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * M_PI / p);
}
// Four parabolas that meet at height 1, because 7.5625 is 2.75 squared. At t = 2 / 2.75 the second
// arc gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
double outBounceCurve(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}
double bounce(double t) { return 1 - outBounceCurve(1 - t); }

template <double (*In)(double)>
double out(double t) {
    return 1 - In(1 - t);
}
template <double (*In)(double)>
double inOut(double t) {
    // Both halves give 0.5 at the middle. With quad, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75
    // gives 1 - 0.125 = 0.875.
    return t < 0.5 ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}

// The in-out back and elastic curves have their own shapes (a larger overshoot, a longer period).
double inOutBack(double t) {
    const double s = kBack * 1.525;
    t *= 2;
    if (t < 1) return t * t * ((s + 1) * t - s) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s) + 2) / 2;
}
double inOutElastic(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const double p = 0.45, s = p / 4;
    // Time now runs from -1 to 1, and both branches approach 0.5 at t = 0.
    t = 2 * t - 1;
    if (t < 0) return -0.5 * std::pow(2, 10 * t) * std::sin((t - s) * 2 * M_PI / p);
    return std::pow(2, -10 * t) * std::sin((t - s) * 2 * M_PI / p) * 0.5 + 1;
}

}  // namespace

Easing findEasing(const std::string& name) {
    // Built on the first call and kept. Tweens::start falls back to "linear" without a null check,
    // so that entry must stay.
    static const std::map<std::string, Easing> table = {
        {"linear", linear},
        {"inQuad", quad},           {"outQuad", out<quad>},         {"inOutQuad", inOut<quad>},
        {"inCubic", cubic},         {"outCubic", out<cubic>},       {"inOutCubic", inOut<cubic>},
        {"inQuart", quart},         {"outQuart", out<quart>},       {"inOutQuart", inOut<quart>},
        {"inQuint", quint},         {"outQuint", out<quint>},       {"inOutQuint", inOut<quint>},
        {"inSine", sine},           {"outSine", out<sine>},         {"inOutSine", inOut<sine>},
        {"inExpo", expo},           {"outExpo", out<expo>},         {"inOutExpo", inOut<expo>},
        {"inCirc", circ},           {"outCirc", out<circ>},         {"inOutCirc", inOut<circ>},
        {"inBack", back},           {"outBack", out<back>},         {"inOutBack", inOutBack},
        {"inElastic", elastic},     {"outElastic", out<elastic>},   {"inOutElastic", inOutElastic},
        {"inBounce", bounce},       {"outBounce", outBounceCurve},  {"inOutBounce", inOut<bounce>},
    };
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

}  // namespace engine
