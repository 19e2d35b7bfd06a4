#include "game/foundation/ads.hpp"

namespace game {

// The interstitial clock starts 65 s in the past, so the first show may happen at once.
Ads::Ads(AdsPlugin& plugin, std::function<double()> clockSeconds)
    : plugin_(plugin), clock_(std::move(clockSeconds)), lastShow_(clock_() - 65) {}

void Ads::requiestInters() {
    plugin_.loadSAV();
    plugin_.loadSAI();
    plugin_.loadAMI();
}

void Ads::showInters() {
    const double now = clock_();
    if (now - lastShow_ <= 60) return;
    lastShow_ = now;
    if (plugin_.hasSAV())
        plugin_.showSAV();
    else if (plugin_.hasSAI())
        plugin_.showSAI();
    else
        plugin_.showAMI();
    ++shows_;
}

}  // namespace game
