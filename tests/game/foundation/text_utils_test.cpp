/*
 * Checks that a label from create_label is a single text without shadows, or a text with two
 * shadow copies that follows every change of wording but keeps its shadow colour.
 */
#include <gtest/gtest.h>

#include "engine/resources.hpp"
#include "game/foundation/text_utils.hpp"

TEST(TextUtils, LabelsWithAndWithoutShadow) {
    engine::Resources res;
    auto plain = game::TextUtils::create_label(res, "", 20);
    EXPECT_EQ(plain->text->text(), "");
    EXPECT_FALSE(plain->s1);
    EXPECT_EQ(plain->numChildren(), 1);
    EXPECT_EQ(plain->text->fill.color.g, 1.0);  // white by default

    auto shadowed = game::TextUtils::create_label(res, "10", 60, game::Rgb{1, 0, 0}, false, "Roboto-Regular.ttf");
    ASSERT_TRUE(shadowed->s1 && shadowed->s2);
    EXPECT_EQ(shadowed->child(2), shadowed->text);  // main text in front
    shadowed->update("20");
    for (const auto& t : {shadowed->text, shadowed->s1, shadowed->s2}) EXPECT_EQ(t->text(), "20");
    shadowed->updateColor({0, 0, 1});
    EXPECT_EQ(shadowed->text->fill.color.b, 1.0);
    // After updateColor the main text has blue 1.0, while the shadow stays at 107/255, about 0.42.
    EXPECT_NEAR(shadowed->s1->fill.color.b, 107 / 255.0, 1e-9);  // shadows keep their colour
    EXPECT_GT(shadowed->text->width, 0);
}
