#pragma once
// What a child does and hears, for fixtures over an engine: taps, the back key, sounds started.
#include <algorithm>
#include <string>

#include "engine/audio/recording_audio.hpp"
#include "engine/display/display_object.hpp"
#include "engine/engine.hpp"

namespace test_support {

/// The content centre of an object's bounds as it stands on screen.
inline engine::Point centreOf(const engine::DisplayObject& o) {
    const engine::Rect b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

/// A whole touch of `id` at content point (x, y): it begins, `framesBetween` frames pass (0: it
/// ends in the same frame), it ends, and one more frame delivers the end.
inline void tap(engine::Engine& e, double x, double y, int id = 0, int framesBetween = 0) {
    e.input.touch(id, engine::Phase::began, x, y);
    e.runtime.stepFrames(framesBetween);
    e.input.touch(id, engine::Phase::ended, x, y);
    e.step();
}

/// The back key pressed and released, then one frame.
inline void back(engine::Engine& e) {
    e.input.key("back", engine::Phase::down);
    e.input.key("back", engine::Phase::up);
    e.step();
}

/// How many plays have started of the sound `name` (`Match::part`: of sounds whose name
/// contains it).
enum class Match { exact, part };
inline int plays(const engine::RecordingAudioBackend& audio, const std::string& name, Match match) {
    return static_cast<int>(std::count_if(audio.plays().begin(), audio.plays().end(), [&](const auto& p) {
        return match == Match::exact ? p.sound == name : p.sound.find(name) != std::string::npos;
    }));
}

}  // namespace test_support
