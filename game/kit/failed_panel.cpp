/*
 * Covers a failed game with a veil and puts a centred pair of buttons on it, each wired through
 * panelChoice to report its action as kOnPanelEvent.
 */
#include "game/kit/failed_panel.hpp"

#include "game/foundation/app.hpp"
#include "game/kit/preload.hpp"

namespace game {

std::shared_ptr<FailedPanel> FailedPanel::construct(App& app) {
    std::shared_ptr<FailedPanel> p(new FailedPanel());
    p->name = "FailedPanel";
    p->veil = makePanelVeil(app, 0.6, p->veilTouch_, p->veilTap_);
    p->insert(p->veil);
    p->buttons = std::make_shared<engine::Group>();
    // The row is 106 wide: Menu fills 0 to 43 and Replay 63 to 106, so a view 480 wide puts it at
    // 187.
    p->buttons->x = (app.engine.visibleWidth() - (63 + 43)) / 2;
    p->buttons->y = (app.engine.visibleHeight() - 43) / 2;
    p->insert(p->buttons);

    auto latch = std::make_shared<bool>(false);
    // Weak, because the panel owns the buttons and a strong pointer in their handlers would keep
    // it alive.
    std::weak_ptr<engine::DisplayObject> self = p;
    auto choice = [&app, self](PanelAction action) { return panelChoice(app, self, kOnPanelEvent, action); };
    p->menu = makePanelButton(app, *p->buttons, "Menu", 43, 43, 0, 0, latch, choice(PanelAction::menu));
    p->replay = makePanelButton(app, *p->buttons, "Replay", 43, 43, 63, 0, latch, choice(PanelAction::replay));
    return p;
}

void FailedPanel::preload(Preload& p) {
    p.picture("Assets/Images/UI/Menu.png", 43, 43);
    p.picture("Assets/Images/UI/Replay.png", 43, 43);
}

void FailedPanel::clean() {
    if (menu) menu->clean();
    if (replay) replay->clean();
}

}  // namespace game
