/*
 * Looks texts up by key in a table merged from property-list files. The constructor only stores
 * its inputs; construct() checks the language and display mode and then fills the table, so until
 * it has run get() finds no entry and hands keys back. A changed language likewise takes effect at
 * the next construct().
 */
#include "game/foundation/comp_localization.hpp"

#include <cstdio>
#include <cstdlib>

#include "engine/core/console.hpp"
#include "engine/resources.hpp"

namespace game {

Localization::Localization(std::string root, nlohmann::json game_conf, std::string language,
                           nlohmann::json lang_names)
    : root_(std::move(root)), conf_(std::move(game_conf)), language_(std::move(language)),
      langNames_(std::move(lang_names)) {}

void Localization::construct() {
    table_.clear();
    count_ = 0;
    // The language goes into a path only when it is one of the known languages.
    const std::string display = conf_.is_object() ? conf_.value("display", "") : "";
    std::string folder, file;
    if (display == "upper") {
        folder = "Alphabets", file = "data";
    } else if (display == "lower") {
        folder = "Alphabets", file = "ldata";
    } else if (display == "numbers") {
        folder = "Numbers", file = "data";
    }
    // Leaving here keeps the table empty and the count 0, so get() answers with the key itself.
    if (!knownLanguage() || folder.empty()) {
        engine::console("localization", "no known language or display mode; the text table stays empty");
        return;
    }
    const std::string base = root_ + "/Assets/Sound/Speech/";
    const auto first = engine::readPropertyList(base + folder + "/" + language_ + "/" + file + ".plist");
    for (const auto& [k, v] : first) table_[k] = v;
    // Counts the entries of the first file only; the extra files below add texts, and replace
    // those with the same key, without changing it.
    count_ = static_cast<int>(first.size());
    for (const std::string& extra : {base + "Animals/" + language_ + "/data.plist",
                                     base + "Alphabets/" + language_ + "/diifdata.plist"})
        for (const auto& [k, v] : engine::readPropertyList(extra)) table_[k] = v;
}

bool Localization::knownLanguage() {
    if (language_.empty()) return false;
    if (get_lang_code()) return true;
    // A language missing from langNames_ is still accepted when the language list has it as a name
    // or as a value.
    for (const auto& l : the_lang_list())
        if (l.name == language_ || l.value == language_) return true;
    return false;
}

std::optional<std::string> Localization::get_lang_code() const {
    if (!langNames_.is_object()) return std::nullopt;
    for (auto& [code, entry] : langNames_.items())
        if (entry.is_object() && entry.value("name", "") == language_ && !language_.empty()) return code;
    return std::nullopt;
}

const std::vector<Localization::Language>& Localization::the_lang_list() {
    // Read on the first call and kept, so later calls return the same list without touching the
    // file.
    if (!langs_) {
        langs_.emplace();
        for (const auto& [k, v] : engine::readPropertyList(root_ + "/Assets/Data/languages.plist")) langs_->push_back({k, v});
    }
    return *langs_;
}

std::string Localization::get(const std::string& key) const {
    const std::string mode = conf_.is_object() ? conf_.value("mode", "") : "";
    if (mode == "Numbers" && !key.empty()) {
        char* end = nullptr;
        std::strtod(key.c_str(), &end);
        // The number must use up the whole key: "12" is returned as it is, while "12a" goes on to
        // the table.
        if (end && *end == '\0') return key;
    }
    auto it = table_.find(key);
    return it == table_.end() ? key : it->second;
}

}  // namespace game
