#pragma once
// comp_slideView_info_old: an older copy of the info pager that nothing loads. It works as the info
// pager does and differs only in its nav row: small arrows that stay hidden (they act at a touch's
// end, untinted, and let the touch pass on), and tiny dots whose pictures are swapped (the current
// page shows "dot-inactive"), the row set 50 right and 35 higher.
#include <memory>
#include <string>
#include <vector>

#include "game/menus/slide_view_info.hpp"

namespace game {

class SlideViewInfoOld : public SlideViewInfo {
public:
    static constexpr double kArrowW = 21, kArrowH = 30, kDot = 5;

    /// As `SlideViewInfo::create`, with this copy's nav row.
    static std::shared_ptr<SlideViewInfoOld> create(App& app,
                                                    std::vector<std::shared_ptr<engine::Group>> slides,
                                                    Options options, const std::string& background = {},
                                                    double top = 0, double bottom = 0);

private:
    SlideViewInfoOld(App& app, Options o) : SlideViewInfo(app, o) {}
    void buildNavRow() override;
    void refreshArrows() override {}  // never shown by a page change
};

}  // namespace game
