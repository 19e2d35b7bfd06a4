#pragma once
// HeaderMenu: the row of small buttons at the top of the landing scene and the main menu: home
// (main menu only), the parents' area, the rating prompt and the music switch; on the landing
// scene a larger more-apps button sits at the top right instead of the home button.
#include <memory>
#include <string>

#include "engine/display/display_object.hpp"

namespace game {

class App;
class UIButton;

class HeaderMenu : public engine::Group {
public:
    /// `inner` true: the main menu's form (home button, no more-apps button); false: the landing's.
    static std::shared_ptr<HeaderMenu> construct(App& app, bool inner = false);

    /// Cleans, detaches and removes the info, rate and music buttons; the owner then removes the bar.
    void clean();

    /// "on" or "off", read from the "music" preference when the bar is built.
    const std::string& musicState() const { return musicState_; }

    // The buttons (home and moreApps are null in the form that lacks them).
    std::shared_ptr<UIButton> home, info, rate, music, moreApps;

private:
    explicit HeaderMenu(App& app) : app_(app) {}
    void build(bool inner);
    void toggleMusic();

    App& app_;
    std::string musicState_ = "on";
};

}  // namespace game
