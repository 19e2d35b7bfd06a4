/*
 * Records the score and medal of a finished game, then builds the results card and plays it in.
 * construct keeps to that order, because build shows the best score, which the recording may just
 * have changed, and animate starts from the places build gave the parts. animate hides the parts
 * and brings them back on timed tweens, with the balloons in between and the Menu and Replay
 * buttons last. The buttons report their choice through panelChoice under kOnPanelEvent. The tween
 * callbacks hold the panel weakly, so a panel destroyed midway is left alone.
 */
#include "game/kit/end_panel.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/display/image.hpp"
#include "engine/resources.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/text_utils.hpp"
#include "game/kit/comp_fx.hpp"
#include "game/kit/preload.hpp"
#include "game/kit/timer.hpp"
#include "game/leaderboards/game_network_helper.hpp"

namespace game {

namespace {
constexpr double kCardW = 325, kCardH = 348;

std::string plainNumber(double v) {
    char buf[32];
    // Floored before printing, since %.0f alone rounds: 7.9 shows as 7, not 8. snprintf cuts off
    // what does not fit the buffer.
    std::snprintf(buf, sizeof buf, "%.0f", std::floor(v));
    return buf;
}

// Gold stands in for "none", so that the layout has a picture to measure and place; build keeps it
// out of sight in that case.
std::string medalPicture(const std::string& medal) {
    return "Assets/Images/MainMenu/" + (medal == "none" ? std::string("gold") : medal) + ".png";
}

// The trophy's cut for the flag: a "-hd" twin drawn at half its size where those are in use.
const char* trophyMask(bool hd) { return hd ? "Assets/Images/UI/trophy/mask-hd.png" : "Assets/Images/UI/trophy/mask.png"; }

constexpr double kTrophyW = 84, kTrophyH = 76, kFlagW = 98.8, kFlagH = 76;

std::shared_ptr<engine::Image> centredImage(const std::string& name, double w, double h) {
    auto img = engine::Image::create(name, w, h);
    img->anchorX = img->anchorY = 0.5;
    return img;
}

double textW(const std::shared_ptr<Label>& l) {
    return l->text->width;
}
double textH(const std::shared_ptr<Label>& l) {
    return l->text->height;
}
}  // namespace

// Lays the chosen country's flag over the trophy and lets the mask cut it to shape. The country
// comes from effectiveCountry, as in preload, so both name the same flag file.
std::shared_ptr<engine::Group> EndPanel::getTrophy(App& app) {
    auto trophy = std::make_shared<engine::Group>();
    trophy->name = "trophy";
    trophy->insert(centredImage("Assets/Images/UI/trophy/trophy.png", kTrophyW, kTrophyH));
    const std::string country = effectiveCountry(app.GLOBAL_CONFIG, app.selected_country);
    auto flag = centredImage("Assets/Images/Flags/" + country + ".png", kFlagW, kFlagH);
    flag->y = -11;
    const bool hd = app.resources().useHd();
    flag->setMask(trophyMask(hd));
    flag->mask->xScale = flag->mask->yScale = hd ? 0.5 : 1;
    flag->mask->y = 11;  // keeps the mask centred on the trophy
    trophy->insert(flag);
    return trophy;
}

std::shared_ptr<EndPanel> EndPanel::construct(App& app, double result, NoteScore noteScore) {
    std::shared_ptr<EndPanel> p(new EndPanel(app));
    p->name = "EndPanel";
    p->result = result;
    p->medal = app.GLOBAL_CONFIG.scoreToMedalName(result);

    // Recorded in one step, before anything shows: the best read below includes this game. One
    // write of the store holds all of it, so no kill can keep the medal without its unsynced count.
    auto grouped = app.USER_CONFIG.batch();
    // One of the three takes the medal: the caller's noteScore if given, else the network helper,
    // else the local count. Running more than one could count the medal twice.
    if (p->medal != "none") {
        if (noteScore)
            noteScore(p->medal);
        else if (app.gameNetworkHelper)
            app.gameNetworkHelper->noteScore(p->medal);
        else
            app.USER_CONFIG.increaseMedal(app.current_game, p->medal);  // counted locally, as when signed out
    }
    app.USER_CONFIG.saveScoreLite(result);
    app.USER_CONFIG.updateUnsyncedMedals(app.current_game, p->medal);
    grouped.close();
    p->best = app.USER_CONFIG.getBestScore();
    p->bestMedal = app.USER_CONFIG.getBestScoreMedal();

    app.sound_controls->prepare_effect({{"panel-slide", "Assets/Sounds/End/slide.mp3"},
                                        {"score-slide", "Assets/Sounds/End/score-slide.mp3"}});
    p->build();
    p->animate();
    return p;
}

// Readies the pictures at the sizes build and getTrophy draw them, so a size changed there must be
// changed here too. A game without an entry has no icon to ready.
void EndPanel::preload(App& app, Preload& p) {
    p.picture("Assets/Images/UI/PanelResults.png", kCardW, kCardH);
    if (const GameEntry* entry = app.GLOBAL_CONFIG.game(app.current_game))
        p.picture("Assets/Images/MainMenu/icons_small/" + entry->icon.name + ".png", entry->icon.w * 0.35,
                  entry->icon.h * 0.35);
    p.picture("Assets/Images/UI/trophy/trophy.png", kTrophyW, kTrophyH);
    p.maskedPicture("Assets/Images/Flags/" + effectiveCountry(app.GLOBAL_CONFIG, app.selected_country) + ".png",
                    kFlagW, kFlagH);
    const bool hd = app.resources().useHd();
    p.mask(trophyMask(hd), hd ? 0.5 : 1, hd ? 0.5 : 1);
    // The medal is known only at the end: all of them, at the result's size and the best's.
    for (const char* medal : {"gold", "silver", "bronse"}) {
        p.picture(medalPicture(medal), 32, 41);
        p.picture(medalPicture(medal), 22.4, 28.7);
    }
    p.picture(medalPicture("gold"), 16, 20.5);
    p.picture("Assets/Images/UI/Menu.png", 43, 43);
    p.picture("Assets/Images/UI/Replay.png", 43, 43);
    comp_fx::preload_baloons(p);
}

// Places everything at its final position from top to bottom, since a row's y builds on the height
// of what is above it. If the current game has no entry, the icon is left out, the result is shown
// as a plain number and the gold threshold is 0.
void EndPanel::build() {
    App& app = app_;
    const auto& config = app.GLOBAL_CONFIG;
    const GameEntry* entry = config.game(app.current_game);
    const bool isTime = entry && entry->target == "time";
    const std::string resultFont = isTime ? config.fonts.Digital : config.fonts.Dots;
    auto asText = [isTime](double v) { return isTime ? Timer::secondsToMinutes(v) : plainNumber(v); };
    const double sw = app.engine.visibleWidth(), sh = app.engine.visibleHeight();

    veil = makePanelVeil(app, 0.6, veilTouch_, veilTap_);
    insert(veil);

    card = std::make_shared<engine::Group>();
    card->name = "card";
    insert(card);
    card->insert(engine::Image::create("Assets/Images/UI/PanelResults.png", kCardW, kCardH));

    // The game's icon between the trophies.
    const double iconW = entry ? entry->icon.w * 0.35 : 0, iconH = entry ? entry->icon.h * 0.35 : 0;
    const double iconCX = kCardW / 2, iconCY = 12 + iconH / 2;
    if (entry) {
        auto img = engine::Image::create("Assets/Images/MainMenu/icons_small/" + entry->icon.name + ".png",
                                         iconW, iconH);
        img->x = iconCX - iconW / 2;
        img->y = 12;
        icon = img;
        card->insert(img);
    }
    // Mirrored about the card's middle at 162.5: one trophy at x 62.5 turned by -30 degrees, the
    // other at 262.5 turned by 30.
    for (int side : {-1, 1}) {
        auto trophy = getTrophy(app);
        trophy->x = iconCX + side * 100;
        trophy->y = iconCY;
        trophy->rotation = side * 30;
        card->insert(trophy);
    }

    // The medal with the result.
    scoreRow = std::make_shared<engine::Group>();
    scoreRow->name = "scoreRow";
    auto m = centredImage(medalPicture(medal), 32, 41);
    scoreMedal = m;
    scoreRow->insert(m);
    resultLabel = TextUtils::create_label(app.resources(), asText(result), 55, config.getMedalColor(medal),
                                          true, resultFont);
    resultLabel->x = 16 + 10;
    resultLabel->y = 3 - textH(resultLabel) / 2;
    // Without a medal the picture turns transparent but stays in the row, and the text moves left
    // over its place.
    if (medal == "none") {
        m->alpha = 0;
        resultLabel->x = -textW(resultLabel) / 4;
    }
    scoreRow->insert(resultLabel);
    // The row's extent from the medal's half sizes and the text: with a medal, text 80 wide starts
    // at 26, so the row runs from -16 to 106 and rowW is 122.
    const double rowLeft = std::min(-16.0, resultLabel->x);
    const double rowRight = std::max(16.0, resultLabel->x + textW(resultLabel));
    const double rowTop = std::min(-20.5, resultLabel->y);
    const double rowBottom = std::max(20.5, resultLabel->y + textH(resultLabel));
    const double rowW = rowRight - rowLeft, rowH = rowBottom - rowTop;
    // The row's origin is not its left edge, hence the added quarter. With no medal and text 80
    // wide, the row runs from -20 to 60 and x is 122.5 + 20 = 142.5, so the text spans 122.5 to
    // 202.5, the middle of the card.
    scoreRow->x = (kCardW - rowW) / 2 + rowW / 4;
    scoreRow->y = iconCY + iconH;
    card->insert(scoreRow);

    // The best so far.
    bestRow = std::make_shared<engine::Group>();
    bestRow->name = "bestRow";
    const Rgb bestColor = config.getMedalColor(bestMedal);
    bestLabel = TextUtils::create_label(app.resources(), "Your Best: " + asText(best), 35, bestColor, true,
                                        config.fonts.Regular);
    bestRow->insert(bestLabel);
    auto bm = engine::Image::create(medalPicture(bestMedal), 22.4, 28.7);
    bm->x = textW(bestLabel) + 10;
    bm->y = (textH(bestLabel) - 28.7) / 2;
    bm->isVisible = bestMedal != "none";
    bestMedalPicture = bm;
    bestRow->insert(bm);
    // The gap and the medal's width count even while the medal is hidden.
    const double bestW = textW(bestLabel) + 10 + 22.4;
    bestRow->x = (kCardW - bestW) / 2;
    bestRow->y = scoreRow->y + rowH - 20;
    card->insert(bestRow);

    // What gold needs, unless the best is gold already.
    if (bestMedal != "gold") {
        // goldRow stays null when the best is gold, so animate tests it before use.
        goldRow = std::make_shared<engine::Group>();
        goldRow->name = "goldRow";
        const Rgb gold = config.getMedalColor("gold");
        auto gm = engine::Image::create("Assets/Images/MainMenu/gold.png", 16, 20.5);
        goldRow->insert(gm);
        auto goldIn =
            TextUtils::create_label(app.resources(), "Gold in:", 20, gold, true, config.fonts.Regular);
        goldIn->x = 16 + 5;
        goldIn->y = -3;
        goldRow->insert(goldIn);
        const double threshold = entry ? entry->scores.gold : 0;
        auto value = isTime ? TextUtils::create_label(app.resources(), Timer::secondsToMinutes(threshold), 25,
                                                      gold, true, config.fonts.Digital)
                            : TextUtils::create_label(app.resources(), plainNumber(threshold), 20, gold, true,
                                                      config.fonts.Dots);
        value->x = goldIn->x + textW(goldIn) + 2;
        value->y = isTime ? -1 : -3;
        goldRow->insert(value);
        const double goldW = value->x + textW(value);
        goldRow->x = (kCardW - goldW) / 2;
        goldRow->y = bestRow->y + textH(bestLabel);
        card->insert(goldRow);
    }

    // The choices, shown last.
    auto latch = std::make_shared<bool>(false);
    // Weak, because the panel owns the buttons through its card: a strong pointer in their
    // callbacks would keep the panel alive.
    std::weak_ptr<engine::DisplayObject> self = shared_from_this();
    auto choice = [&app, self](PanelAction action, const char* usage) {
        return panelChoice(app, self, kOnPanelEvent, action, usage);
    };
    menu = makePanelButton(app, *card, "Menu", 43, 43, (kCardW - 43) / 2 - 30, kCardH - 60, latch,
                           choice(PanelAction::menu, "End Panel - Menu"));
    replay = makePanelButton(app, *card, "Replay", 43, 43, (kCardW - 43) / 2 + 30, kCardH - 60, latch,
                             choice(PanelAction::replay, "End Panel - Replay"));

    const double scale = app.aspect == "wi" ? 0.9 : 1;
    card->xScale = card->yScale = scale;
    // Centred by the scaled size: at 0.9 the card is 292.5 wide, so on a screen 480 wide x is
    // 93.75. It is kept in cardX_ because animate moves the card away and needs the place to
    // return to.
    cardX_ = (sw - kCardW * scale) / 2;
    card->x = cardX_;
    card->y = (sh - kCardH * scale) / 2;
}

// In ms from the start: the veil fades in from 0 to 400, the card slides in from 400 to 800, the
// result shrinks into place from 1200 to 1600, the best fades in from 1800 to 2200 and the gold
// row from 2100 to 2500. The balloons start at 2700, Menu rises from 9200 to 9600 and Replay from
// 9400 to 9800.
void EndPanel::animate() {
    App& app = app_;
    auto& tweens = app.engine.tweens;
    auto self = engine::weakSelf(this);

    veil->alpha = 0;
    card->alpha = 0;
    card->x = app.engine.visibleWidth();
    for (const auto& o : {std::static_pointer_cast<engine::DisplayObject>(scoreRow),
                          std::static_pointer_cast<engine::DisplayObject>(bestRow),
                          std::static_pointer_cast<engine::DisplayObject>(menu),
                          std::static_pointer_cast<engine::DisplayObject>(replay), icon})
        if (o) o->isVisible = false;
    if (goldRow) goldRow->alpha = 0;
    app.sound_controls->play_effect("panel-slide");

    scope().add(tweens.to(veil, {.time = 400, .alpha = 1}));
    scope().add(
        tweens.to(card, {.time = 400, .delay = 400, .x = cardX_, .easing = "outQuint", .onStart = [self] {
                             if (auto p = self.lock()) {
                                 p->card->alpha = 1;
                                 if (p->icon) p->icon->isVisible = true;
                             }
                         }}));
    scope().add(tweens.to(
        scoreRow,
        {.time = 0, .delay = 800, .onComplete = [self, &app] {
             auto p = self.lock();
             if (!p) return;
             p->scoreRow->isVisible = true;
             // Set before the tween below is made, so that the row shrinks from 4 to 1. Alpha 0
             // hides the enlarged row during the 400 ms delay.
             p->scoreRow->xScale = p->scoreRow->yScale = 4;
             p->scoreRow->alpha = 0;
             app.sound_controls->play_effect("score-slide");
             auto& tw = app.engine.tweens;
             p->scope().add(tw.to(
                 p->scoreRow,
                 {.time = 400, .delay = 400, .alpha = 1, .xScale = 1, .yScale = 1, .easing = "outQuint"}));
             p->bestRow->isVisible = true;
             p->bestRow->alpha = 0;
             p->scope().add(tw.to(p->bestRow, {.time = 400, .delay = 1000, .alpha = 1, .easing = "outQuint"}));
             if (p->goldRow)
                 p->scope().add(
                     tw.to(p->goldRow, {.time = 400, .delay = 1300, .alpha = 1, .easing = "outQuint"}));
         }}));
    scope().add(tweens.to(card, {.time = 0, .delay = 2700, .onComplete = [self, &app] {
                                    // The panel passes itself as the group to celebrate, so
                                    // kOnFXEnded is dispatched on the panel.
                                    if (auto p = self.lock()) p->celebration = comp_fx::play_baloons(app, p);
                                }}));
    // Tweens read their start values before their onStart runs: the buttons wait, hidden, where
    // they rise from.
    auto rise = [this, &tweens](const std::shared_ptr<UIButton>& b, double showAt, double riseAt) {
        // build left the button where it should end up: that y becomes the goal, and the button
        // waits 30 lower. The captured references are used only while rise runs; the callback it
        // leaves behind holds a weak pointer.
        const double y = b->y;
        b->y = y + 30;
        b->alpha = 0;
        std::weak_ptr<UIButton> wb = b;
        scope().add(tweens.to(b, {.time = 0, .delay = showAt, .onComplete = [wb] {
                                     if (auto btn = wb.lock()) btn->isVisible = true;
                                 }}));
        scope().add(tweens.to(b, {.time = 400, .delay = riseAt, .y = y, .alpha = 1, .easing = "outQuint"}));
    };
    // 9200 is the 2700 at which the balloons start plus the 6500 after which they report their
    // end.
    rise(menu, 9200, 9200);
    rise(replay, 9200, 9400);
}

// Ends the panel's handling of input: the buttons are cleaned if they exist, and the veil's touch
// and tap handles are cancelled. The panel stays in the display tree, so taking it off is left to
// the caller.
void EndPanel::clean() {
    for (auto* b : {&replay, &menu})
        if (*b) (*b)->clean();
    veilTouch_.cancel();
    veilTap_.cancel();
}

}  // namespace game
