/*
 * Registers, under a given name, a factory that makes a one-colour scene with its title centred in
 * the window.
 */
#include "game/menus/placeholder_scenes.hpp"

#include "engine/display/shapes.hpp"
#include "engine/display/text.hpp"
#include "game/foundation/app.hpp"

namespace game {

namespace {
class Placeholder : public engine::Scene {
public:
    Placeholder(App& app, std::string title) : app_(app), title_(std::move(title)) {}
    void create(engine::Group& view) override {
        auto bg = engine::RectShape::create(0, 0, app_.engine.visibleWidth(), app_.engine.visibleHeight());
        bg->setFillColor(0, 70 / 255.0, 113 / 255.0);
        view.insert(bg);
        engine::TextOptions o;
        o.text = title_;
        o.fontSize = 22;
        o.font = "Roboto-Regular.ttf";
        // Centred at W / 2, the text box keeps 20 units free on either side.
        o.width = app_.W() - 40;
        o.align = engine::TextAlign::Center;
        auto t = engine::Text::create(app_.resources(), o);
        t->anchorX = 0.5;
        t->anchorY = 0.5;
        t->x = app_.W() / 2;
        t->y = app_.H() / 2;
        view.insert(t);
    }
    void enter(const nlohmann::json&) override {
        app_.engine.scenes.purge();
        app_.backbutton.reset();
    }

private:
    App& app_;
    std::string title_;
};
}  // namespace

void addPlaceholderScene(App& app, const std::string& name, const std::string& title) {
    // The title is copied into the factory, since the caller's string may be gone when it runs;
    // app is held by reference, so it must outlive the registration.
    app.engine.scenes.add(name, [&app, title] { return std::make_unique<Placeholder>(app, title); });
}

}  // namespace game
