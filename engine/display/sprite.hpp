#pragma once
// Image sheets and animated sprites. A sheet cuts one picture into frame rectangles given in
// pixels of the base-resolution sheet; a "-hd" picture with the same layout maps onto the same
// rectangles. A sprite plays named sequences of frames on the runtime clock and reports
// "sprite" events with the phases "began", "next" and "ended".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/display/image.hpp"

namespace engine {

/// The events dispatched here, by the names the system uses.
inline constexpr const char* kSpriteEvent = "sprite";

class Runtime;

struct SheetFrame {
    double x = 0, y = 0, width = 0, height = 0;
    /// Trimmed frames: where the kept rectangle lies inside the untrimmed picture, and its size.
    bool trimmed = false;
    double sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
};

struct ImageSheet {
    std::string picture;
    std::vector<SheetFrame> frames;                        ///< frame n is frames[n - 1]
    double sheetContentWidth = 0, sheetContentHeight = 0;  ///< base sheet size in pixels
};
using ImageSheetPtr = std::shared_ptr<const ImageSheet>;

struct SpriteSequence {
    std::string name;
    std::vector<int> frames;  ///< sheet frame numbers (from 1) in play order; repeats allowed
    double time = 0;          ///< ms for one pass; 0: the first frame stays and never advances
    int loopCount = 0;        ///< 0 forever, n passes
    bool bounce = false;      ///< forward then back; one forward-and-back cycle takes 2 x time
};

class Sprite : public Image {
public:
    /// A sprite showing the first sequence's first frame, not playing. Its animation runs in the
    /// runtime's tween phase for as long as the sprite exists and is not removed.
    static std::shared_ptr<Sprite> create(Runtime& rt, ImageSheetPtr sheet,
                                          std::vector<SpriteSequence> sequences);
    ~Sprite() override;

    /// Shows the first frame of sequence `name` without playing it (unknown names: one console
    /// line, nothing changes).
    void setSequence(const std::string& name);
    /// Starts or resumes the current sequence ("began" follows at the next animation step).
    void play();
    void pause();
    /// Shows frame `n` (from 1) of the current sequence.
    void setFrame(int n);

    const std::string& sequence() const { return seq_ ? seq_->name : empty_; }
    /// The frame number within the current sequence, from 1.
    int frame() const { return frameInSeq_; }
    int numFrames() const { return seq_ ? static_cast<int>(seq_->frames.size()) : 0; }
    bool isPlaying() const { return playing_; }
    /// Speed factor of the animation (1 = as the sequences say).
    double timeScale = 1;

    void onRemoved() override;

protected:
    Source source(Renderer& r) override;
    bool readyUnseen(const Renderer& r) const override;

private:
    void advance();
    void showSlot(long slot);
    int slotFrame(long slot) const;
    double slotTime() const;
    long totalSlots() const;  // -1: forever
    void applyFrameSize();

    Runtime* runtime_ = nullptr;  // valid while hook_ is active (cancelled in onRemoved and ~Sprite)
    Handle hook_;
    ImageSheetPtr sheet_;
    std::vector<SpriteSequence> sequences_;
    const SpriteSequence* seq_ = nullptr;
    int frameInSeq_ = 1;
    bool playing_ = false, beganPending_ = false, ended_ = false;
    double animTime_ = 0, lastClock_ = 0;
    long slot_ = 0;
    std::string empty_;
};

}  // namespace engine
