#pragma once
// TextUtils: labels with an optional two-copy shadow.
#include <memory>
#include <optional>
#include <string>

#include "engine/display/display_object.hpp"
#include "engine/display/text.hpp"
#include "game/foundation/utils.hpp"

namespace engine {
class Resources;
}

namespace game {

/// A label group: the main text in front of two shadow copies `s1`, `s2` (null without shadow).
class Label : public engine::Group {
public:
    std::shared_ptr<engine::Text> text, s1, s2;
    /// Sets the text of the main text and of both shadow copies.
    void update(const std::string& t);
    /// Recolours the main text only.
    void updateColor(const Rgb& c);
};

namespace TextUtils {

/// The label group: `text` at `size`, aligned right within its box, white unless `color` is given,
/// in `font` (the default face when empty); with shadows unless `noShadow`.
std::shared_ptr<Label> create_label(engine::Resources& res, const std::string& text, double size,
                                    const std::optional<Rgb>& color = std::nullopt, bool noShadow = true,
                                    const std::string& font = "");
/// The bare text object with the same options.
std::shared_ptr<engine::Text> create_plain_label(engine::Resources& res, const std::string& text, double size,
                                                 const std::optional<Rgb>& color = std::nullopt,
                                                 const std::string& font = "");

}  // namespace TextUtils
}  // namespace game
