/*
 * Builds a complete set of defaults, then lays the usable values of a JSON file over it. Each key
 * is checked for presence and type before it is read, so one bad entry costs only that entry and
 * the rest of the file still counts. Texts and flags replace single fields, board ids merge by
 * key, and banner lists are swapped as a whole.
 */
#include "game/foundation/settings.hpp"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/console.hpp"
#include "engine/store/data_file.hpp"
#include "game/foundation/game_config.hpp"

namespace game {

namespace {

// The settings file's JSON object, or nothing (missing: silently; present but not usable: one
// console line naming it). Never throws: a settings file can never stop the game from starting. The
// game never writes this file, so one it cannot use stays where it is.
std::optional<nlohmann::json> readSettingsFile(const std::filesystem::path& file) {
    engine::DataFileJson read = engine::readJsonObjectFile(file);
    if (!read.missing && !read.value)
        engine::console("settings", file.string() + " is " + read.problem + "; using the defaults");
    return std::move(read.value);
}

}  // namespace

Settings Settings::defaults() {
    Settings s;
    s.boardIds["global"] = "board.global";
    for (const auto& k : gameKeys()) s.boardIds[k] = "board." + k;
    // Numbers are padded to two digits, so i = 1 gives app01 in both the picture path and the
    // package id, and i = 15 gives app15.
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
    std::optional<nlohmann::json> read = readSettingsFile(file);
    if (!read) return s;
    const nlohmann::json& j = *read;
    // A value of another type leaves the default in place, while an empty string is accepted and
    // overrides it.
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
    // Ids merge one by one: a file naming only "global" changes that board and keeps the default
    // id of every game.
    if (j.contains("boardIds") && j["boardIds"].is_object())
        for (auto& [k, v] : j["boardIds"].items())
            if (v.is_string()) s.boardIds[k] = v.get<std::string>();
    // Rows lacking a string image or apk are dropped. The survivors replace the whole list, so
    // three rows with one bad leave two, but an empty result keeps the previous list.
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
    // The smaller of 11 and the size keeps the end iterator in range: 15 banners give the first
    // 11, 4 banners give all 4.
    return {app_banners.begin(),
            app_banners.begin() + static_cast<long>(std::min<std::size_t>(11, app_banners.size()))};
}

}  // namespace game
