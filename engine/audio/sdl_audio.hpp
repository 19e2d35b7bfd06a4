#pragma once
// The audio backend over SDL_mixer. SDL_mixer reports a channel's end on the audio thread with
// no context, so one backend at a time may be open in a process; a second reports failure.
#include <memory>
#include <string>

#include "engine/audio/audio_backend.hpp"

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    /// Opens the audio device (44.1 kHz, 16-bit stereo); `root` is where relative sound names are
    /// looked up. When the device cannot be opened there is one console line and every call
    /// plays nothing (`isOpen` false).
    explicit SdlAudioBackend(Runtime& runtime, std::string root = {});
    ~SdlAudioBackend() override;

    bool isOpen() const;

    SoundPtr loadSound(const std::string& name) override;
    SoundPtr loadStream(const std::string& name) override;
    int play(const SoundPtr& sound, const PlayOptions& options = {}) override;
    void stop(int channel = 0) override;
    void pause(int channel = 0) override;
    void resume(int channel = 0) override;
    bool isActive(int channel) const override;
    bool isPaused(int channel) const override;
    void setPitch(int channel, double pitch) override;

    bool playMusic(const SoundPtr& stream, int loops = -1, double fadeInMs = 0) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;

protected:
    void applyVolume(int channel, double volume) override;
    void applyMusicVolume(double volume) override;

private:
    struct State;
    // SDL_mixer's callbacks (audio thread, or inside a halt on the game thread).
    static void channelDone(int channel);
    static void musicDone();
    void endMusic();

    std::unique_ptr<State> state_;
    std::string root_;
};

}  // namespace engine
