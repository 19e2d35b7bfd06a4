#pragma once
// A scrolling view: a box of a given size that clips the content inserted into it and moves it
// with the finger (vertically, and horizontally unless that is switched off), carrying on with
// the finger's speed after it lifts. A child can hand its touch to the view once the finger
// moves (takeFocus); the child then gets no further phase of that touch. Positions are the
// content's offset: 0 at the top, negative downwards ("scroll to -270").
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"

namespace engine {

class Input;
class Runtime;
class RectShape;
class RoundedRect;

struct ScrollViewOptions {
    double x = 0, y = 0;  ///< the view's top-left corner (anchors 0, 0)
    double width = 100, height = 100;
    double scrollWidth = 0;   ///< 0: as wide as the view
    double scrollHeight = 0;  ///< 0: as high as the content inserted
    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
    bool hideScrollBar = false;
    bool hideBackground = false;
    Color backgroundColor{1, 1, 1, 1};
};

class ScrollView : public Group {
public:
    /// The view listens to touches and animates in the runtime's tween phase; `input` and
    /// `runtime` must outlive it (the engine's do).
    static std::shared_ptr<ScrollView> create(Runtime& runtime, Input& input,
                                              const ScrollViewOptions& options);
    ~ScrollView() override;

    /// Inserts into the scrolled content.
    void insert(std::shared_ptr<DisplayObject> child);
    const std::shared_ptr<Group>& content() const { return content_; }

    /// Hands the touch of `e` to the view: it scrolls with that finger from now on.
    void takeFocus(const Event& e);
    /// Scrolls so that the content's offset becomes (x, y) in `timeMs` (0: at once).
    void scrollToPosition(std::optional<double> x, std::optional<double> y, double timeMs = 400,
                          std::function<void()> onComplete = nullptr);
    /// The content's offset: how far it is scrolled (0, 0 at the start; negative downwards).
    Point getContentPosition() const { return {scrollX_, scrollY_}; }
    void setScrollHeight(double h) { scrollHeight_ = h; }
    void setScrollWidth(double w) { scrollWidth_ = w; }

    void render(Renderer& r, const Affine& world, double parentAlpha) override;
    bool clipsChildren() const override { return true; }
    Rect contentBounds() const override;
    void onRemoved() override;

private:
    ScrollView() = default;
    bool onTouch(const Event& e);
    void step();
    void setScroll(double x, double y);
    double contentWidthNow() const;
    double contentHeightNow() const;
    void layout();

    Runtime* runtime_ = nullptr;  // valid while hook_ is active
    Input* input_ = nullptr;
    Handle hook_, touch_;
    std::shared_ptr<RectShape> background_;
    std::shared_ptr<Group> content_;
    std::shared_ptr<RoundedRect> bar_;
    ScrollViewOptions options_;
    double scrollWidth_ = 0, scrollHeight_ = 0;
    double scrollX_ = 0, scrollY_ = 0;

    // The finger that drags the view.
    int dragId_ = -1;
    double dragX_ = 0, dragY_ = 0, startScrollX_ = 0, startScrollY_ = 0;
    double lastMoveTime_ = 0, lastX_ = 0, lastY_ = 0, velocityX_ = 0, velocityY_ = 0;
    bool coasting_ = false;

    // A scrollToPosition in progress.
    struct Glide {
        double fromX, fromY, toX, toY, start, time;
        std::function<void()> onComplete;
    };
    std::optional<Glide> glide_;
};

}  // namespace engine
