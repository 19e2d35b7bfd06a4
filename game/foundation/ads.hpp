#pragma once
// Ads: the thin wrapper over the analytics and advert plug-in. Start-up calls only `init`; the
// rest exists for completeness (the game always talks to the advert facade, which does nothing).
#include <functional>

namespace game {

/// The advert side of the plug-in. The desktop plug-in shows nothing; tests record calls.
class AdsPlugin {
public:
    virtual ~AdsPlugin() = default;
    virtual void init() {}
    virtual void loadSAV() {}
    virtual void loadSAI() {}
    virtual void loadAMI() {}
    virtual bool hasSAV() { return false; }
    virtual bool hasSAI() { return false; }
    virtual void showSAV() {}
    virtual void showSAI() {}
    virtual void showAMI() {}
    virtual void showKIB() {}
    virtual void hideKIB() {}
};

class Ads {
public:
    /// `clockSeconds` is the wall clock in seconds (injectable for tests).
    Ads(AdsPlugin& plugin, std::function<double()> clockSeconds);

    void init(int ignored = 0) {
        (void)ignored;
        plugin_.init();
    }
    void loadInterstitial() { requiestInters(); }
    void showInterstitial() { showInters(); }
    bool canShowInterstitial() const { return clock_() - lastShow_ > 60; }
    bool hasInterstitial() { return plugin_.hasSAV() || plugin_.hasSAI(); }
    void showAds() { plugin_.showKIB(); }
    void hideAd() { plugin_.hideKIB(); }
    void loadAds() {}
    void loadRewarded() {}
    bool hasRewarded() { return false; }
    void showRewarded() {}
    void loadPanel() {}
    void showPanel() {}
    void hidePanel() {}

    int shows() const { return shows_; }

private:
    void requiestInters();
    void showInters();

    AdsPlugin& plugin_;
    std::function<double()> clock_;
    double lastShow_;
    int shows_ = 0;
};

}  // namespace game
