// The tumbling football: "Assets/Images/Games/Football/Football.png", trimmed frames.
#include "game/assets/modules.hpp"

namespace game::assets::modules {

std::unique_ptr<SheetDescriptor> football() {
    const std::vector<std::string> names = {"b1", "b10", "b11", "b12", "b2", "b3",
                                            "b4", "b5",  "b6",  "b7",  "b8", "b9"};
    Sheet sheet;
    sheet.sheetContentWidth = 305;
    sheet.sheetContentHeight = 224;
    // x, y, width, height in frame-number order; the outline is 111, 102, 78, 64, 74, 99 high for
    // b1 ... b6 and again for b7 ... b12 (the ball turns end over end twice per cycle).
    const int rects[12][4] = {
        {2, 2, 58, 111},     // b1
        {243, 158, 60, 64},  // b10
        {243, 82, 60, 74},   // b11
        {122, 103, 58, 99},  // b12
        {2, 115, 58, 102},   // b2
        {182, 2, 59, 78},    // b3
        {182, 158, 59, 64},  // b4
        {182, 82, 59, 74},   // b5
        {122, 2, 58, 99},    // b6
        {62, 2, 58, 111},    // b7
        {62, 115, 58, 102},  // b8
        {243, 2, 60, 78},    // b9
    };
    for (const auto& r : rects) sheet.frames.push_back(trimmed(r[0], r[1], r[2], r[3], 0, 0, r[2], r[3]));
    // Frame-number order on purpose: b1, b10, b11, b12, b2, ... b9, b1.
    std::vector<Sequence> sequences = {
        listed("roll", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1}, 1000, 1000),
        listed("roll-slow", {1, 2, 3, 4, 5, 6}, 1000, 1),
    };
    return std::make_unique<SheetDescriptor>("Assets/Images/Games/Football/Football.png", std::move(sheet),
                                             names, std::move(sequences));
}

}  // namespace game::assets::modules
