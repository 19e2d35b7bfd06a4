#pragma once
// The audio backend of tests and of the headless player: plays nothing and records everything.
// A play holds its channel for its sound's length (times its passes) on the runtime clock, or for
// a length the test sets; then the channel is free and the notice is posted to the game thread.
// Stopped and cut-off plays get their notices too.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
public:
    /// A play as it was asked for.
    struct Play {
        int channel = 0;
        std::string sound;  ///< the sound's name
        int loops = 0;
        double fadeInMs = 0;
        double volume = 0;  ///< the channel's volume when it started
        double startedAt = 0;
    };

    /// `root`: where relative sound names are looked up (empty: the working folder).
    explicit RecordingAudioBackend(Runtime& runtime, std::string root = {});
    ~RecordingAudioBackend() override;

    /// Lengths for sounds whose files tell none (or to shorten a test): by sound name, in ms.
    void setLength(const std::string& name, double ms) { lengths_[name] = ms; }
    /// Length of sounds of unknown length (default 1000 ms).
    void setDefaultLength(double ms) { defaultLength_ = ms; }

    /// Every call that changes something, in order, as text: "load x", "stream x", "free x",
    /// "release x", "play 3 x loops=0 fade=0", "end 3 x completed|stopped|cut", "stop 3", "pause 0",
    /// "resume 0", "volume 3 0.9", "fade 1 0 1500", "pitch 3 1.5", "music x loops=-1 fade=5000",
    /// "music pause", "music resume", "music stop", "music volume 0.5", "music fade 0 1500".
    const std::vector<std::string>& log() const { return *log_; }
    void clearLog() { log_->clear(); }
    /// Every play started, in order.
    const std::vector<Play>& plays() const { return plays_; }
    /// Names of the sounds loaded, in order.
    const std::vector<std::string>& loaded() const { return loaded_; }
    /// The sound on `channel`, or empty.
    std::string soundOn(int channel) const;
    double pitch(int channel) const { return validChannel(channel) ? channels_[channel].pitch : 1; }
    /// The music track now playing or paused (its name), or empty.
    const std::string& music() const { return music_.name; }
    bool isMusicPaused() const { return music_.paused; }

    SoundPtr loadSound(const std::string& name) override;
    SoundPtr loadStream(const std::string& name) override;
    void freeSound(const SoundPtr& sound) override;
    int play(const SoundPtr& sound, const PlayOptions& options = {}) override;
    void stop(int channel = 0) override;
    void pause(int channel = 0) override;
    void resume(int channel = 0) override;
    bool isActive(int channel) const override;
    bool isPaused(int channel) const override;
    void setPitch(int channel, double pitch) override;
    void setVolume(int channel, double volume) override;
    void fadeVolume(int channel, double target, double ms) override;
    void setMusicVolume(double volume) override;
    void fadeMusicVolume(double target, double ms) override;

    bool playMusic(const SoundPtr& stream, int loops = -1, double fadeInMs = 0) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;

protected:
    void applyVolume(int channel, double volume) override;
    void applyMusicVolume(double volume) override;

private:
    struct Channel {
        SoundPtr sound;
        std::optional<double> endsAt;  // none: forever
        bool paused = false;
        double pausedAt = 0;
        double pitch = 1;
        std::function<void(const PlayEnd&)> onComplete;
    };
    struct Music {
        SoundPtr sound;
        std::string name;
        std::optional<double> endsAt;
        bool paused = false;
        double pausedAt = 0;
    };
    SoundPtr load(const std::string& name, bool stream);
    /// How long a play of `sound` with `loops` repetitions lasts; none: forever.
    std::optional<double> duration(const Sound& sound, int loops) const;
    void end(int channel, const char* how);
    void runEnds();

    std::string root_;
    std::map<std::string, double> lengths_;
    double defaultLength_ = 1000;
    // Shared with the sounds, which may outlive the backend in their owners' hands.
    std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
    std::vector<std::string> loaded_;
    std::vector<Play> plays_;
    Channel channels_[kChannels + 1];
    Music music_;
    Handle hook_;
};

/// The length in ms of a WAV or Ogg Vorbis file from its headers; 0 when it cannot tell.
double soundFileLengthMs(const std::string& path);

}  // namespace engine
