/*
 * Picks the portrait content area from the screen's shape and turns a device description into
 * flags. Both functions depend on their arguments alone and keep no state. The flags are set in
 * order, since later ones are derived from earlier ones.
 */
#include "game/foundation/build_settings.hpp"

#include <algorithm>

namespace game {

namespace {
long ceilDiv(long a, long b) { return (a + b - 1) / b; }
bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
}  // namespace

ContentSize contentAreaFor(int pixelW, int pixelH) {
    // Integer arithmetic so 16:10 and 2:1 give 544 and 680, not one more by rounding noise.
    const long lng = std::max(1, std::max(pixelW, pixelH));
    const long shrt = std::max(1, std::min(pixelW, pixelH));
    ContentSize c;
    c.aspectRatio = static_cast<double>(lng) / static_cast<double>(shrt);
    // Cross-multiplied test for a ratio below 3:2. For 1536 x 2048, 4096 < 4608, so W = 512 * 1536
    // / 2048 = 384.
    if (lng * 2 < shrt * 3) {
        c.aspect = "sq";
        c.W = static_cast<int>(ceilDiv(512 * shrt, lng));
        c.H = 512;
    } else if (lng * 2 == shrt * 3) {
        c.aspect = "wi";
        c.W = static_cast<int>(ceilDiv(578 * shrt, lng));
        c.H = static_cast<int>(ceilDiv(340 * lng, shrt));
    } else {
        c.aspect = "wi";
        c.W = 340;
        // Rounded up: 1080 x 1920 gives 340 * 1920 / 1080 = 604.4, so H is 605.
        c.H = static_cast<int>(ceilDiv(340 * lng, shrt));
    }
    return c;
}

DeviceFlags DeviceFlags::from(const DeviceInfo& info) {
    DeviceFlags f;
    const std::string& m = info.model;
    f.isSimulator = info.simulator;
    f.hasEffects = info.highPrecisionShaders;
    f.isTall = info.pixelW > 0 && static_cast<double>(info.pixelH) / info.pixelW > 1.5;
    f.isApple = startsWith(m, "iP");
    f.is_iPad = f.isApple && startsWith(m, "iPad");
    f.is_iPhone = f.isApple && !f.is_iPad;
    // Every model that does not start with "iP" lands here, so "Desktop" gets isAndroid and then
    // isGoogle.
    f.isAndroid = !f.isApple;
    f.isKindleFire = f.isAndroid && (m == "Kindle Fire" || m == "WFJWI" || startsWith(m, "KF"));
    f.isNook = f.isAndroid && (startsWith(m, "Nook") || startsWith(m, "BNRV"));
    f.isGoogle = f.isAndroid && !f.isKindleFire && !f.isNook;
    const std::string& d = info.densityName;
    f.isFast = info.simulator ||
               (!f.isApple && (d == "xhdpi" || d == "xxhdpi" || d == "xxxhdpi" || d == "tvdpi"));
    return f;
}

}  // namespace game
