/*
 * Builds one touchable row per configured country inside a scroll view and turns a tap into the
 * active, stored country. create() fills `rows` in the order countryListOrder() gives, and each
 * row's touch listener carries its position there through onRowTouch() to choose(). That index is
 * the only link between a touch and its country, so `rows` must not be reordered or shortened
 * while the listeners live. chosen_ follows the highlighted row, so that choose() can clear the
 * old mark before it sets the new one.
 */
#include "game/menus/scene_countries.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/image.hpp"
#include "engine/display/text.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/ui_button.hpp"

namespace game {

// Cuts the key at underscores and puts a space before each piece, the first included. For "brazil"
// no underscore is found, so end is 6, the piece becomes "Brazil" and start becomes 7, which ends
// the loop. Empty pieces still add their space: an empty key gives a single space.
std::string firstToUpper(const std::string& key) {
    std::string out;
    std::size_t start = 0;
    while (start <= key.size()) {
        std::size_t end = key.find('_', start);
        if (end == std::string::npos) end = key.size();
        std::string piece = key.substr(start, end - start);
        if (!piece.empty() && piece[0] >= 'a' && piece[0] <= 'z')
            piece[0] = static_cast<char>(piece[0] - 'a' + 'A');
        out += " " + piece;
        start = end + 1;
    }
    return out;
}

// The two leading keys appear only if `keys` holds them, and once even if it holds them twice;
// duplicates among the other keys are kept.
std::vector<std::string> countryListOrder(const std::vector<std::string>& keys) {
    std::vector<std::string> rest;
    for (const auto& k : keys)
        if (k != "united_states_of_america" && k != "brazil") rest.push_back(k);
    std::sort(rest.begin(), rest.end());
    std::vector<std::string> out;
    for (const char* first : {"united_states_of_america", "brazil"})
        if (std::find(keys.begin(), keys.end(), first) != keys.end()) out.push_back(first);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

void SceneCountries::create(engine::Group& view) {
    const double W = app_.engine.visibleWidth(), H = app_.engine.visibleHeight();
    std::vector<std::string> keys;
    for (const auto& c : app_.GLOBAL_CONFIG.countries) keys.push_back(c.key);

    list = std::make_shared<engine::Group>();
    // The list starts below the close button, so at rest it covers no row's name.
    list->y = kTopInset;
    const auto order = countryListOrder(keys);
    for (std::size_t k = 0; k < order.size(); ++k) {
        Row row;
        row.key = order[k];
        row.group = std::make_shared<engine::Group>();
        row.group->y = kRowHeight * static_cast<double>(k);
        row.hitArea = engine::RectShape::create(0, 0, W, kRowHeight);
        row.hitArea->alpha = 0;
        // With alpha 0 the area draws nothing, so it is flagged to take touches all the same.
        row.hitArea->isHitTestable = true;
        row.group->insert(row.hitArea);
        auto line = engine::RectShape::create(0, 38, W, 1);
        line->alpha = 0.1;
        row.group->insert(line);
        row.group->insert(engine::Image::create("Assets/Images/Flags/" + row.key + ".png", 30, 20));
        row.group->children().back()->x = 10;
        row.group->children().back()->y = 10;
        auto name = engine::Text::create(app_.resources(), firstToUpper(row.key), 60, 0, "Helvetica", 20);
        name->y = (kRowHeight - name->height) / 2;
        row.group->insert(name);
        // If no key matches, chosen_ keeps its start value, which lies beyond any index.
        if (row.key == app_.selected_country) {
            row.chosen = true;
            row.hitArea->alpha = 0.1;
            chosen_ = k;
        }
        list->insert(row.group);
        std::weak_ptr<int> alive = alive_;
        // The listener captures the index and not a reference to the row, because push_back() may
        // move the rows as the vector grows.
        scope().add(row.hitArea->addEventListener(engine::kTouchEvent, [this, alive, k](const engine::Event& e) {
            return alive.lock() ? onRowTouch(k, e) : false;
        }));
        rows.push_back(std::move(row));
    }

    engine::ScrollViewOptions so;
    so.width = W;
    so.height = H;
    so.scrollWidth = W;
    // The inset counts as content, since the list starts below it: 10 rows need 50 + 400 = 450.
    so.scrollHeight = kTopInset + kRowHeight * static_cast<double>(rows.size());
    so.hideBackground = true;
    scrollView = engine::ScrollView::create(app_.runtime, app_.engine.input, so);
    scrollView->insert(list);
    view.insert(scrollView);

    closeButton = UIButton::construct({.name = "close", .w = 31, .h = 34});
    closeButton->x = W - 10 - 31;
    closeButton->y = 10;
    view.insert(closeButton);
    App& app = app_;
    closeButton->setTouch([&app](const engine::Event& e) {
        if (e.phase == engine::Phase::ended) app.Director.animateLeftTo("scene-landing");
        return true;
    });
}

// Moving 10 units still counts as a tap; moving 11 on either axis hands the touch to the scroll
// view.
bool SceneCountries::onRowTouch(std::size_t index, const engine::Event& e) {
    if (e.phase == engine::Phase::moved) {
        // A drag belongs to the list: this row gets no end of that touch.
        if (std::abs(e.x - e.xStart) > kDragSlop || std::abs(e.y - e.yStart) > kDragSlop)
            scrollView->takeFocus(e);
    } else if (e.phase == engine::Phase::ended) {
        choose(index);
    }
    return true;
}

void SceneCountries::choose(std::size_t index) {
    // Before the first choice chosen_ may be the largest size_t, which fails this test, so no row
    // is cleared.
    if (chosen_ < rows.size()) {
        rows[chosen_].chosen = false;
        rows[chosen_].hitArea->alpha = 0;
    }
    Row& row = rows[index];
    row.chosen = true;
    row.hitArea->alpha = 0.1;
    chosen_ = index;
    app_.store.set(App::kSelectedCountryKey, row.key);
    app_.analytics.logEvent("COUNTRY selected " + row.key);
    app_.selectCountry(row.key);
    app_.Director.animateLeftTo("scene-landing");
}

void SceneCountries::enter(const nlohmann::json&) {
    app_.engine.scenes.purge();
    App& app = app_;
    app_.backbutton.push([&app] { app.Director.animateLeftTo("scene-landing"); }, alive_);
}

}  // namespace game
