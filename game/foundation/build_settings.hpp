#pragma once
// The content area chosen from the screen's shape, and the flags read off the device once.
#include <string>

namespace game {

struct ContentSize {
    int W = 0, H = 0;       ///< across, down (portrait)
    double aspectRatio = 1;  ///< long side over short side
    std::string aspect;      ///< "sq" below 1.5, "wi" from 1.5
};

/// The portrait content area for a screen of `pixelW` x `pixelH` pixels (either orientation).
ContentSize contentAreaFor(int pixelW, int pixelH);

struct DeviceInfo {
    std::string model;        ///< e.g. "Desktop", "iPad7,5", "KFTT"
    std::string densityName;  ///< e.g. "xhdpi"; empty where the platform has none
    bool simulator = false;
    bool highPrecisionShaders = false;
    int pixelW = 0, pixelH = 0;
};

/// `device`: computed once at start-up and never changed.
struct DeviceFlags {
    bool isSimulator = false, hasEffects = false, isTall = false;
    bool isApple = false, is_iPad = false, is_iPhone = false;
    bool isAndroid = false, isGoogle = false, isKindleFire = false, isNook = false;
    bool isFast = false;
    bool isConnected = true, isWiFi = false, is3g = false;

    static DeviceFlags from(const DeviceInfo& info);
};

}  // namespace game
