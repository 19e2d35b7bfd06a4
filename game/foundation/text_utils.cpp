/*
 * Builds text labels, either as a bare text object or as a group holding the main text and, on
 * request, two offset shadow copies. The main text and the shadows come from the same helper with
 * the same text, size and font, so they line up, and Label::update later changes them together.
 */
#include "game/foundation/text_utils.hpp"

namespace game {

namespace {
// Components are written on a 0 to 255 scale and divided down, so 107 becomes about 0.42.
constexpr engine::Color kShadow{28 / 255.0, 52 / 255.0, 107 / 255.0, 1};

std::shared_ptr<engine::Text> makeText(engine::Resources& res, const std::string& text, double size,
                                       const std::string& font) {
    engine::TextOptions o;
    o.text = text;
    o.fontSize = size;
    o.font = font;
    o.align = engine::TextAlign::Right;
    return engine::Text::create(res, o);
}
}  // namespace

void Label::update(const std::string& t) {
    // Copies that were never made are null and skipped, so labels without a shadow work too.
    for (auto* p : {&text, &s1, &s2})
        if (*p) (*p)->setText(t);
}

void Label::updateColor(const Rgb& c) {
    if (text) text->setFillColor(c.r, c.g, c.b);
}

namespace TextUtils {

std::shared_ptr<Label> create_label(engine::Resources& res, const std::string& text, double size,
                                    const std::optional<Rgb>& color, bool noShadow, const std::string& font) {
    auto label = std::make_shared<Label>();
    if (!noShadow) {
        label->s1 = makeText(res, text, size, font);
        label->s1->setFillColor(kShadow);
        // This copy is 1% larger and shifted by -0.2 on both axes, the second by 0.5, so dark
        // edges show on opposite sides of the text.
        label->s1->xScale = label->s1->yScale = 1.01;
        label->s1->x = label->s1->y = -0.2;
        label->insert(label->s1);
        label->s2 = makeText(res, text, size, font);
        label->s2->setFillColor(kShadow);
        label->s2->x = label->s2->y = 0.5;
        label->insert(label->s2);
    }
    label->text = create_plain_label(res, text, size, color, font);
    label->text->setAlign(engine::TextAlign::Right);
    // Inserted last so that it is drawn over the shadows.
    label->insert(label->text);
    return label;
}

std::shared_ptr<engine::Text> create_plain_label(engine::Resources& res, const std::string& text, double size,
                                                 const std::optional<Rgb>& color, const std::string& font) {
    auto t = makeText(res, text, size, font);
    const Rgb c = color.value_or(Rgb{1, 1, 1});
    t->setFillColor(c.r, c.g, c.b);
    return t;
}

}  // namespace TextUtils
}  // namespace game
