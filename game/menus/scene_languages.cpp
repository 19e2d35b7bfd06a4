/*
 * Builds a two-column language picker and carries a choice into the app's state, the stored
 * settings and the bound text lookup. create lays out the entries and the check mark; enter hooks
 * touches and the back key to them and exit unhooks these, so the scene reacts only between the
 * two. A touch on an entry ends in choose, which switches the language before it leaves for
 * comingFrom_, while the back key goes to the main menu whatever comingFrom_ holds.
 */
#include "game/menus/scene_languages.hpp"

#include <algorithm>

#include "engine/core/console.hpp"
#include "engine/display/shapes.hpp"
#include "engine/resources.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/comp_localization.hpp"

namespace game {

namespace {
constexpr double kEntryW = 150, kRow = 45, kColumnX = 225;
constexpr double kCheckW = 19, kCheckH = 18, kClose = 42;

/// The languages, {code, own name}: from the bound text-lookup module, else from its list file.
std::vector<Localization::Language> languages(App& app) {
    // A bound module is taken even when its list is empty; the file is read only without one.
    if (app.localization) return app.localization->the_lang_list();
    std::vector<Localization::Language> out;
    for (const auto& [code, name] : engine::readPropertyList(app.resources().root() + "/Assets/Data/languages.plist"))
        out.push_back({code, name});
    return out;
}
}  // namespace

void SceneLanguages::create(engine::Group& view) {
    const double W = app_.engine.visibleWidth(), H = app_.engine.visibleHeight();
    // A warm pale ground, so the dark brown names read well.
    auto ground = engine::RectShape::create(0, 0, W, H);
    ground->setFillColor(1, 0.96, 0.86);
    view.insert(ground);

    closeButton = engine::Image::create("common/Images/close.png", kClose, kClose);
    closeButton->x = 10;
    closeButton->y = H - 10 - kClose;  // wholly on screen, 10 above the bottom edge
    view.insert(closeButton);

    list = std::make_shared<engine::Group>();
    view.insert(list);
    const auto langs = languages(app_);
    for (std::size_t i = 0; i < langs.size(); ++i) {
        engine::TextOptions o;
        o.text = langs[i].value;
        o.width = kEntryW;
        o.font = "Helvetica";
        o.fontSize = 22;
        o.align = engine::TextAlign::Left;
        Entry e{engine::Text::create(app_.resources(), o), langs[i].name, langs[i].value};
        e.text->setFillColor(38 / 255.0, 21 / 255.0, 7 / 255.0);
        // Placed by their centres, the left column's from (0, 0), the right one's from (225, 0).
        e.text->anchorX = e.text->anchorY = 0.5;
        // Index 4 ends the left column at y 180 and index 5 starts the right one at (225, 0). All
        // later entries stay in the right column, so the bottom edge used for centring below holds
        // for up to ten languages.
        const std::size_t row = i < kColumn ? i : i - kColumn;
        e.text->x = i < kColumn ? 0 : kColumnX;
        e.text->y = kRow * static_cast<double>(row);
        list->insert(e.text);
        entries.push_back(e);
    }
    check = engine::Image::create("common/Images/check.png", kCheckW, kCheckH);
    check->anchorX = check->anchorY = 0.5;
    for (const Entry& e : entries)
        if (e.value == app_.language) {
            // Entries are placed by their centres, so half the width leads to the left edge and 15
            // more to the mark's centre: x is -90 in the left column and 135 in the right.
            check->x = e.text->x - kEntryW / 2 - 15;
            check->y = e.text->y;
        }
    list->insert(check);

    // Both columns on screen: the list is scaled to the width when it is wider and centred.
    const double left = -kEntryW / 2 - 15 - kCheckW / 2, right = kColumnX + kEntryW / 2;
    const double top = -15, bottom = kRow * (kColumn - 1) + 15;
    // The extent runs from the check mark's left edge at -99.5 to 300, so it is 399.5 wide. On a
    // screen 320 wide s is 300 / 399.5, about 0.75, which leaves 10 free on each side. The cap of
    // 1 keeps wide screens from enlarging the list.
    const double s = std::min(1.0, (W - 20) / (right - left));
    list->xScale = list->yScale = s;
    // The extent's middle is (100.25, 90), not the list's origin, so that point is scaled and
    // taken off the screen's middle.
    list->x = W / 2 - s * (left + right) / 2;
    list->y = H / 2 - s * (top + bottom) / 2;
}

void SceneLanguages::enter(const nlohmann::json& params) {
    // A missing or non-string value leaves comingFrom_ as it was, at first the main menu.
    if (params.is_object() && params.contains("coming_from") && params["coming_from"].is_string())
        comingFrom_ = params["coming_from"].get<std::string>();
    app_.engine.scenes.purge();
    // The listeners capture this, so each one tests the token first: it expires with the scene.
    std::weak_ptr<bool> alive = alive_;
    // By index: an entry held by its own text's listener would keep the text alive for ever.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        listeners_.add(entries[i].text->addEventListener(engine::kTouchEvent, [this, alive, i](const engine::Event& ev) {
            if (alive.lock() && ev.phase == engine::Phase::ended) choose(entries[i]);
            return true;
        }));
    }
    listeners_.add(closeButton->addEventListener(engine::kTouchEvent, [this, alive](const engine::Event& ev) {
        if (alive.lock() && ev.phase == engine::Phase::ended) {
            app_.sound_controls->play_effect("buttons-click");
            app_.engine.scenes.gotoScene(comingFrom_, {.effect = "slideUp", .time = kSlideMs});
        }
        return true;
    }));
    // Ahead of the back-key stack: this scene takes no part in it.
    listeners_.add(app_.engine.input.onKeyFirst(
        [this, alive](const engine::Event& e) { return alive.lock() ? onKey(e) : false; }));
}

void SceneLanguages::choose(const Entry& e) {
    app_.sound_controls->play_effect("buttons-click");
    app_.language = e.value;
    app_.language_name = e.lang_name;
    app_.store.set("language", e.value);
    app_.store.set("language_name", e.lang_name);
    // The new code must be set before construct, which reloads the texts. Without a module the
    // choice is still kept and stored, and only the reload is left out.
    if (app_.localization) {
        app_.localization->setLanguage(e.value);
        app_.localization->construct();
    } else {
        engine::console("languages", "no text lookup is bound; the texts are not reloaded");
    }
    app_.engine.scenes.gotoScene(comingFrom_, {.effect = "slideUp", .time = kSlideMs});
}

// Leaves on the release of the back key, and only after a press has set downPress; a release
// without one returns false, as other keys do.
bool SceneLanguages::onKey(const engine::Event& e) {
    engine::console("", "onBackButtonPressed langs");
    if (e.keyName != "back") return false;
    if (e.phase == engine::Phase::down) {
        app_.downPress = true;
        return true;
    }
    if (e.phase == engine::Phase::up && app_.downPress) {
        app_.engine.scenes.gotoScene("scene-main-menu", {.effect = "slideDown", .time = kSlideMs});
        return true;
    }
    return false;
}

void SceneLanguages::exit() {
    listeners_.cancel();
}

}  // namespace game
