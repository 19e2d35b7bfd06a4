/*
 * Construction runs in one pass: `construct` picks the rows and the own id, then `build` sorts a
 * copy of the rows, stacks the parts from back to front, turns each row into a group with
 * `makeLine`, and hands the group of lines to `makeScrollView` when it is too tall. Fitting the
 * box to the screen comes last, since it measures the finished parts. The backdrop, the close
 * button and the back key all end in `close`, where `closed_` lets one of them through. The two
 * touch paths also pop the back-key entry that `build` pushed. `scope_` holds the listeners and
 * the delayed scroll, so cancelling it silences them together.
 */
#include "game/leaderboards/leaderboard_panel.hpp"

#include <algorithm>

#include "engine/anim/tween.hpp"
#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"
#include "engine/display/text.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/text_utils.hpp"
#include "game/foundation/ui_button.hpp"

namespace game {

namespace {

// The body is the header plus the view of the lines, 25 + 235 = 260, so these two and
// `kViewHeight` have to change together.
constexpr double kBodyHeight = 260, kHeaderHeight = 25;
// An alias starts at x 80, so it may reach 225, just short of the gold picture at 230 and the gold
// count at 233.
constexpr double kAliasRoom = 145;  // from the alias to the gold column
const engine::Color kBlue{0, 39 / 255.0, 118 / 255.0, 1};
const engine::Color kYellow{1, 223 / 255.0, 0, 1};
const engine::Color kGreen{0, 155 / 255.0, 58 / 255.0, 1};
const Rgb kBlack{0, 0, 0};
const Rgb kWhite{1, 1, 1};

std::shared_ptr<engine::RectShape> rect(double x, double y, double w, double h, engine::Color c) {
    auto r = engine::RectShape::create(x, y, w, h);
    r->setFillColor(c);
    return r;
}

// Reads a count from the digits alone: "042" goes 0, 4, 42. Other characters are skipped, and an
// empty string gives 0.
long number(const std::string& count) {
    long v = 0;
    for (char ch : count)
        if (ch >= '0' && ch <= '9') v = v * 10 + (ch - '0');
    return v;
}

}  // namespace

// A category outside these cases is its own title, so an unknown key is shown as it stands.
std::string LeaderboardPanel::titleFor(const std::string& category) {
    if (category == "global") return "ZENDRELL";
    if (category == "HeightJump") return "High Jump";
    if (category == "Formula") return "Formula Racing";
    return category;
}

std::vector<LeaderboardRow> LeaderboardPanel::sampleRows(const GameConfig& config) {
    // The second field is "MK" only if the config knows that code, and empty otherwise.
    const CountryByCode macedonia{"macedonia", config.countryByISO("MK") ? "MK" : ""};
    auto row = [&](long rank, const char* id, const char* alias, const char* g, const char* s,
                   const char* b) {
        LeaderboardRow r;
        r.user_id = id;
        r.alias = alias;
        r.rank = rank;
        r.gold = g;
        r.silver = s;
        r.bronse = b;
        r.country = macedonia;
        // Packed from the same strings the line shows, so score and columns agree: "003", "002",
        // "001" give 1003002001 followed by the country code. The panel itself reads the strings.
        r.result =
            GameNetworkHelper::medalScore({number(g), number(s), number(b)}, config.countryCode("macedonia"));
        return r;
    };
    // Listed from rank 3 down to 1; the sort in `build` turns them round, so "666" comes out on
    // top.
    return {row(3, "sample-player", "Sample Player", "003", "002", "001"),
            row(2, "sample-player", "Sample Player", "001", "002", "003"),
            row(1, "666", "You", "999", "999", "999")};
}

// `build` takes weak references to the panel, so it can run only once a shared_ptr owns it, not in
// the constructor. Without a network helper the own id is empty and no line counts as the
// player's.
std::shared_ptr<LeaderboardPanel> LeaderboardPanel::construct(
    App& app, const std::optional<std::vector<LeaderboardRow>>& rows, const std::string& category) {
    std::shared_ptr<LeaderboardPanel> panel(new LeaderboardPanel(app));
    panel->name = "leaderboardPanel";
    // The simulator shows sample rows; "666" marks the own line for this panel only.
    if (app.device.isSimulator)
        panel->build(sampleRows(app.GLOBAL_CONFIG), category, "666");
    else
        panel->build(rows.value_or(std::vector<LeaderboardRow>{}), category,
                     app.gameNetworkHelper ? app.gameNetworkHelper->playerID : std::string());
    return panel;
}

void LeaderboardPanel::build(const std::vector<LeaderboardRow>& given, const std::string& category,
                             const std::string& ownId) {
    engine::Resources& res = app_.resources();
    const std::string& font = app_.GLOBAL_CONFIG.fonts.Regular;
    const double sw = app_.engine.visibleWidth(), sh = app_.engine.visibleHeight();

    // A copy, because the caller's rows are const. The sort is stable, so rows that share a rank
    // keep the order they came in.
    std::vector<LeaderboardRow> rows = given;
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });

    // The handlers below sit on children the panel owns. A strong reference in them would close a
    // circle and keep the panel alive for good.
    auto weakSelf = engine::weakSelf(this);

    // The backdrop closes the panel on a touch that begins and ends on it.
    auto back = rect(0, 0, sw, sh, {1, 1, 1, 0.6});
    back->name = "backdrop";
    // `backdropTouch_` carries the state between phases: began on the backdrop sets it, and ended
    // closes only if it is still set. A touch that starts on the box and ends out here finds it
    // false and does nothing.
    scope_.add(back->addEventListener(engine::kTouchEvent, [weakSelf](const engine::Event& e) {
        auto self = weakSelf.lock();
        if (!self) return true;
        if (e.phase == engine::Phase::began) {
            self->backdropTouch_ = true;
        } else if (e.phase == engine::Phase::ended) {
            const bool close = self->backdropTouch_;
            self->backdropTouch_ = false;
            // `closed_` is tested before the pop, because a second pop would take an entry that is
            // not this panel's. The pop also comes before `close`, whose event may lead the owner
            // to push an entry of its own.
            if (close && !self->closed_) {
                self->app_.backbutton.pop();
                self->close();
            }
        } else if (e.phase == engine::Phase::cancelled) {
            self->backdropTouch_ = false;
        }
        return true;
    }));
    scope_.add(back->addEventListener(engine::kTapEvent, [](const engine::Event&) { return true; }));
    insert(back);
    backdrop = back;

    // The contents get a group of their own so that the fitting at the end can scale and move them
    // while the backdrop goes on covering the screen.
    box = std::make_shared<engine::Group>();
    box->name = "box";
    insert(box);

    auto bodyRect = rect(0, 0, kWidth, kBodyHeight, {kBlue.r, kBlue.g, kBlue.b, 0.6});
    bodyRect->name = "body";
    // Shared by body and header. A drag from the backdrop that is released on the box loses the
    // flag and does not close, while a finger merely moving across the box leaves it set.
    auto onBox = [weakSelf](const engine::Event& e) {
        if (auto self = weakSelf.lock())
            if (e.phase == engine::Phase::began || e.phase == engine::Phase::ended || e.phase == engine::Phase::cancelled)
                self->backdropTouch_ = false;
        return true;
    };
    scope_.add(bodyRect->addEventListener(engine::kTouchEvent, onBox));
    scope_.add(bodyRect->addEventListener(engine::kTapEvent, [](const engine::Event&) { return true; }));
    box->insert(bodyRect);
    body = bodyRect;

    auto header = rect(0, 0, kWidth, kHeaderHeight, kYellow);
    scope_.add(header->addEventListener(engine::kTouchEvent, onBox));
    box->insert(header);
    auto title = TextUtils::create_label(res, titleFor(category), 12, kBlack, true, font);
    title->x = 5;
    title->y = 5;
    title->name = "title";
    box->insert(title);

    const char* medals[] = {"gold", "silver", "bronse"};
    // The counts in `makeLine` stand at 233, 270 and 305 under these pictures, so both sets of
    // positions move together.
    const double medalX[] = {230, 265, 300};
    for (int i = 0; i < 3; ++i) {
        auto m = engine::Image::create(std::string("Assets/Images/MainMenu/") + medals[i] + ".png", 18, 23);
        m->x = medalX[i];
        m->y = 1;
        box->insert(m);
    }
    // "global" skips the lookup, and a key the config does not know gives null; both end with the
    // word TOTAL over the last column. The factor 0.085 brings a picture of 200 by 200 down to 17
    // by 17, within the 25 of the header.
    if (const GameEntry* g = category == "global" ? nullptr : app_.GLOBAL_CONFIG.game(category)) {
        auto icon = engine::Image::create("Assets/Images/MainMenu/icons_small/" + g->icon.name + ".png",
                                          0.085 * g->icon.w, 0.085 * g->icon.h);
        icon->x = 335;
        icon->y = 1;
        icon->setFillColor(0, 0, 0);
        icon->name = "totalsHead";
        box->insert(icon);
    } else {
        auto total = TextUtils::create_label(res, "TOTAL", 12, kBlack, true, font);
        total->x = 335;
        total->y = 5;
        total->name = "totalsHead";
        box->insert(total);
    }

    // Sits above the box, flush with its right edge: from -44 to -10, which leaves a gap of 10
    // over the header.
    closeButton = UIButton::construct({.name = "close", .w = 31, .h = 34});
    closeButton->x = kWidth - 31;
    closeButton->y = -44;
    closeButton->name = "close";
    // Unlike the backdrop, the button does not ask where the touch began; an ended phase here is
    // enough. It clears the backdrop's flag in whatever phase it gets.
    closeButton->setTouch([weakSelf](const engine::Event& e) {
        auto self = weakSelf.lock();
        if (!self) return true;
        self->backdropTouch_ = false;
        if (e.phase == engine::Phase::began) {
            if (self->app_.sound_controls) self->app_.sound_controls->play_effect("menu-button");
        } else if (e.phase == engine::Phase::ended && !self->closed_) {
            self->app_.backbutton.pop();
            self->close();
        }
        return true;
    });
    box->insert(closeButton);

    // This action closes without popping; the touch handlers pop the entry themselves before they
    // call `close`.
    app_.backbutton.push(
        [weakSelf] {
            if (auto self = weakSelf.lock()) self->close();
        },
        weakSelf);

    lines = std::make_shared<engine::Group>();
    lines->name = "lines";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The id is empty until sign-in, so the first test keeps a row with an empty id from
        // passing as the player's.
        const bool own = !ownId.empty() && rows[i].user_id == ownId;
        auto line = makeLine(rows[i], own);
        line->y = kLineHeight * static_cast<double>(i);
        lines->insert(line);
        // The first own line is the one to scroll to, even if a later row carries the same id and
        // is highlighted too.
        if (own && !ownLine) ownLine = line;
    }
    const double linesHeight = kLineHeight * static_cast<double>(rows.size());
    // Seven lines take 210 and fit in 235; the eighth makes 240 and brings in the scroll view.
    // Lines put straight into the box have to be moved below the header by hand, while the scroll
    // view already starts there.
    if (linesHeight > kViewHeight) {
        makeScrollView(linesHeight);
    } else {
        lines->y = kHeaderHeight;
        box->insert(lines);
    }

    // Measured after everything is inserted, and again after scaling, because the scale changes
    // the bounds. On a screen 320 wide a box of 375 gets the scale 0.9 * 320 / 375 = 0.768, is
    // then 288 wide and starts at x 16.
    engine::Rect bounds = box->contentBounds();
    if (bounds.xMax - bounds.xMin > sw) {
        box->xScale = box->yScale = 0.9 * sw / (bounds.xMax - bounds.xMin);
        bounds = box->contentBounds();
    }
    box->x = (sw - (bounds.xMax - bounds.xMin)) / 2;
    box->y = (sh - (bounds.yMax - bounds.yMin)) / 2;
}

