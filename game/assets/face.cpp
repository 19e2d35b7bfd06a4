// The athlete's faces: "Assets/Images/Character/Face.png", nine frames in five columns of two.
#include "game/assets/modules.hpp"

namespace game::assets::modules {

std::unique_ptr<SheetDescriptor> face() {
    const std::vector<std::string> names = {"default", "handsUp", "hitting",   "jumping",  "landing",
                                            "ready",   "running", "swimming1", "swimming2"};
    Sheet sheet;
    sheet.sheetContentWidth = 122;
    sheet.sheetContentHeight = 100;
    std::vector<Sequence> sequences;
    for (int n = 1; n <= static_cast<int>(names.size()); ++n) {
        sheet.frames.push_back(rect(2 + 24 * ((n - 1) / 2), 2 + 49 * ((n - 1) % 2), 22, 47));
        // One still sequence per face, named like it: no time, no loop values.
        Sequence still;
        still.name = names[static_cast<std::size_t>(n - 1)];
        still.start = n;
        still.count = 1;
        sequences.push_back(std::move(still));
    }
    return std::make_unique<SheetDescriptor>("Assets/Images/Character/Face.png", std::move(sheet), names,
                                             std::move(sequences));
}

}  // namespace game::assets::modules
