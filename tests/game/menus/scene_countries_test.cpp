/*
 * Opens the country picker and checks its list, its scrolling and the ways out of it. A long drag
 * scrolls, while a near-still touch chooses a row, saves the country and returns to the landing;
 * the back key and close button return without changing anything. The app's store and fields are
 * compared after the scene change, as the choice has to outlive the picker.
 */
#include "game/menus/scene_countries.hpp"

#include <set>

#include "engine/resources.hpp"
#include "game/foundation/ui_button.hpp"
#include "menus_fixture.hpp"

namespace {

using menus_test::Fixture;

struct CountriesTest : Fixture {
    // Looked up on every call, because each visit may have its own scene object; null if the scene
    // isn't there.
    game::SceneCountries* picker() { return scene<game::SceneCountries>("scene-countries"); }
    void open() {
        start();
        engine().scenes.gotoScene("scene-countries");
        settle();
        // A failed assertion here leaves only open(), not the test that called it.
        ASSERT_EQ(current(), "scene-countries");
    }
    /// The centre of row k (from 0) on screen.
    engine::Point rowCentre(std::size_t k) {
        const engine::Rect b = picker()->rows[k].hitArea->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
};

// Every name gains a leading space, each underscore becomes a space, and the letter after it is
// raised. A digit stays as it is, and two underscores give two spaces.
TEST(CountryNames, FirstToUpper) {
    const std::pair<const char*, const char*> cases[] = {
        {"united_states_of_america", " United States Of America"},
        {"brazil", " Brazil"},
        {"bosnia_and_herzegovina", " Bosnia And Herzegovina"},
        {"x", " X"},
        {"1st_place", " 1st Place"},
        {"a__b", " A  B"}};
    for (const auto& [key, name] : cases) EXPECT_EQ(game::firstToUpper(key), name) << key;
}

TEST_F(CountriesTest, ListsEveryCountryOnceWithTheChoiceMarked) {
    open();
    const auto& rows = picker()->rows;
    ASSERT_EQ(rows.size(), 99u);
    EXPECT_EQ(rows[0].key, "united_states_of_america");
    EXPECT_EQ(rows[1].key, "brazil");
    std::set<std::string> keys;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        keys.insert(rows[k].key);
        EXPECT_FALSE(app().resources().missing("Assets/Images/Flags/" + rows[k].key + ".png")) << rows[k].key;
        // Rows are 40 units apart, so row 5 starts at 200.
        EXPECT_DOUBLE_EQ(rows[k].group->y, 40.0 * static_cast<double>(k));
        // The first two rows stand outside the alphabetical order, so the first pair compared is
        // rows 2 and 3.
        if (k > 2) {
            EXPECT_LT(rows[k - 1].key, rows[k].key);
        }
    }
    // As many different keys as rows, so no country is listed twice.
    EXPECT_EQ(keys.size(), 99u);
    EXPECT_TRUE(rows[0].chosen);
    EXPECT_DOUBLE_EQ(rows[0].hitArea->alpha, 0.1);
    for (std::size_t k = 1; k < rows.size(); ++k) EXPECT_FALSE(rows[k].chosen);
}

TEST_F(CountriesTest, ADragScrollsAndATouchChooses) {
    open();
    const engine::Point p = rowCentre(5);
    // Moves up by 120 units, the height of three rows, which is far too long to count as a choice.
    drag(p.x, p.y, p.x, p.y - 120);
    settle();
    EXPECT_EQ(current(), "scene-countries");
    EXPECT_EQ(app().store.get("selected_country"), "united_states_of_america");  // the landing's
    EXPECT_LT(picker()->scrollView->getContentPosition().y, -50);

    // A touch that moves 10 units or less chooses the row under it.
    const std::size_t k = 12;
    // Must be taken after the scroll, since it is the row's place on the screen.
    const engine::Point q = rowCentre(k);
    // A copy, because it is still needed after the picker has given way to the landing.
    const std::string key = picker()->rows[k].key;
    drag(q.x, q.y, q.x + 10, q.y);
    // The marks are read before the settle, while the picker is still there to be asked.
    EXPECT_TRUE(picker()->rows[k].chosen);
    EXPECT_FALSE(picker()->rows[0].chosen);
    EXPECT_DOUBLE_EQ(picker()->rows[0].hitArea->alpha, 0);
    settle();
    EXPECT_EQ(current(), "scene-landing");
    EXPECT_EQ(app().store.get("selected_country"), key);
    EXPECT_EQ(app().selected_country, key);
    EXPECT_EQ(app().selected_countryCODE, app().GLOBAL_CONFIG.countryCode(key));
}

TEST_F(CountriesTest, BackAndCloseLeaveTheCountryAlone) {
    open();
    back();
    settle();
    EXPECT_EQ(current(), "scene-landing");
    // Goes straight to the scene, as open() would start the app a second time.
    engine().scenes.gotoScene("scene-countries");
    settle();
    tapOn(*picker()->closeButton);
    settle();
    EXPECT_EQ(current(), "scene-landing");
    EXPECT_EQ(app().store.get("selected_country"), "united_states_of_america");  // the landing's
}

}  // namespace
