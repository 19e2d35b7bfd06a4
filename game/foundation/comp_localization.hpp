#pragma once
// comp_localization: texts by key from property-list files of the speech folders, and the
// language list (nothing loads it).
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class Localization {
public:
    /// The globals it reads: `game_conf` ({display, mode}), `language`, `lang_names` ({code: {name}}).
    /// Any of them may be missing. `root` is the resource folder.
    Localization(std::string root, nlohmann::json game_conf, std::string language, nlohmann::json lang_names);

    void construct();
    /// The language the next `construct` loads (the language picker's choice).
    void setLanguage(std::string language) { language_ = std::move(language); }
    int get_alphabet_count() const { return count_; }
    std::optional<std::string> get_lang_code() const;
    struct Language {
        std::string name, value;
    };
    const std::vector<Language>& the_lang_list();
    std::string get(const std::string& key) const;
    void dispose() { table_.clear(); }

private:
    bool knownLanguage();
    std::string root_;
    nlohmann::json conf_;
    std::string language_;
    nlohmann::json langNames_;
    std::map<std::string, std::string> table_;
    int count_ = 0;
    std::optional<std::vector<Language>> langs_;
};

}  // namespace game
