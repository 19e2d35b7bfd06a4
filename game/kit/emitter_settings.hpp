#pragma once
// What the kit's two emitters (the balloons and the general particles) share: the look and life of
// what they send out, the tint that setColor gives, and the on/off switch.
#include <optional>
#include <string>
#include <utility>

namespace game {

struct EmitterSettings {
    double radiusRange = 0, thickness = 0, particleDuration = 0, initAlpha = 1, endAlpha = 1;
    std::string particleImage;
    double particleImageWidth = 0, particleImageHeight = 0;
    double colorR = -1, colorG = -1, colorB = -1;  ///< -1: not given
    bool isactive = true;

    void Activate() { isactive = true; }
    void Deactivate() { isactive = false; }
    void Destroy() { Deactivate(); }
    void setColor(std::optional<double> r, std::optional<double> g, std::optional<double> b) {
        colorR = r.value_or(-1);
        colorG = g.value_or(-1);
        colorB = b.value_or(-1);
    }

protected:
    void setParameters(double radius, double thick, double duration, double alphaFrom, double alphaTo,
                       std::string image, double imageWidth, double imageHeight) {
        radiusRange = radius;
        thickness = thick;
        particleDuration = duration;
        initAlpha = alphaFrom;
        endAlpha = alphaTo;
        particleImage = std::move(image);
        particleImageWidth = imageWidth;
        particleImageHeight = imageHeight;
    }
};

}  // namespace game
