// The rolling basketball: "Assets/Images/Games/Basketball/Basketball.png", trimmed from 125 x 120.
#include "game/assets/modules.hpp"

namespace game::assets::modules {

std::unique_ptr<SheetDescriptor> basketball() {
    // Frame numbers follow the names as text: b1, b10, b11, b12, b2, ... b9.
    const std::vector<std::string> names = {"b1", "b10", "b11", "b12", "b2", "b3",
                                            "b4", "b5",  "b6",  "b7",  "b8", "b9"};
    Sheet sheet;
    sheet.sheetContentWidth = 500;
    sheet.sheetContentHeight = 376;
    for (int i = 0; i < 12; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i)];
        Frame f = trimmed(4 + 124 * (i % 4), 4 + 124 * (i / 4), 120, 120, 2, 0, 125, 120);
        // b4 to b6 lose a little more on the left, and b5 two rows at the bottom.
        if (name == "b4" || name == "b6") f.width = 118, f.sourceX = 4;
        if (name == "b5") f.height = 118, f.sourceX = 4;
        sheet.frames.push_back(f);
    }
    const std::vector<int> nameOrder = {1, 5, 6, 7, 8, 9, 10, 11, 12, 2, 3, 4};
    std::vector<Sequence> sequences = {
        listed("roll", nameOrder, 1200, 0),
        listed("roll-slow", nameOrder, 1500, 1),
    };
    return std::make_unique<SheetDescriptor>("Assets/Images/Games/Basketball/Basketball.png",
                                             std::move(sheet), names, std::move(sequences));
}

}  // namespace game::assets::modules
