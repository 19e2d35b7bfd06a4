#pragma once
// Deployment settings: values that belong to a release (board ids, the maker's other apps, links),
// with defaults here and optional overrides from "settings.json" in the data folder.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace game {

struct AppBanner {
    std::string image;  ///< picture path
    std::string apk;    ///< store package id
};

struct Settings {
    std::map<std::string, std::string> boardIds;  ///< game key or "global" -> leaderboard id
    std::vector<AppBanner> app_banners;
    std::string deviceModel = "Desktop";
    std::string densityName = "xhdpi";
    bool highPrecisionShaders = true;
    std::string geoIpHost;          ///< country lookup host; empty: no lookup
    std::string playerName;         ///< local game-services player; empty: the system user's name
    std::string storeId = "com.sportsday.kids";  ///< this app's package in the store
    std::string contactMail = "hello@sportsday.example";
    std::string publisherName = "Sportsday Kids";
    std::string socialAppLink = "fb://page/sportsday";
    std::string socialWebPage = "https://sportsday.example/";
    /// The info scene: the rows of its app list (empty: the first 11 of `app_banners`) and the
    /// app its review page rates (empty: `storeId`).
    std::vector<AppBanner> infoApps;
    std::string reviewStoreId;
    /// The info scene's rows and reviewed app, defaults filled in.
    std::vector<AppBanner> infoAppRows() const;
    const std::string& reviewedStoreId() const { return reviewStoreId.empty() ? storeId : reviewStoreId; }

    /// The defaults, overridden by the keys present in `file` (missing file: defaults; a file
    /// that is a folder, unreadable, empty, not JSON, too large or nested too deep: the defaults
    /// with one console line naming it). Never throws.
    static Settings load(const std::filesystem::path& file);
    static Settings defaults();
};

}  // namespace game
