#pragma once
// EndPanel: the results panel that ends every game. Built with the result, it turns it into a
// medal by the catalogue's thresholds, has the medal and the result recorded in one step, and then
// shows, one after another: the game's icon between two trophies bearing the player's flag, the
// medal with the result, the player's best, what gold needs, the balloon celebration, and last the
// Menu and Replay buttons, whose choice it reports as "onPanelEvent" with `action` "menu" or
// "replay".
#include <functional>
#include <memory>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "game/kit/panel_button.hpp"

namespace game {

class Preload;

class App;
class BaloonEmitter;
class Label;

class EndPanel : public engine::Group {
public:
    /// How the panel tells the leaderboard client about a medal won.
    using NoteScore = std::function<void(const std::string& medal)>;

    /// The panel for `result` (points, or whole seconds for "time" games), already recorded and
    /// animating. The owner inserts it on top of the scene and listens for "onPanelEvent". The
    /// medal goes to `noteScore` when given, else to the App's leaderboard client.
    static std::shared_ptr<EndPanel> construct(App& app, double result, NoteScore noteScore = {});
    /// Readies the panel's pictures (whatever the medal) for a game still being built.
    static void preload(App& app, Preload& p);
    /// A trophy bearing the flag of `selected_country`.
    static std::shared_ptr<engine::Group> getTrophy(App& app);

    /// Releases the buttons and the veil's listeners. The celebration ends by itself.
    void clean();

    /// What the panel worked out.
    std::string medal, bestMedal;
    double result = 0, best = 0;

    std::shared_ptr<engine::DisplayObject> veil;
    std::shared_ptr<engine::Group> card, scoreRow, bestRow, goldRow;  ///< goldRow: null when the best is gold
    std::shared_ptr<engine::DisplayObject> icon, scoreMedal, bestMedalPicture;
    std::shared_ptr<Label> resultLabel, bestLabel;
    std::shared_ptr<UIButton> menu, replay;
    /// The celebration, once it started.
    std::shared_ptr<BaloonEmitter> celebration;

private:
    explicit EndPanel(App& app) : app_(app) {}
    void build();
    void animate();
    App& app_;
    engine::Handle veilTouch_, veilTap_;
    double cardX_ = 0;
};

}  // namespace game
