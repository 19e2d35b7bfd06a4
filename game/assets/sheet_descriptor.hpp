#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::assets {

/// One frame rectangle, in whole pixels of the base-resolution sheet picture.
struct Frame {
    int x = 0, y = 0, width = 0, height = 0;
    /// Trimmed sheets only: where the kept rectangle's top-left corner lies inside the untrimmed
    /// picture, and the untrimmed picture's size, so every frame is drawn in the same box.
    std::optional<int> sourceX, sourceY, sourceWidth, sourceHeight;
};

/// A plain frame rectangle.
inline Frame rect(int x, int y, int width, int height) {
    Frame f;
    f.x = x, f.y = y, f.width = width, f.height = height;
    return f;
}

/// A frame of a trimmed sheet.
inline Frame trimmed(int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                     int sourceHeight) {
    Frame f = rect(x, y, width, height);
    f.sourceX = sourceX, f.sourceY = sourceY, f.sourceWidth = sourceWidth, f.sourceHeight = sourceHeight;
    return f;
}

/// The image-sheet table: frames (frame n is `frames[n - 1]`) and the base sheet's size.
struct Sheet {
    std::vector<Frame> frames;
    int sheetContentWidth = 0;
    int sheetContentHeight = 0;
};

/// A named animation over frames of a sheet. Either `frames` lists the frame numbers in play
/// order, or (when it is empty) `count` frames run from `start`.
struct Sequence {
    std::string name;
    std::vector<int> frames;
    int start = 0;
    int count = 0;
    std::optional<int> time;       ///< ms for one pass over all frames
    std::optional<int> loopCount;  ///< passes: 0 forever, n n times
    std::string loopDirection;     ///< "" forward, "bounce" forward then backward
    /// The frame numbers of one forward pass, whichever way the sequence was written.
    std::vector<int> frameList() const;
};

/// A sequence over listed frames.
inline Sequence listed(std::string name, std::vector<int> frames, int time, int loopCount,
                       std::string loopDirection = "") {
    Sequence s;
    s.name = std::move(name), s.frames = std::move(frames), s.time = time, s.loopCount = loopCount;
    s.loopDirection = std::move(loopDirection);
    return s;
}

/// A sequence over `count` consecutive frames from `start`.
inline Sequence ranged(std::string name, int start, int count, int time, int loopCount,
                       std::string loopDirection = "") {
    Sequence s;
    s.name = std::move(name), s.start = start, s.count = count, s.time = time, s.loopCount = loopCount;
    s.loopDirection = std::move(loopDirection);
    return s;
}

/// A sprite-sheet descriptor: read-only data describing how one picture is cut into frames and
/// which sequences run over them. The getters give the descriptor's own tables, not copies.
class SheetDescriptor {
public:
    /// `frameNames[n - 1]` names frame n's picture; numbering follows the names sorted as text,
    /// so the caller lists the frames in that order.
    SheetDescriptor(std::string picture, Sheet sheet, const std::vector<std::string>& frameNames,
                    std::vector<Sequence> sequences);

    const Sheet& getSheet() const { return sheet; }
    const std::vector<Sequence>& getSequenceData() const { return sequenceData; }
    /// The frame number of a frame name, or nothing for a name the sheet does not have.
    std::optional<int> getFrameIndex(std::string_view name) const;
    /// The sheet picture's path, e.g. "Assets/Images/Character/character.png".
    const std::string& picture() const { return picture_; }
    /// The sequence of that name, or null.
    const Sequence* findSequence(std::string_view name) const;

    Sheet sheet;
    std::map<std::string, int, std::less<>> frameIndex;
    std::vector<Sequence> sequenceData;

private:
    std::string picture_;
};

}  // namespace game::assets