// Parts are inserted from back to front: the highlight has to come first or it would cover the
// texts. Positions are relative to the line, and `build` sets the line's own y.
std::shared_ptr<engine::Group> LeaderboardPanel::makeLine(const LeaderboardRow& row, bool own) {
    engine::Resources& res = app_.resources();
    const std::string& font = app_.GLOBAL_CONFIG.fonts.Regular;
    auto line = std::make_shared<engine::Group>();
    line->name = own ? "ownLine" : "line";
    if (own) {
        auto h = rect(0, 0, kWidth, kLineHeight, kGreen);
        h->name = "highlight";
        line->insert(h);
    }
    line->insert(rect(0, 29, kWidth, 1, {1, 1, 1, 0.5}));
    line->insert(rect(370, 0, 5, kLineHeight, kBlue));

    // Inserts the label as well as making it, and returns it so that the caller can name it.
    auto label = [&](const std::string& text, double x, double y, double size, const Rgb& c) {
        auto l = TextUtils::create_label(res, text, size, c, true, font);
        l->x = x;
        l->y = y;
        line->insert(l);
        return l;
    };
    label(std::to_string(row.rank), 5, 5, 13, kWhite)->name = "rank";

    // The own line shows the player's chosen country; other lines the country of their score.
    const std::string country = own ? effectiveCountry(app_.GLOBAL_CONFIG, app_.selected_country)
                                    : effectiveCountry(app_.GLOBAL_CONFIG, row.country.country);
    auto flag = engine::Image::create("Assets/Images/Flags/" + country + ".png", 32, 18);
    flag->x = 45;
    flag->y = 5;
    flag->name = "flag";
    line->insert(flag);

    // A long name is shortened so it never runs into the medal columns.
    auto alias = label(row.alias, 80, 6, 12, kBlack);
    alias->name = "alias";
    std::string shown = row.alias;
    // `shown` holds the bare name, so the dots are added afresh on each pass and never pile up.
    // The width is measured again after each cut; if nothing fits, the loop stops with "..."
    // alone.
    while (alias->text && alias->text->width > kAliasRoom && !shown.empty()) {
        // One character off the end (a UTF-8 sequence is one character).
        while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
        // Takes the plain character, or the lead byte left once the continuation bytes are gone:
        // for a two-byte C3 A9, the loop above drops A9 and this drops C3. Cutting between them
        // would leave broken UTF-8.
        if (!shown.empty()) shown.pop_back();
        alias->update(shown + "...");
    }

    const long g = number(row.gold), s = number(row.silver), b = number(row.bronse);
    label(std::to_string(g), 233, 5, 13, app_.GLOBAL_CONFIG.getMedalColor("gold"))->name = "gold";
    label(std::to_string(s), 270, 5, 13, app_.GLOBAL_CONFIG.getMedalColor("silver"))->name = "silver";
    label(std::to_string(b), 305, 5, 13, app_.GLOBAL_CONFIG.getMedalColor("bronse"))->name = "bronse";
    // Summed from the parsed counts, so "003", "002", "001" show 3, 2, 1 and 6.
    label(std::to_string(g + s + b), 335, 5, 13, kBlack)->name = "total";
    return line;
}

