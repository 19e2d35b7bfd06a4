#pragma once
// The leaderboard panel: a modal box over a pale backdrop with a yellow header naming the board,
// one line per row sorted by rank (the player's own line highlighted and scrolled into view) and
// a close button. It dispatches "onPanelFinish" on itself when it closes; its owner removes it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/scroll_view.hpp"
#include "game/leaderboards/game_network_helper.hpp"

namespace game {

class App;
class UIButton;

class LeaderboardPanel : public engine::Group {
public:
    /// The events it dispatches, by the names the game uses.
    static constexpr const char* kOnPanelFinish = "onPanelFinish";

    static constexpr double kWidth = 375, kLineHeight = 30, kViewHeight = 235;

    /// Builds the panel for `rows` (nothing: no lines) of `category` ("global" or a game key) and
    /// pushes its close action on the back-key stack. On the simulator it shows sample rows.
    static std::shared_ptr<LeaderboardPanel> construct(App& app,
                                                       const std::optional<std::vector<LeaderboardRow>>& rows,
                                                       const std::string& category);
    /// The title of a board: "ZENDRELL" for "global", else the game's name.
    static std::string titleFor(const std::string& category);
    /// The rows shown on the simulator; "666" is the player's own.
    static std::vector<LeaderboardRow> sampleRows(const GameConfig& config);

    /// Removes the scroll view's and the backdrop's touch handling.
    void clean();

    // Parts, for the owner and tests.
    std::shared_ptr<engine::Group> box, lines;
    std::shared_ptr<engine::ScrollView> scrollView;  ///< null when the lines fit
    std::shared_ptr<UIButton> closeButton;
    std::shared_ptr<engine::DisplayObject> backdrop, body;
    /// The own line, or null.
    std::shared_ptr<engine::Group> ownLine;

private:
    explicit LeaderboardPanel(App& app) : app_(app) {}
    void build(const std::vector<LeaderboardRow>& rows, const std::string& category,
               const std::string& ownId);
    std::shared_ptr<engine::Group> makeLine(const LeaderboardRow& row, bool own);
    void makeScrollView(double linesHeight);
    /// Runs once: clean, then "onPanelFinish".
    void close();

    App& app_;
    engine::Scope scope_;
    bool backdropTouch_ = false;
    bool closed_ = false;
};

}  // namespace game
