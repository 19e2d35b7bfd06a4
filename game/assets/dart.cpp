// The dart in flight: "Assets/Images/Games/Darts/Seq/Dart.png", thirteen frames in seven columns of two.
#include "game/assets/modules.hpp"

namespace game::assets::modules {

std::unique_ptr<SheetDescriptor> dart() {
    // Pictures "0" ... "12", numbered as text: "0", "1", "10", "11", "12", "2", ... "9".
    const std::vector<std::string> names = {"0", "1", "10", "11", "12", "2", "3",
                                            "4", "5", "6",  "7",  "8",  "9"};
    Sheet sheet;
    sheet.sheetContentWidth = 394;
    sheet.sheetContentHeight = 176;
    for (int n = 1; n <= 13; ++n)
        sheet.frames.push_back(rect(2 + 56 * ((n - 1) / 2), 2 + 87 * ((n - 1) % 2), 54, 85));
    // All three last the 800 ms of a throw; a higher landing point shows fewer pictures.
    std::vector<Sequence> sequences = {
        listed("fly", {7, 8, 9, 10, 11, 12, 13, 3, 4, 5}, 800, 1),
        listed("fly-shorter", {7, 8, 9, 10, 11, 12, 13, 3}, 800, 1),
        listed("fly-short", {7, 8, 9, 10, 11, 12}, 800, 1),
    };
    return std::make_unique<SheetDescriptor>("Assets/Images/Games/Darts/Seq/Dart.png", std::move(sheet),
                                             names, std::move(sequences));
}

}  // namespace game::assets::modules
