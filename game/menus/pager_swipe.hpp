#pragma once
// How a swipe over a pager ends, the same on the game pager and the info pager.
#include "engine/core/event.hpp"

namespace game {

/// Ends the swipe `e` (its end or cancel) that moved `d` units sideways since it began, over a
/// pager showing slide `current` of `count`: beyond `threshold` leftward `next` runs, beyond it
/// rightward `prev`, each only where there is such a slide; anything else runs `settle`. After a
/// cancel `settle` runs once more.
template <class Next, class Prev, class Settle>
void endPagerSwipe(const engine::Event& e, double d, double threshold, int current, int count, Next next,
                   Prev prev, Settle settle) {
    if (d < -threshold && current < count)
        next();
    else if (d > threshold && current > 1)
        prev();
    else
        settle();
    if (e.phase == engine::Phase::cancelled) settle();
}

}  // namespace game
