#pragma once
// FailedPanel: the end screen of a failed high jump: only menu and replay, reported as
// "onPanelEvent" with `action` "menu" or "replay".
#include <memory>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "game/kit/panel_button.hpp"

namespace game {

class Preload;

class App;

class FailedPanel : public engine::Group {
public:
    static std::shared_ptr<FailedPanel> construct(App& app);
    static void preload(Preload& p);
    /// Removes the buttons' touch handlers; the buttons and the veil stay until the owner removes
    /// the panel.
    void clean();

    std::shared_ptr<engine::DisplayObject> veil;
    std::shared_ptr<engine::Group> buttons;
    std::shared_ptr<UIButton> menu, replay;

private:
    FailedPanel() = default;
    engine::Handle veilTouch_, veilTap_;
};

}  // namespace game
