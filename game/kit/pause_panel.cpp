/*
 * Lays out the pause picture with its three buttons over a veil, and reports the player's choice
 * as an event on the panel itself. One latch joins the buttons, so a panel answers a single choice
 * and a later pause needs a newly constructed one. clean undoes the buttons and the veil's
 * listeners but leaves the panel in its parent.
 */
#include "game/kit/pause_panel.hpp"

#include "engine/display/image.hpp"
#include "game/foundation/app.hpp"
#include "game/kit/preload.hpp"

namespace game {

std::shared_ptr<PausePanel> PausePanel::construct(App& app) {
    std::shared_ptr<PausePanel> p(new PausePanel());
    p->name = "PausePanel";
    p->veil = makePanelVeil(app, 0.8, p->veilTouch_, p->veilTap_);
    p->insert(p->veil);

    p->panel = std::make_shared<engine::Group>();
    p->panel->x = (app.engine.visibleWidth() - 236) / 2;
    p->panel->y = (app.engine.visibleHeight() - 290) / 2;
    p->panel->insert(engine::Image::create("Assets/Images/UI/PanelPause.png", 236, 290));
    p->insert(p->panel);

    auto latch = std::make_shared<bool>(false);
    // The panel owns the buttons and the buttons own these actions, so a strong pointer here would
    // keep the panel alive for good.
    std::weak_ptr<engine::DisplayObject> self = p;
    auto choice = [&app, self](PanelAction action, const char* usage) {
        return panelChoice(app, self, kOnPauseEvent, action, usage);
    };
    // In panel units play sits at x 75.5, menu at 65.5 and replay at 128.5, with the lower row at
    // y 170, which is 15 below the big button.
    const double playX = (236 - 85) / 2.0;
    const double menuX = playX - 10, rowY = 70 + 85 + 15;
    p->play = makePanelButton(app, *p->panel, "BigPlay", 85, 85, playX, 70, latch,
                              choice(PanelAction::play, "Pause Panel - Play"));
    p->menu = makePanelButton(app, *p->panel, "Menu", 43, 43, menuX, rowY, latch,
                              choice(PanelAction::menu, "Pause Panel - Menu"));
    p->replay = makePanelButton(app, *p->panel, "Replay", 43, 43, menuX + 43 + 20, rowY, latch,
                                choice(PanelAction::replay, "Pause Panel - Replay"));
    return p;
}

// These names and sizes repeat the ones construct draws with, so a change there must be made here
// too.
void PausePanel::preload(Preload& p) {
    p.picture("Assets/Images/UI/PanelPause.png", 236, 290);
    p.picture("Assets/Images/UI/BigPlay.png", 85, 85);
    p.picture("Assets/Images/UI/Menu.png", 43, 43);
    p.picture("Assets/Images/UI/Replay.png", 43, 43);
}

void PausePanel::clean() {
    // Going through the fields' addresses lets reset empty the members themselves, so a second
    // call skips all three buttons.
    for (auto* b : {&replay, &menu, &play}) {
        if (!*b) continue;
        (*b)->clean();
        (*b)->removeSelf();
        b->reset();
    }
    veilTouch_.cancel();
    veilTap_.cancel();
}

}  // namespace game