// Expects `lines` to be filled and `ownLine` settled, since it takes the height as given and works
// out the scroll target from that line.
void LeaderboardPanel::makeScrollView(double linesHeight) {
    scrollView = engine::ScrollView::create(app_.engine.runtime, app_.engine.input,
                                            {.x = 0,
                                             .y = kHeaderHeight,
                                             .width = kWidth,
                                             .height = kViewHeight,
                                             .scrollHeight = linesHeight,
                                             .hideBackground = true});
    scrollView->name = "scrollView";
    // The whole height takes the finger, not only the texts of the lines.
    auto grip = engine::RectShape::create(0, 0, kWidth, linesHeight);
    // Invisible objects are normally passed over by touches; `isHitTestable` makes this one count
    // all the same. Index 1 puts it beneath the lines.
    grip->alpha = 0;
    grip->isHitTestable = true;
    lines->insert(1, grip);
    lines->y = 0;
    scrollView->insert(lines);
    box->insert(scrollView);

    if (ownLine) {
        // Scroll positions are negative. The own line goes to the top of the view, but not past
        // the end of the list: with 20 lines the limit is -(600 - 235) = -365, so a line at y 150
        // gives -150 and one at 540 gives -365.
        const double target = std::max(-ownLine->y, -(linesHeight - kViewHeight));
        std::weak_ptr<engine::ScrollView> weakView = scrollView;
        // The tween changes no property and serves as a 50 ms delay before the scroll. Its handle
        // is in `scope_`, so closing the panel within that time drops the scroll.
        scope_.add(app_.engine.tweens.to(scrollView, {.delay = 50, .onComplete = [weakView, target] {
                                                          if (auto view = weakView.lock())
                                                              view->scrollToPosition(std::nullopt, target,
                                                                                     200);
                                                      }}));
    }
}

// Leaves the backdrop and the box on screen, sends no event and does not touch the back-key stack.
// A repeated call finds `scrollView` null and skips it.
void LeaderboardPanel::clean() {
    scope_.cancel();
    if (closeButton) closeButton->clean();
    if (scrollView) {
        scrollView->removeSelf();
        scrollView.reset();
    }
}

// The flag is set before anything else, so a call that arrives while the event is being dispatched
// returns at once. Listeners the owner added are not in `scope_`, so they still hear the event
// after `clean`.
void LeaderboardPanel::close() {
    if (closed_) return;
    closed_ = true;
    clean();
    dispatchEvent(engine::namedEvent(LeaderboardPanel::kOnPanelFinish));
}

}  // namespace game

namespace game {

// The helper's header only forward-declares the panel, so this body has to stand where the full
// type is known.
std::shared_ptr<LeaderboardPanel> GameNetworkHelper::buildResultsTable(
    App& app, const std::optional<std::vector<LeaderboardRow>>& rows, const std::string& category) {
    return LeaderboardPanel::construct(app, rows, category);
}

}  // namespace game
