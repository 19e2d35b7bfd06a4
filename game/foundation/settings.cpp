#include "game/foundation/settings.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/foundation/game_config.hpp"

namespace game {

Settings Settings::defaults() {
    Settings s;
    s.boardIds["global"] = "board.global";
    for (const auto& k : gameKeys()) s.boardIds[k] = "board." + k;
    for (int i = 1; i <= 15; ++i) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "common/Images/scene-info/appdata/app%02d.png", i);
        AppBanner b;
        b.image = buf;
        std::snprintf(buf, sizeof buf, "com.sportsday.kids.app%02d", i);
        b.apk = buf;
        s.app_banners.push_back(b);
    }
    return s;
}

Settings Settings::load(const std::filesystem::path& file) {
    Settings s = defaults();
    std::ifstream in(file);
    if (!in) return s;
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        std::printf("settings: %s is not a JSON object; using the defaults\n", file.string().c_str());
        return s;
    }
    auto text = [&](const char* key, std::string& into) {
        if (j.contains(key) && j[key].is_string()) into = j[key].get<std::string>();
    };
    text("deviceModel", s.deviceModel);
    text("densityName", s.densityName);
    text("geoIpHost", s.geoIpHost);
    text("playerName", s.playerName);
    text("storeId", s.storeId);
    text("contactMail", s.contactMail);
    text("publisherName", s.publisherName);
    text("socialAppLink", s.socialAppLink);
    text("socialWebPage", s.socialWebPage);
    if (j.contains("highPrecisionShaders") && j["highPrecisionShaders"].is_boolean())
        s.highPrecisionShaders = j["highPrecisionShaders"].get<bool>();
    if (j.contains("boardIds") && j["boardIds"].is_object())
        for (auto& [k, v] : j["boardIds"].items())
            if (v.is_string()) s.boardIds[k] = v.get<std::string>();
    auto banners = [&](const char* key, std::vector<AppBanner>& into) {
        if (!j.contains(key) || !j[key].is_array()) return;
        std::vector<AppBanner> rows;
        for (const auto& r : j[key])
            if (r.is_object() && r.contains("image") && r["image"].is_string() && r.contains("apk") &&
                r["apk"].is_string())
                rows.push_back({r["image"].get<std::string>(), r["apk"].get<std::string>()});
        if (!rows.empty()) into = rows;
    };
    banners("app_banners", s.app_banners);
    banners("infoApps", s.infoApps);
    text("reviewStoreId", s.reviewStoreId);
    return s;
}

std::vector<AppBanner> Settings::infoAppRows() const {
    if (!infoApps.empty()) return infoApps;
    return {app_banners.begin(),
            app_banners.begin() + static_cast<long>(std::min<std::size_t>(11, app_banners.size()))};
}

}  // namespace game
