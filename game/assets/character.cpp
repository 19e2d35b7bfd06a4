// The athlete's body sheet: "Assets/Images/Character/character.png".
#include "game/assets/modules.hpp"

namespace game::assets::modules {

std::unique_ptr<SheetDescriptor> character() {
    Sheet sheet;
    sheet.sheetContentWidth = 587;
    sheet.sheetContentHeight = 492;
    // In frame-number order, which is the names' text order. run_9 repeats run_2's picture.
    sheet.frames = {
        rect(453, 221, 64, 112),  // hands_up_1
        rect(198, 373, 64, 112),  // hands_up_2
        rect(517, 341, 64, 112),  // hands_up_3
        rect(66, 373, 64, 112),   // hands_up_4
        rect(2, 224, 64, 112),    // hands_up_5
        rect(132, 373, 64, 112),  // hands_up_6
        rect(347, 341, 84, 93),   // jump_180
        rect(2, 2, 84, 109),      // run_1
        rect(2, 113, 84, 109),    // run_2
        rect(203, 189, 84, 109),  // run_3
        rect(289, 227, 84, 109),  // run_4
        rect(322, 2, 84, 109),    // run_5
        rect(494, 2, 84, 109),    // run_6
        rect(408, 2, 84, 109),    // run_7
        rect(68, 262, 84, 109),   // run_8
        rect(2, 113, 84, 109),    // run_9
        rect(519, 113, 62, 112),  // run_start_1
        rect(2, 338, 62, 112),    // run_start_2
        rect(519, 227, 62, 112),  // run_start_3
        rect(453, 335, 62, 112),  // run_start_4
        rect(88, 189, 113, 71),   // swim_1
        rect(88, 116, 113, 71),   // swim_2
        rect(154, 300, 113, 71),  // swim_3
        rect(400, 113, 113, 71),  // swim_4
        rect(203, 116, 113, 71),  // swim_5
        rect(375, 227, 76, 112),  // swim_start_1
        rect(269, 338, 76, 112),  // swim_start_2
        rect(88, 2, 76, 112),     // swim_start_3
        rect(244, 2, 76, 112),    // swim_start_4
        rect(322, 113, 76, 112),  // swim_start_5
        rect(166, 2, 76, 112),    // swim_start_6
    };
    std::vector<std::string> names;
    for (int i = 1; i <= 6; ++i) names.push_back("hands_up_" + std::to_string(i));
    names.push_back("jump_180");
    for (int i = 1; i <= 9; ++i) names.push_back("run_" + std::to_string(i));
    for (int i = 1; i <= 4; ++i) names.push_back("run_start_" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) names.push_back("swim_" + std::to_string(i));
    for (int i = 1; i <= 6; ++i) names.push_back("swim_start_" + std::to_string(i));

    // The athlete's jump air times (600 + 600 ms, 1100 + 1100 ms) are these sequences' lengths.
    std::vector<Sequence> sequences = {
        ranged("turbo", 8, 8, 200, 0),
        ranged("run", 8, 8, 500, 0),
        listed("walking", {8, 9, 10, 14, 15}, 750, 0),
        ranged("run-start", 17, 4, 250, 1),
        ranged("finish-run", 1, 6, 400, 1),
        ranged("jump_180", 7, 1, 1200, 1),
        ranged("jump_dbl_180", 7, 1, 2200, 1),
        ranged("run_target_jump", 7, 1, 114000, 1),
        listed("swim_start", {31, 30, 29, 28, 27, 26}, 500, 1),
        ranged("swim", 21, 5, 700, 0, "bounce"),
    };
    return std::make_unique<SheetDescriptor>("Assets/Images/Character/character.png", std::move(sheet), names,
                                             std::move(sequences));
}

}  // namespace game::assets::modules
