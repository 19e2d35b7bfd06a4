#pragma once
// The audio interface the game's sound service plays through: sounds loaded whole (effects) or
// streamed (music), numbered channels with loops, fade-in, completion notices, volumes, fades and
// pitch, and one music stream. Two implementations: SDL_mixer (`SdlAudioBackend`) and a recording
// one for tests (`RecordingAudioBackend`).
//
// Channels are numbered 1..kChannels; channel 0 in a call means "any free one" (play) or "all"
// (stop, pause, resume, volume). Volumes are 0..1 and clamped. Everything here runs on the game
// thread; completion notices are delivered there too, through the runtime's queue.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/handle.hpp"

namespace engine {

class Runtime;

/// A loaded sound. Plays keep it alive: freeing a sound that is playing releases its data when
/// its last play ends.
class Sound {
public:
    virtual ~Sound() = default;
    /// The file loaded (after the .mp3 -> .ogg -> .wav fallback).
    const std::string& path() const { return path_; }
    /// The name asked for.
    const std::string& name() const { return name_; }
    bool isStream() const { return stream_; }
    /// Length of one pass in ms; 0 when unknown.
    double lengthMs() const { return lengthMs_; }
    /// True once freed (its data may still be playing out).
    bool isFreed() const { return freed_; }
    /// True once its data is gone.
    bool isReleased() const { return released_; }

protected:
    Sound(std::string name, std::string path, bool stream, double lengthMs)
        : name_(std::move(name)), path_(std::move(path)), stream_(stream), lengthMs_(lengthMs) {}
    /// Frees the data; called once, when the sound is freed and no play uses it.
    virtual void release() {}

private:
    friend class AudioBackend;
    std::string name_, path_;
    bool stream_ = false;
    double lengthMs_ = 0;
    bool freed_ = false, released_ = false;
    int plays_ = 0;  // plays not yet ended (game thread)
};
using SoundPtr = std::shared_ptr<Sound>;

/// How a play ended: `completed` is false when it was stopped or cut off by another play.
struct PlayEnd {
    int channel = 0;
    bool completed = true;
};

struct PlayOptions {
    int channel = 0;      ///< 1..kChannels; 0: the first free channel
    int loops = 0;        ///< repetitions after the first pass; -1: forever
    double fadeInMs = 0;  ///< ramps the play from silence to the channel's volume
    std::function<void(const PlayEnd&)> onComplete{};  ///< once per play, on the game thread
};

/// Must not outlive the runtime it was made with (notices are posted to it).
class AudioBackend {
public:
    static constexpr int kChannels = 33;

    explicit AudioBackend(Runtime& runtime);
    virtual ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    /// Loads a sound whole (effects). Null, with a console line, when no file of the name exists
    /// or it cannot be read.
    virtual SoundPtr loadSound(const std::string& name) = 0;
    /// Opens a sound as a stream (music).
    virtual SoundPtr loadStream(const std::string& name) = 0;
    /// Frees `sound`; a sound still playing is released when its channel ends. Twice: nothing.
    virtual void freeSound(const SoundPtr& sound);

    /// Plays `sound`; returns the channel used, or 0 when none was free or the sound is unusable.
    /// A play on a busy channel cuts the previous one off (its notice says not completed).
    virtual int play(const SoundPtr& sound, const PlayOptions& options = {}) = 0;
    virtual void stop(int channel = 0) = 0;
    virtual void pause(int channel = 0) = 0;
    virtual void resume(int channel = 0) = 0;
    /// True while a play holds the channel (paused plays too).
    virtual bool isActive(int channel) const = 0;
    virtual bool isPaused(int channel) const = 0;
    /// The first channel no play holds, or 0.
    int findFreeChannel() const;

    /// Sets a channel's volume (0: every channel), cancelling a fade running on it.
    virtual void setVolume(int channel, double volume);
    double volume(int channel) const;
    /// Fades a channel's volume (0: every channel) from where it is to `target` over `ms` on the
    /// runtime clock. The channel keeps playing.
    virtual void fadeVolume(int channel, double target, double ms);
    /// Pitch of the play on `channel` (1 = as recorded, 2 = an octave up), settable every frame;
    /// meant for looping plays. The next play on the channel starts at 1 again.
    virtual void setPitch(int channel, double pitch) = 0;

    /// Plays `stream` as the music, replacing any track; cancels a running music fade.
    virtual bool playMusic(const SoundPtr& stream, int loops = -1, double fadeInMs = 0) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    /// The music's volume; setting it cancels a running fade.
    virtual void setMusicVolume(double volume);
    double musicVolume() const { return musicVolume_; }
    virtual void fadeMusicVolume(double target, double ms);

protected:
    /// Implementations pass volumes on to the device.
    virtual void applyVolume(int channel, double volume) = 0;
    virtual void applyMusicVolume(double volume) = 0;
    /// Called when a play of `sound` starts and when it ends (game thread): keeps freed sounds
    /// alive until their last play is over.
    static void playStarted(Sound& sound) { ++sound.plays_; }
    static void playEnded(Sound& sound);
    /// Cancels a running music fade (a new track starts).
    void cancelMusicFade() { musicFade_.active = false; }
    static bool validChannel(int c) { return c >= 1 && c <= kChannels; }

    Runtime& runtime_;

private:
    struct Fade {
        bool active = false;
        double from = 0, to = 0, start = 0, ms = 0;
    };
    void runFades();
    static double advanceFade(Fade& f, double now);

    double volumes_[kChannels + 1];
    Fade fades_[kChannels + 1];
    double musicVolume_ = 1;
    Fade musicFade_;
    Handle hook_;
};

/// The file for a sound name: the name itself if it exists, else the same name ending in .mp3,
/// .ogg, then .wav; relative names are looked up under `root` (empty: the working folder).
/// Empty when none exists.
std::string resolveSoundPath(const std::string& name, const std::string& root);

}  // namespace engine
