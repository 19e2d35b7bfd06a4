/*
 * Opens the results panel in a started app without a simulator and checks its lines, titles,
 * flags, scrolling and ways to close. Most tests build rows with rowsOf(), show them with open(),
 * then find display objects by name or send touches and step the app. Time matters: the scroll to
 * the player's own line starts only after a delay, so tests advance the clock explicitly. The last
 * test runs on the simulator, where the panel replaces the given rows with samples.
 */
#include "game/leaderboards/leaderboard_panel.hpp"

#include <gtest/gtest.h>

#include "engine/display/image.hpp"
#include "game/foundation/text_utils.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/scenes.hpp"
#include "leaderboard_fixture.hpp"
#include "test_support/app_fixture.hpp"

using game::LeaderboardPanel;
using game::LeaderboardRow;

namespace {

// Only rank 10 gets ownId, so fewer than ten rows never contain it. The counts are padded strings
// like those from parseResultsData; the panel shows them without the zeros, and 3 + 2 + 10 gives
// the total 15.
std::vector<LeaderboardRow> rowsOf(int n, const std::string& ownId = "me") {
    std::vector<LeaderboardRow> rows;
    for (int i = n; i >= 1; --i) {  // given in reverse: the panel sorts by rank
        LeaderboardRow r;
        r.user_id = i == 10 ? ownId : "p" + std::to_string(i);
        r.alias = "Player " + std::to_string(i);
        r.rank = i;
        r.gold = "003";
        r.silver = "002";
        r.bronse = "010";
        r.country = {"brazil", "BR"};
        rows.push_back(r);
    }
    return rows;
}

// Searches depth first and returns the first match below o; o itself is not compared. The
// isGroup() check is what makes the cast valid.
std::shared_ptr<engine::DisplayObject> find(const engine::DisplayObject& o, const std::string& name) {
    if (!o.isGroup()) return nullptr;
    for (const auto& c : static_cast<const engine::Group&>(o).children()) {
        if (c->name == name) return c;
        if (auto f = find(*c, name)) return f;
    }
    return nullptr;
}

std::string textOf(const engine::DisplayObject& g, const std::string& name) {
    auto label = std::dynamic_pointer_cast<game::Label>(find(g, name));
    // A missing label gives a text that no test expects, so the comparison fails with a message
    // instead of following a null pointer.
    return label && label->text ? label->text->text() : "<none>";
}

struct Panel : testing::Test {
    test_support::AppFixture f{{.simulator = false}};
    game::App& app = *f.app;
    std::shared_ptr<LeaderboardPanel> panel;
    int finished = 0;

