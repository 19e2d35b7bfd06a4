/*
 * Checks when an interstitial may be shown and from which source, and that analytics events reach
 * a sender once one is set. A recording plugin and a hand-moved clock stand in for the device; the
 * clock lambda reads its variable by reference, so adding to it moves time on.
 */
#include <gtest/gtest.h>

#include "game/foundation/ads.hpp"
#include "game/foundation/analytics.hpp"

namespace {
struct Recorder : game::AdsPlugin {
    std::vector<std::string> calls;
    bool sav = false;
    void showSAV() override { calls.push_back("SAV"); }
    void showAMI() override { calls.push_back("AMI"); }
    bool hasSAV() override { return sav; }
};
}  // namespace

TEST(Ads, InterstitialClockAndSourceOrder) {
    Recorder plugin;
    double now = 1000;
    game::Ads ads(plugin, [&] { return now; });
    EXPECT_TRUE(ads.canShowInterstitial());  // the clock starts 65 s back
    ads.showInterstitial();
    EXPECT_EQ(plugin.calls, (std::vector<std::string>{"AMI"}));
    now += 60;  // exactly 60 s: not yet
    plugin.sav = true;
    ads.showInterstitial();
    EXPECT_EQ(ads.shows(), 1);
    // Now 61 s have passed since the last show, more than the limit of 60. With sav true, SAV is
    // chosen and AMI is not called as well.
    now += 1;
    ads.showInterstitial();
    EXPECT_EQ(plugin.calls, (std::vector<std::string>{"AMI", "SAV"}));
}

TEST(Analytics, SendsOnlyWhenTurnedOn) {
    game::Analytics a;
    std::vector<nlohmann::json> sent;
    a.logEvent("Info Click");  // simulator form: nothing
    a.setSender([&](const std::string& name, const nlohmann::json& p) { sent.push_back({{"n", name}, {"p", p}}); });
    a.logEvent("Rate Click");
    // One entry, not two: the event logged before the sender was set is dropped, not kept for
    // later.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["n"], "select_content");
    EXPECT_EQ(sent[0]["p"]["content_type"], "user_event");
    EXPECT_EQ(sent[0]["p"]["item_id"], "Rate Click");
}
