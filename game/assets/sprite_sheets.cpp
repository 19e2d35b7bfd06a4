/*
 * Converts a descriptor's tables into the engine's sheet and sequence types, keeping frame and
 * sequence order, and newSprite hands both results to Sprite::create.
 */
#include "game/assets/sprite_sheets.hpp"

namespace game::assets {

engine::ImageSheetPtr imageSheet(const SheetDescriptor& descriptor) {
    auto sheet = std::make_shared<engine::ImageSheet>();
    sheet->picture = descriptor.picture();
    const Sheet& table = descriptor.getSheet();
    sheet->sheetContentWidth = table.sheetContentWidth;
    sheet->sheetContentHeight = table.sheetContentHeight;
    for (const Frame& f : table.frames) {
        engine::SheetFrame frame;
        frame.x = f.x, frame.y = f.y, frame.width = f.width, frame.height = f.height;
        // Both source sizes are needed for a frame to count as trimmed; a missing offset is then
        // taken as 0. A frame made by rect has neither size and stays plain.
        if (f.sourceWidth && f.sourceHeight) {
            frame.trimmed = true;
            frame.sourceX = f.sourceX.value_or(0), frame.sourceY = f.sourceY.value_or(0);
            frame.sourceWidth = *f.sourceWidth, frame.sourceHeight = *f.sourceHeight;
        }
        sheet->frames.push_back(frame);
    }
    return sheet;
}

std::vector<engine::SpriteSequence> spriteSequences(const SheetDescriptor& descriptor) {
    std::vector<engine::SpriteSequence> sequences;
    for (const Sequence& s : descriptor.getSequenceData()) {
        engine::SpriteSequence seq;
        seq.name = s.name;
        seq.frames = s.frameList();
        seq.time = s.time.value_or(0);
        // An absent loop count becomes 0, which Sequence defines as forever.
        seq.loopCount = s.loopCount.value_or(0);
        seq.bounce = s.loopDirection == "bounce";
        sequences.push_back(std::move(seq));
    }
    return sequences;
}

// Builds a fresh sheet per call, so two sprites made here from one descriptor do not share an
// ImageSheet object.
std::shared_ptr<engine::Sprite> newSprite(engine::Runtime& rt, const SheetDescriptor& descriptor) {
    return engine::Sprite::create(rt, imageSheet(descriptor), spriteSequences(descriptor));
}

}  // namespace game::assets
