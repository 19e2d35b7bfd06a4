/*
 * Builds a stadium four screens wide in nested groups, starts physics with gravity and prepares
 * the sounds. After that the scene only answers application suspends: each one pauses physics and
 * puts a new panel on the view, and the panel's event decides between going on, reloading and
 * leaving for the main menu.
 */
#include "game/games/soccer.hpp"

#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "game/foundation/app.hpp"
#include "game/kit/pause_panel.hpp"
#include "game/kit/stadium.hpp"

namespace game {

void Soccer::create(engine::Group& view) {
    app_.current_game = "Football";  // it has no game key of its own
    pausePanels.clear();

    outer = std::make_shared<engine::Group>();
    outer->name = "outer";
    view.insert(outer);
    std::map<std::string, std::string> sounds;
    // The key is the bare name: "kick" loads Assets/Sounds/Football/kick.mp3.
    for (const char* k : {"ground-fall", "kick", "pole-hit", "score"})
        sounds[k] = std::string("Assets/Sounds/Football/") + k + ".mp3";
    sounds["score1"] = "Assets/Sounds/End/score-music.mp3";
    sounds["score2"] = "Assets/Sounds/End/bg-cheer.mp3";
    sounds["score3"] = "Assets/Sounds/End/bg-club-brazil.mp3";
    app_.sound_controls->prepare_effect(sounds);
    world = std::make_shared<engine::Group>();
    world->name = "world";
    outer->insert(world);

    engine::PhysicsSettings s;
    s.gravityX = 0;
    s.gravityY = 19.6;
    app_.physics.start(s);

    stadium = Stadium::construct(app_, 4 * app_.W(), "soccer");
    world->insert(stadium);

    system_ = scope().add(app_.engine.input.onSystem([this](const engine::Event& e) {
        if (e.type == "applicationSuspend") onSuspend();
    }));
}

void Soccer::enter(const nlohmann::json&) {
    app_.engine.scenes.purge();
    app_.system.setImmersiveMode(true);
}

// Cancels the tweens of the whole engine, not just this scene's, and ends the suspend subscription
// so that no panel is put on a scene that has been left.
void Soccer::exit() {
    app_.engine.tweens.cancelAll();
    system_.cancel();
}

void Soccer::onSuspend() {
    if (!view()) return;
    app_.physics.pause();
    auto panel = PausePanel::construct(app_);
    view()->insert(panel);
    pausePanels.push_back(panel);
    // The listener sits on the panel itself, so a shared pointer in it would keep the panel alive.
    std::weak_ptr<PausePanel> wp = panel;
    scope().add(panel->addEventListener(kOnPauseEvent, [this, wp](const engine::Event& e) {
        const auto action = panelActionFromName(e.action);
        if (!action) return;
        switch (*action) {
            case PanelAction::play:
                // Only this panel goes; the physics world starts again even under another one.
                if (auto p = wp.lock()) {
                    p->clean();
                    p->removeSelf();
                    std::erase(pausePanels, p);
                    // The panel is still sending this event; the deferred empty call holds a
                    // reference past the end of this handler.
                    app_.runtime.defer([keep = p] {});
                }
                app_.physics.resume();
                return;
            case PanelAction::replay:
                app_.Director.reloadScene();
                return;
            case PanelAction::menu:
                app_.Director.animateRightTo("scene-main-menu");
                return;
        }
    }));
}

}  // namespace game