    Panel() {
        game::startUp(app, false);
        app.gameNetworkHelper->playerID = "me";
    }
    void open(const std::optional<std::vector<LeaderboardRow>>& rows,
              const std::string& category = "global") {
        // Tests open several panels in a row; the previous one leaves the stage and the finish
        // count starts again at zero.
        if (panel) panel->removeSelf();
        finished = 0;
        panel = app.gameNetworkHelper->buildResultsTable(app, rows, category);
        panel->addEventListener("onPanelFinish", [this](const engine::Event&) { ++finished; });
        app.engine.stage->insert(panel);
        f.advance(50);
    }
    void touch(engine::Phase phase, engine::Point p) {
        // Each touch gets a frame of its own, so the phases of a gesture are handled one after
        // another.
        app.engine.input.touch(0, phase, p.x, p.y);
        app.engine.step();
    }
    engine::Point centreOf(const std::shared_ptr<engine::DisplayObject>& o) {
        const engine::Rect b = o->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
};

TEST_F(Panel, LinesScrollOnlyWhenTallerThanTheView) {
    open(rowsOf(7, "nobody"));
    EXPECT_FALSE(panel->scrollView);
    EXPECT_EQ(panel->lines->numChildren(), 7);
    EXPECT_EQ(panel->lines->y, 25);
    EXPECT_EQ(textOf(*panel->lines->child(0), "rank"), "1");  // sorted by rank
    EXPECT_EQ(textOf(*panel->lines->child(0), "gold"), "3");
    EXPECT_EQ(textOf(*panel->lines->child(0), "total"), "15");
    // Lines are 30 apart: the seventh starts at 6 x 30.
    EXPECT_EQ(panel->lines->child(6)->y, 180);
    open(rowsOf(8, "nobody"));
    ASSERT_TRUE(panel->scrollView);
    EXPECT_EQ(panel->scrollView->y, 25);
    // Uniformly scaled to 0.9 of the narrow screen, and centred by its measured size.
    const double sw = app.engine.visibleWidth(), sh = app.engine.visibleHeight();
    EXPECT_NEAR(panel->box->xScale, 0.9 * sw / 375, 1e-9);
    EXPECT_EQ(panel->box->yScale, panel->box->xScale);
    const engine::Rect b = panel->box->contentBounds();
    EXPECT_NEAR(b.xMin, (sw - (b.xMax - b.xMin)) / 2, 1e-6);
    EXPECT_NEAR(panel->box->y, (sh - (b.yMax - b.yMin)) / 2, 1e-6);
}

TEST_F(Panel, OwnLineIsHighlightedAndScrolledIntoView) {
    struct Case {
        int ownRank;  // 0: the player has no line
        double scrolled;
    };
    // Rank 10 starts at 9 x 30 = 270 and is scrolled to the top of the view. Rank 20 would need
    // 570, but the scroll stops where the content ends, at 365. Rank 1 and a player without a line
    // leave the view at the top.
    for (const Case& c : {Case{10, -270}, Case{1, 0}, Case{20, -365}, Case{0, 0}}) {
        SCOPED_TRACE(c.ownRank);
        auto rows = rowsOf(20, "x");
        for (auto& r : rows) r.user_id = r.rank == c.ownRank ? "me" : "p" + std::to_string(r.rank);
        open(rows, "Darts");
        ASSERT_TRUE(panel->scrollView);
        EXPECT_EQ(bool(panel->ownLine), c.ownRank != 0);
        EXPECT_EQ(bool(find(*panel->lines, "highlight")), c.ownRank != 0);
        // open() has already advanced 50 ms, so this reaches 450 ms, and the next step 950 ms,
        // well past the scroll.
        f.advance(400);
        EXPECT_EQ(panel->scrollView->getContentPosition().y, 0);  // not before 550 ms
        f.advance(500);
        EXPECT_NEAR(panel->scrollView->getContentPosition().y, c.scrolled, 1e-9);
    }
}

TEST_F(Panel, TitlesAndTheTotalsHead) {
    struct Case {
        const char* category;
        const char* title;
        bool icon;
    };
    for (const Case& c : {Case{"global", "ZENDRELL", false}, Case{"HeightJump", "High Jump", true},
                          Case{"Formula", "Formula Racing", true}, Case{"Bowling", "Bowling", true}}) {
        // Without rows the panel still builds its title and heads, just no lines.
        open(std::nullopt, c.category);
        EXPECT_EQ(textOf(*panel->box, "title"), c.title);
        // The cast tells an icon from a head of another kind: only an image counts, and the global
        // board has none.
        EXPECT_EQ(bool(std::dynamic_pointer_cast<engine::Image>(find(*panel->box, "totalsHead"))), c.icon);
        EXPECT_EQ(panel->lines->numChildren(), 0);
    }
}

TEST_F(Panel, FlagsComeFromTheCountryTable) {
    // rowsOf() lists the highest rank first, so rows[0] is the third line on the panel and rows[1]
    // the second.
    auto rows = rowsOf(3);
    rows[0].country = {"../../etc/passwd", ""};  // never a file name: read as the fallback country
    rows[1].user_id = "me";
    app.selected_country = "japan";
    open(rows);
    auto flagOf = [&](int i) {
        return std::static_pointer_cast<engine::Image>(find(*panel->lines->child(i), "flag"))->imageName();
    };
    EXPECT_EQ(flagOf(0), "Assets/Images/Flags/brazil.png");
    EXPECT_EQ(flagOf(1), "Assets/Images/Flags/japan.png");  // the own line: the chosen country
    EXPECT_EQ(flagOf(2), "Assets/Images/Flags/united_states_of_america.png");
    // A chosen country that is not in the table falls back in the same way as a row's country.
    app.selected_country = "atlantis";
    open(rows);
    EXPECT_EQ(flagOf(1), "Assets/Images/Flags/united_states_of_america.png");
}

TEST_F(Panel, ClosesByBackKeyButtonOrBackdrop) {
    int sceneBack = 0;
    app.backbutton.push([&] { ++sceneBack; });
    auto keyBack = [&] {
        app.engine.input.key("back", engine::Phase::down);
        app.engine.input.key("back", engine::Phase::up);
        app.engine.step();
    };

    open(rowsOf(3));
    // The scene's handler and the panel's on top of it. Each way of closing must remove just the
    // panel's, so that the next back key reaches the scene.
    EXPECT_EQ(app.backbutton.size(), 2u);
    keyBack();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(app.backbutton.size(), 1u);

    open(rowsOf(3));
    const auto closeAt = centreOf(panel->closeButton);
    touch(engine::Phase::began, closeAt);
    touch(engine::Phase::ended, closeAt);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(app.backbutton.size(), 1u);

    open(rowsOf(3));
    const engine::Point outside{3, 3}, onBody = centreOf(panel->body);
    // Closing by the backdrop needs a touch that both begins and ends outside the box. The first
    // gesture begins on the box, and the second is cancelled before its end arrives.
    touch(engine::Phase::began, onBody);  // begins on the box: never closes
    touch(engine::Phase::ended, outside);
    touch(engine::Phase::began, outside);
    touch(engine::Phase::cancelled, outside);
    touch(engine::Phase::ended, outside);
    EXPECT_EQ(finished, 0);
    touch(engine::Phase::began, outside);
    touch(engine::Phase::ended, outside);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(app.backbutton.size(), 1u);
    // The panel has already finished, so removing it must neither take the scene's handler off the
    // stack nor report a second finish.
    panel->removeSelf();
    keyBack();  // the scene's own handler
    EXPECT_EQ(sceneBack, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(Panel, ScrollViewFollowsTheFinger) {
    open(rowsOf(20, "nobody"));
    ASSERT_TRUE(panel->scrollView);
    const engine::Point p = centreOf(panel->scrollView);
    touch(engine::Phase::began, p);
    touch(engine::Phase::moved, {p.x, p.y - 100});
    EXPECT_LT(panel->scrollView->getContentPosition().y, -50);
    // Pulls the content far below its top edge; after the release it has two seconds to come to
    // rest at 0.
    touch(engine::Phase::moved, {p.x, p.y + 300});
    touch(engine::Phase::ended, {p.x, p.y + 300});
    f.advance(2000);
    EXPECT_EQ(panel->scrollView->getContentPosition().y, 0);  // never past the top
    // A drag that ends after scrolling must not be taken for a touch that closes the panel.
    EXPECT_EQ(finished, 0);
}

TEST(PanelOnSimulator, ShowsSampleRowsWithoutChangingThePlayer) {
    test_support::AppFixture f;  // simulator
    game::startUp(*f.app, false);
    f.app->gameNetworkHelper->playerID = "real-player";
    auto panel = f.app->gameNetworkHelper->buildResultsTable(*f.app, rowsOf(12), "global");
    // Twelve rows were passed in, yet three samples are shown. The own line is found by the sample
    // id, while the client's playerID must keep its value, since signed-in work depends on it.
    ASSERT_EQ(panel->lines->numChildren(), 3);
    EXPECT_EQ(panel->ownLine, panel->lines->child(0));  // "666", rank 1
    EXPECT_EQ(textOf(*panel->lines->child(0), "gold"), "999");
    EXPECT_EQ(f.app->gameNetworkHelper->playerID, "real-player");
}

}  // namespace
