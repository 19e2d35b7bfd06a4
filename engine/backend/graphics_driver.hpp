#pragma once
// Keeps the graphics driver's shared libraries mapped until the process exits. Closing the
// renderer unloads the GL driver, and the driver's own allocations would then be reported by the
// leak checker as leaks of an unknown module, hiding real ones of ours in the noise.

namespace engine {

/// Pins every loaded GL, EGL, DRI or Mesa library (RTLD_NODELETE). Call once a renderer exists.
void keepGraphicsDriverLoaded();

}  // namespace engine
