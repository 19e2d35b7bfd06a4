#include "game/games/registry.hpp"

#include <cstdio>
#include <memory>

#include "engine/display/shapes.hpp"
#include "engine/display/text.hpp"
#include "engine/scene/scene.hpp"
#include "game/foundation/app.hpp"
#include "game/games/darts.hpp"
#include "game/games/game_scene.hpp"

namespace game {

void registerGameScenes(App& app) {
    app.engine.scenes.add(gameSceneName("Darts"), [&app] { return std::make_unique<Darts>(app); });
}

namespace {
class GamesMenu : public engine::Scene {
public:
    explicit GamesMenu(App& app) : app_(app) {}
    void create(engine::Group& view) override {
        auto bg = engine::RectShape::create(0, 0, app_.engine.visibleWidth(), app_.engine.visibleHeight());
        bg->setFillColor(0, 70 / 255.0, 113 / 255.0);
        view.insert(bg);
        auto text = [&](const std::string& t, double size, double y) {
            engine::TextOptions o;
            o.text = t;
            o.fontSize = size;
            o.font = app_.GLOBAL_CONFIG.fonts.Regular;
            o.width = app_.W() - 40;
            o.align = engine::TextAlign::Center;
            auto label = engine::Text::create(app_.resources(), o);
            label->anchorX = label->anchorY = 0.5;
            label->x = app_.W() / 2;
            label->y = y;
            view.insert(label);
            return label;
        };
        text("scene-main-menu\n(the main menu comes here)", 20, 90);
        double y = 180;
        for (const auto& key : builtGames()) {
            auto button = engine::RoundedRect::create(0, 0, 200, 56, 14);
            button->anchorX = button->anchorY = 0.5;
            button->x = app_.W() / 2;
            button->y = y;
            button->setFillColor(1, 0.85, 0.25);
            button->name = key;
            view.insert(button);
            auto label = text(key, 26, y);
            label->setFillColor(0.1, 0.15, 0.3);
            scope().add(button->addEventListener("touch", [this, key](const engine::Event& e) {
                if (e.phase == "began") app_.sound_controls->play_effect("menu-button");
                if (e.phase == "ended") launchGame(app_, key);
                return true;
            }));
            y += 76;
        }
    }
    void enter(const nlohmann::json&) override {
        app_.engine.scenes.purge();
        app_.backbutton.reset();
    }

private:
    App& app_;
};
}  // namespace

void addGamesMenuPlaceholder(App& app) {
    app.engine.scenes.add("scene-main-menu", [&app] { return std::make_unique<GamesMenu>(app); });
}

std::vector<std::string> builtGames() { return {"Darts"}; }

bool launchGame(App& app, const std::string& key) {
    if (!app.engine.scenes.has(gameSceneName(key))) {
        std::printf("launchGame: no scene for the game \"%s\"\n", key.c_str());
        return false;
    }
    const nlohmann::json stored = app.store.get("selected_country");
    const std::string chosen = stored.is_string() ? stored.get<std::string>() : "";
    app.selected_country = effectiveCountry(app.GLOBAL_CONFIG, chosen);
    app.selected_countryCODE = app.GLOBAL_CONFIG.countryCode(app.selected_country);
    app.analytics.logEvent("GAME selected " + key);
    app.current_game = key;
    return app.Director.animateLeftTo(gameSceneName(key));
}

}  // namespace game
