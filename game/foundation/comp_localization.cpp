#include "game/foundation/comp_localization.hpp"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/console.hpp"

namespace game {

std::vector<std::pair<std::string, std::string>> readPropertyList(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> out;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        engine::console("localization", engine::formatText("cannot read %s", path.c_str()));
        return out;
    }
    // <plist><dict><key>k</key><string>v</string>...</dict></plist>: the root's first child holds
    // alternating key and value nodes.
    const tinyxml2::XMLElement* root = doc.RootElement();
    const tinyxml2::XMLElement* dict = root ? root->FirstChildElement() : nullptr;
    if (!dict) return out;
    std::vector<std::string> nodes;
    for (auto* e = dict->FirstChildElement(); e; e = e->NextSiblingElement())
        nodes.emplace_back(e->GetText() ? e->GetText() : "");
    if (nodes.size() % 2)
        engine::console("localization",
                        engine::formatText("%s has an odd number of key and value nodes; the last is ignored",
                                           path.c_str()));
    for (std::size_t i = 0; i + 1 < nodes.size(); i += 2) out.emplace_back(nodes[i], nodes[i + 1]);
    return out;
}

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
    if (!knownLanguage() || folder.empty()) {
        engine::console("localization", "no known language or display mode; the text table stays empty");
        return;
    }
    const std::string base = root_ + "/Assets/Sound/Speech/";
    const auto first = readPropertyList(base + folder + "/" + language_ + "/" + file + ".plist");
    for (const auto& [k, v] : first) table_[k] = v;
    count_ = static_cast<int>(first.size());
    for (const std::string& extra : {base + "Animals/" + language_ + "/data.plist",
                                     base + "Alphabets/" + language_ + "/diifdata.plist"})
        for (const auto& [k, v] : readPropertyList(extra)) table_[k] = v;
}

bool Localization::knownLanguage() {
    if (language_.empty()) return false;
    if (get_lang_code()) return true;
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
    if (!langs_) {
        langs_.emplace();
        for (const auto& [k, v] : readPropertyList(root_ + "/Assets/Data/languages.plist")) langs_->push_back({k, v});
    }
    return *langs_;
}

std::string Localization::get(const std::string& key) const {
    const std::string mode = conf_.is_object() ? conf_.value("mode", "") : "";
    if (mode == "Numbers" && !key.empty()) {
        char* end = nullptr;
        std::strtod(key.c_str(), &end);
        if (end && *end == '\0') return key;
    }
    auto it = table_.find(key);
    return it == table_.end() ? key : it->second;
}

}  // namespace game
