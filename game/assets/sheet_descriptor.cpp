/*
 * Ties frame names to frame numbers and sequence names to the frames they play. The constructor
 * fills the name map once and the lookups only read it; listing mistakes are reported on the
 * console but do not stop construction.
 */
#include "game/assets/sheet_descriptor.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/console.hpp"

namespace game::assets {

std::vector<int> Sequence::frameList() const {
    if (!frames.empty()) return frames;
    std::vector<int> list;
    // With start 4 and count 3 this gives 4, 5, 6; a count of 0 gives an empty list.
    for (int i = 0; i < count; ++i) list.push_back(start + i);
    return list;
}

SheetDescriptor::SheetDescriptor(std::string picture, Sheet sheetTable,
                                 const std::vector<std::string>& frameNames, std::vector<Sequence> sequences)
    : sheet(std::move(sheetTable)), sequenceData(std::move(sequences)), picture_(std::move(picture)) {
    // Numbers follow the names sorted byte by byte ("b10" before "b2").
    std::vector<std::string> sorted = frameNames;
    std::sort(sorted.begin(), sorted.end());
    // emplace keeps the first number of a repeated name: "a", "a", "b" gives a = 1 and b = 3.
    for (std::size_t i = 0; i < sorted.size(); ++i) frameIndex.emplace(sorted[i], static_cast<int>(i) + 1);
    if (sorted != frameNames)
        engine::console("sheet",
                        engine::formatText("%s: frames are not listed in name order", picture_.c_str()));
    if (frameNames.size() != sheet.frames.size())
        engine::console("sheet", engine::formatText("%s: %zu names for %zu frames", picture_.c_str(),
                                                    frameNames.size(), sheet.frames.size()));
}

std::optional<int> SheetDescriptor::getFrameIndex(std::string_view name) const {
    auto it = frameIndex.find(name);
    if (it == frameIndex.end()) return std::nullopt;
    return it->second;
}

// The result points into sequenceData, so it holds only while the descriptor lives and that vector
// is unchanged; the first of two equal names wins.
const Sequence* SheetDescriptor::findSequence(std::string_view name) const {
    for (const auto& s : sequenceData)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace game::assets
