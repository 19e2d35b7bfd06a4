/*
 * Checks how a URL travels through Links: its form is tested first, a well-formed one goes to the
 * opener function, and the opener's answer becomes the result. The opener is replaced by a lambda
 * that records what it was handed, so no browser starts.
 */
#include <gtest/gtest.h>

#include "engine/services/links.hpp"

using engine::Links;

TEST(Links, OnlyWellFormedUrlsReachTheOpenerAndItsAnswerIsReported) {
    std::vector<std::string> handed;
    Links links([&](const std::string& url) {
        handed.push_back(url);
        // `rfind` with position 0 is a test for the start of the text. The market links are
        // therefore handed over, but refused.
        return url.rfind("https:", 0) == 0;  // this machine opens web pages only
    });
    EXPECT_TRUE(links.openURL("https://example.org/page"));
    EXPECT_FALSE(links.openURL("market://details?id=com.maker.other"));
    EXPECT_FALSE(links.showRatePrompt("com.maker.sportsday"));

    // A scheme must start with a letter, and a space or line break spoils the URL wherever it
    // stands. None of these may reach the opener.
    for (const char* bad : {"", "no scheme", ":x", "1http://x", "ht tp://x", "java script:alert(1)",
                            "https://x\n--option", "-e://x"})
        EXPECT_FALSE(links.openURL(bad)) << bad;

    EXPECT_EQ(handed,
              (std::vector<std::string>{"https://example.org/page", "market://details?id=com.maker.other",
                                        "market://details?id=com.maker.sportsday"}));
    EXPECT_EQ(links.opened(), handed);
}

TEST(Links, MailComposerEncodesItsFields) {
    std::string handed;
    Links links([&](const std::string& url) {
        handed = url;
        return true;
    });
    EXPECT_TRUE(links.showMailComposer("hello@maker.example", "Hi!"));
    EXPECT_EQ(handed, "mailto:hello@maker.example?subject=Hi%21");
    // Nothing a field holds can add another field or header.
    EXPECT_EQ(Links::mailtoUrl("a@b.c?cc=x@y.z", "A & B", "line 1\nline 2"),
              "mailto:a@b.c%3Fcc%3Dx@y.z?subject=A%20%26%20B&body=line%201%0Aline%202");
}

TEST(Links, SchemeCheckOfTheSystemOpener) {
    // Schemes are returned in lower case, so callers can compare them directly.
    EXPECT_EQ(Links::schemeOf("HTTPS://x"), "https");
    EXPECT_EQ(Links::schemeOf("market://details?id=a"), "market");
    EXPECT_EQ(Links::schemeOf("fb+app.v-2:page"), "fb+app.v-2");
    EXPECT_EQ(Links::schemeOf("a;b://x"), "");
    // A scheme nobody registers is never handed to SDL (which would claim success).
    EXPECT_FALSE(Links::systemHandles("sportsday-no-such-scheme"));
    EXPECT_FALSE(Links::systemHandles("$(touch /tmp/x)"));
    EXPECT_FALSE(Links().openURL("sportsday-no-such-scheme://x"));
}
