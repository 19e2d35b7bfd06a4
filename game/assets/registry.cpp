/*
 * Maps dotted module names to builder functions and runs the matching builder on each load, so
 * nothing is cached and the caller owns the instance. Sheets go through one table that also
 * supplies their name list; shapes are matched in code, so their list is kept separately. An
 * unknown name ends in a console line and null.
 */
#include "game/assets/registry.hpp"

#include <cstdio>
#include <string>

#include "engine/core/console.hpp"
#include "game/assets/modules.hpp"

namespace game::assets {

namespace {

// Ends in a dot, so cutting it off "Assets.Images.Games.Rafting.Physics.E3" leaves just "E3".
constexpr std::string_view kRiverPrefix = "Assets.Images.Games.Rafting.Physics.";

struct SheetEntry {
    std::string_view name;
    std::unique_ptr<SheetDescriptor> (*make)();
};

constexpr SheetEntry kSheets[] = {
    {"Assets.Images.Character.character", modules::character},
    {"Assets.Images.Character.Face", modules::face},
    {"Assets.Images.Games.Basketball.Basketball", modules::basketball},
    {"Assets.Images.Games.Darts.Seq.Dart", modules::dart},
    {"Assets.Images.Games.Football.Football", modules::football},
};

// Serves the name list only: loadShapeModule asks modules::riverSegment instead, so a new segment
// has to be added in both places.
constexpr std::string_view kRiverSegments[] = {"Start", "E1", "E2",  "E3",  "E4",  "E5",  "E6",  "E7",
                                               "E8",    "E9", "E10", "E11", "E12", "E13", "E14", "E15"};

}  // namespace

std::unique_ptr<SheetDescriptor> loadSheetDescriptor(std::string_view moduleName) {
    for (const auto& entry : kSheets)
        if (entry.name == moduleName) return entry.make();
    engine::console("assets", engine::formatText("no sheet descriptor named \"%.*s\"",
                                                 static_cast<int>(moduleName.size()), moduleName.data()));
    return nullptr;
}

std::unique_ptr<ShapeModule> loadShapeModule(std::string_view moduleName) {
    if (moduleName == "Assets.Images.Games.Football.ballPoly") return modules::ballPoly();
    if (moduleName == "Assets.Images.Games.Rafting.Boat") return modules::boat();
    // substr clamps its length, so a name shorter than the prefix just compares unequal. An
    // unknown segment gives null and falls through to the console line.
    if (moduleName.substr(0, kRiverPrefix.size()) == kRiverPrefix)
        if (auto segment = modules::riverSegment(moduleName.substr(kRiverPrefix.size()))) return segment;
    engine::console("assets", engine::formatText("no shape module named \"%.*s\"",
                                                 static_cast<int>(moduleName.size()), moduleName.data()));
    return nullptr;
}

std::vector<std::string_view> sheetDescriptorNames() {
    std::vector<std::string_view> names;
    for (const auto& entry : kSheets) names.push_back(entry.name);
    return names;
}

std::vector<std::string_view> shapeModuleNames() {
    // The returned views point into these strings, which therefore have to outlive the call; being
    // static, they are built once and kept.
    static const std::vector<std::string> river = [] {
        std::vector<std::string> v;
        for (auto s : kRiverSegments) v.push_back(std::string(kRiverPrefix) + std::string(s));
        return v;
    }();
    std::vector<std::string_view> names = {"Assets.Images.Games.Football.ballPoly",
                                           "Assets.Images.Games.Rafting.Boat"};
    for (const auto& n : river) names.push_back(n);
    return names;
}

}  // namespace game::assets
