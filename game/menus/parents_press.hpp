#pragma once
// What the parents' screens share: their backdrop, logo, back button and entry, and the press of
// their buttons (tabs, back buttons, pager arrows). The press: every phase is
// consumed, and the button keeps the touch from its start to its end; the picture shows the tint #80FFFF
// while pressed and while the finger stays inside the button's box (shrunk by an inset); the button acts at
// the touch's end, a cancel counting as an end, only if the finger moved less than 15 units sideways since
// the press began.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/image.hpp"

namespace game {

class App;

struct ParentsPress {
    static constexpr double kSlop = 15;
    /// How far the box shrinks on each side for the "still inside" test.
    double left = 1, top = 1, right = 1, bottom = 1;
    /// The effect asked for (none when empty), at the press or just before acting.
    std::string effect = "button";
    bool effectAtPress = true;
};

/// Attaches the press to `button` (the touched object), tinting `picture`; `act` runs on a
/// qualifying end. The handle detaches it.
engine::Handle attachParentsPress(App& app, const std::shared_ptr<engine::DisplayObject>& button,
                                  const std::shared_ptr<engine::Image>& picture, ParentsPress how,
                                  std::function<void()> act);

/// The press tint on (#80FFFF) or off (white).
void setPressTint(engine::Image& picture, bool pressed);

/// The parents' screens' backdrop (their blue, over the visible area and below it) and the
/// maker's logo, `logoW` x `logoH`, centred near the top, into `view`. Returns the logo.
std::shared_ptr<engine::Image> addParentsBackdrop(App& app, engine::Group& view, double logoW, double logoH);

/// The parents' screens' back button at the top left of `view`: pressed (its box shrunk 5, 2, 5
/// and 5, asking for `effect` at the press or before acting), it leaves for the previous scene.
/// `scope` holds the press.
std::shared_ptr<engine::Image> addParentsBackButton(App& app, engine::Group& view, engine::Scope& scope,
                                                    const std::string& effect, bool effectAtPress);

/// What entering a parents' screen does: the other scenes are purged, the back key leaves for
/// the previous scene while `owner` lives, and the visit is logged.
void enterParentsScreen(App& app, const std::shared_ptr<bool>& owner);

}  // namespace game
