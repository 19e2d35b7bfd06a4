/*
 * Checks the language picker: where its entries stand, which one is marked, what a choice stores
 * and which scene comes next. The scene is opened with an optional coming_from parameter, which
 * decides the return for a choice or the close button, while the back key ignores it. The current
 * language is read when the scene is built, so tests set it, or install a text lookup, before
 * opening.
 */
#include "game/menus/scene_languages.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/console.hpp"
#include "game/foundation/comp_localization.hpp"
#include "menus_fixture.hpp"
#include "shots.hpp"
#include "test_support/temp_dir.hpp"

namespace {

using engine::Phase;

struct LanguagesTest : menus_test::Fixture {
    game::SceneLanguages* langs() { return scene<game::SceneLanguages>("common.scene-languages"); }
    void open(const nlohmann::json& params = nlohmann::json::object()) {
        start("scene-landing");
        settle();
        engine().scenes.gotoScene("common.scene-languages", {.params = params});
        settle();
        ASSERT_EQ(current(), "common.scene-languages");
    }
    void choose(std::size_t i) {
        tapOn(*langs()->entries[i].text);
        settle();
    }
};

TEST_F(LanguagesTest, SevenLanguagesInTwoColumnsAllOnScreen) {
    open();
    const auto& e = langs()->entries;
    ASSERT_EQ(e.size(), 7u);
    const double W = engine().visibleWidth();
    for (std::size_t i = 0; i < 7; ++i) {
        // Five entries fill the left column and the other two the right one, 45 units apart. Entry
        // 6 stands at x 225, y 45 * (6 - 5) = 45.
        EXPECT_EQ(e[i].text->x, i < 5 ? 0 : 225) << i;
        EXPECT_EQ(e[i].text->y, 45.0 * static_cast<double>(i < 5 ? i : i - 5)) << i;
        // x and y are the list's own; the screen check needs the bounds in content units, which
        // also take in the text's width.
        const engine::Rect b = e[i].text->contentBounds();
        EXPECT_GE(b.xMin, 0) << e[i].lang_name;
        EXPECT_LE(b.xMax, W) << e[i].lang_name;
    }
    EXPECT_EQ(e[0].value, "en");
    EXPECT_EQ(e[0].lang_name, "English");
    // No current language: the mark stays at the list's origin.
    EXPECT_EQ(langs()->check->x, 0);
    EXPECT_EQ(langs()->check->y, 0);
    const engine::Rect c = langs()->closeButton->contentBounds();
    EXPECT_LE(c.yMax, engine().visibleHeight());
    menus_test::shot(engine(), "languages");
}

TEST_F(LanguagesTest, TheCurrentLanguageIsChecked) {
    start("scene-landing");
    app().language = "pt";
    engine().scenes.gotoScene("common.scene-languages");
    settle();
    const auto& e = langs()->entries;
    // Entry 5 is the first of the right column, so the mark belongs at 225 - 75 - 15 = 135.
    EXPECT_EQ(langs()->check->x, e[5].text->x - 75 - 15);
    EXPECT_EQ(langs()->check->y, e[5].text->y);
    menus_test::shot(engine(), "languages-checked");
}

TEST_F(LanguagesTest, AChoiceIsStoredAndReturnsWhereItCameFrom) {
    struct Case {
        nlohmann::json params;
        std::string back;
    };
    for (const Case& c : {Case{nlohmann::json::object(), "scene-main-menu"},
                          Case{{{"coming_from", "scene-countries"}}, "scene-countries"}}) {
        fx.close();
        fx.open({});
        open(c.params);
        // Without coming_from, the main menu is the fallback.
        EXPECT_EQ(langs()->returnScene(), c.back);
        choose(2);
        EXPECT_EQ(current(), c.back);
        EXPECT_EQ(app().language, "fr");
        EXPECT_EQ(app().language_name, "Français");
        EXPECT_EQ(app().store.get("language"), "fr");
        EXPECT_EQ(app().store.get("language_name"), "Français");
    }
}

TEST_F(LanguagesTest, CloseReturnsAndTheBackKeyAlwaysGoesToTheMainMenu) {
    open({{"coming_from", "scene-countries"}});
    tapOn(*langs()->closeButton);
    settle();
    EXPECT_EQ(current(), "scene-countries");
    // Closing is not choosing: no language is stored.
    EXPECT_TRUE(app().store.get("language").is_null());

    engine().scenes.gotoScene("common.scene-languages", {.params = {{"coming_from", "scene-countries"}}});
    settle();
    engine().input.key("back", Phase::up);  // a release alone does nothing
    frames(2);
    EXPECT_EQ(current(), "common.scene-languages");
    // A press this time. The scene was again opened with coming_from naming the countries scene,
    // yet the main menu comes up.
    back();
    settle();
    EXPECT_EQ(current(), "scene-main-menu");
}

TEST_F(LanguagesTest, TextsReloadOnlyWhenALookupIsBound) {
    // Without one: stored and set, and a console line says the reload is skipped.
    {
        std::vector<std::string> lines;
        // The sink keeps a reference to lines, so the previous one must be put back before this
        // block ends.
        auto prev =
            engine::setConsoleSink([&](std::string_view, std::string_view t) { lines.emplace_back(t); });
        open();
        choose(0);
        engine::setConsoleSink(std::move(prev));
        EXPECT_EQ(app().language, "en");
        EXPECT_NE(
            std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.find("not reloaded") != std::string::npos; }),
            lines.end());
    }
    // With one: its texts follow the choice.
    fx.close();
    fx.open({});
    test_support::TempDir root;
    auto write = [](const std::filesystem::path& p, const std::string& body) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << "<plist><dict>" << body << "</dict></plist>";
    };
    write(root.path() / "Assets/Data/languages.plist",
          "<key>en</key><string>English</string><key>fr</key><string>Français</string>");
    write(root.path() / "Assets/Sound/Speech/Alphabets/fr/data.plist", "<key>a</key><string>avion</string>");
    // Installed after the app opens and before the scene is built, so the list comes from this
    // file with its two languages instead of the usual seven.
    app().localization =
        std::make_unique<game::Localization>(root.path().string(), nlohmann::json{{"display", "upper"}}, "en",
                                             nlohmann::json{{"fr", {{"name", "fr"}}}});
    open();
    ASSERT_EQ(langs()->entries.size(), 2u);
    // English has no text for the key here, so the key itself comes back until French is loaded.
    EXPECT_EQ(app().localization->get("a"), "a");
    choose(1);
    EXPECT_EQ(app().localization->get("a"), "avion");
    EXPECT_EQ(current(), "scene-main-menu");
}

}  // namespace
