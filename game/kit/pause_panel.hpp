#pragma once
// PausePanel: what a game shows when it pauses: play on, replay or go to the menu. The choice is
// reported as "onPauseEvent" with `action` "play", "replay" or "menu"; the scene acts on it.
#include <memory>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "game/kit/panel_button.hpp"

namespace game {

class Preload;

class App;

class PausePanel : public engine::Group {
public:
    /// The panel over a veil that takes every touch; the owner inserts it on top.
    static std::shared_ptr<PausePanel> construct(App& app);
    static void preload(Preload& p);

    /// Releases the buttons and the veil's listeners.
    void clean();

    std::shared_ptr<engine::DisplayObject> veil;
    std::shared_ptr<engine::Group> panel;
    std::shared_ptr<UIButton> play, menu, replay;

private:
    PausePanel() = default;
    engine::Handle veilTouch_, veilTap_;
};

}  // namespace game
