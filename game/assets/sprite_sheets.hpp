#pragma once

// Hands a sheet descriptor to the engine's image sheets and sprites.

#include <memory>
#include <vector>

#include "engine/display/sprite.hpp"
#include "game/assets/sheet_descriptor.hpp"

namespace engine {
class Runtime;
}

namespace game::assets {

/// The engine's image sheet: the descriptor's picture cut by its frames.
engine::ImageSheetPtr imageSheet(const SheetDescriptor& descriptor);
/// The engine's sequences, in the descriptor's order (a sequence without time holds its frame).
std::vector<engine::SpriteSequence> spriteSequences(const SheetDescriptor& descriptor);
/// A sprite of the descriptor's sheet and sequences, showing the first sequence, not playing.
std::shared_ptr<engine::Sprite> newSprite(engine::Runtime& rt, const SheetDescriptor& descriptor);

}  // namespace game::assets
