/*
 * Writes small plist files into a temporary folder and checks the word table that construct builds
 * from them. Until construct has run, the object is only set up with its folder, settings,
 * language and language list. A lookup that finds no entry returns the word itself.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/foundation/comp_localization.hpp"
#include "test_support/temp_dir.hpp"

namespace {
// A stream does not create missing folders, so they are made first. The temporary stream closes at
// the end of its statement, which puts the text on disk before anything reads it.
void write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}
std::string plist(const std::string& body) { return "<?xml version=\"1.0\"?><plist><dict>" + body + "</dict></plist>"; }
}  // namespace

TEST(Localization, ReadsTheSpeechTablesOfAKnownLanguage) {
    test_support::TempDir d;
    const auto base = d.path() / "Assets/Sound/Speech";
    // The last key has no string after it: a and b are read, and odd is dropped without spoiling
    // the pairs before it.
    write(base / "Alphabets/English/data.plist", plist("<key>a</key><string>apple</string><key>b</key><string>ball</string><key>odd</key>"));
    write(base / "Animals/English/data.plist", plist("<key>b</key><string>bear</string>"));
    write(d.path() / "Assets/Data/languages.plist", plist("<key>English</key><string>en</string>"));

    game::Localization l(d.path().string(), {{"display", "upper"}, {"mode", "Numbers"}}, "English",
                         {{"en", {{"name", "English"}}}});
    l.construct();
    EXPECT_EQ(l.get_alphabet_count(), 2);  // read as far as it pairs
    EXPECT_EQ(l.get("a"), "apple");
    EXPECT_EQ(l.get("b"), "bear");  // a later file replaces
    EXPECT_EQ(l.get("zebra"), "zebra");
    EXPECT_EQ(l.get("12"), "12");
    EXPECT_EQ(l.get_lang_code(), "en");
    ASSERT_EQ(l.the_lang_list().size(), 1u);

    // Missing inputs, or a language that is not one of the list, build an empty table.
    for (const char* lang : {"", "../../etc", "Klingon"}) {
        game::Localization bad(d.path().string(), {{"display", "upper"}}, lang, nullptr);
        bad.construct();
        EXPECT_EQ(bad.get_alphabet_count(), 0) << lang;
        EXPECT_EQ(bad.get("a"), "a") << lang;
    }
    // English does have files here, but without settings and language list they are not used and
    // the word comes back unchanged.
    game::Localization none(d.path().string(), nullptr, "English", nullptr);
    none.construct();
    EXPECT_EQ(none.get("a"), "a");
}
