#pragma once
// The analytics facade `analytics` and the advert facade `ads`.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class Analytics {
public:
    using Sender = std::function<void(const std::string& event, const nlohmann::json& params)>;

    /// Logs one usage text: nothing on the simulator; on a device "select_content" with
    /// content_type "user_event" and item_id the text.
    void logEvent(const std::string& text) const {
        if (send_) send_("select_content", {{"content_type", "user_event"}, {"item_id", text}});
    }
    /// Turns on the sending form (start-up does it on a device).
    void setSender(Sender s) { send_ = std::move(s); }
    bool isSending() const { return static_cast<bool>(send_); }

private:
    Sender send_;
};

/// Every advert call does nothing and gives nothing.
struct AdsFacade {
    void show() {}
    void hide() {}
    void loadAds() {}
    void showAds() {}
    void hideAd() {}
    void loadInterstitial() {}
    void showInterstitial() {}
    void loadPanel() {}
    void showPanel() {}
    void hidePanel() {}
};

}  // namespace game
