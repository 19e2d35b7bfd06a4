/*
 * Keeps what the audio implementations share: when a freed sound's data is released, the channel
 * and music volumes with their fades, and the lookup of sound files. A fade is stored as start
 * value, end value, start time and length, and a frame hook turns it into a current volume that
 * goes to the device through the virtual apply calls. Implementations report the start and end of
 * each play, and that count decides when a freed sound may be released.
 */
#include "engine/audio/audio_backend.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/runtime.hpp"

namespace engine {

AudioBackend::AudioBackend(Runtime& runtime) : runtime_(runtime) {
    std::fill(std::begin(volumes_), std::end(volumes_), 1.0);
    hook_ = runtime_.hook(FramePhase::Tweens, [this] { runFades(); });
}

AudioBackend::~AudioBackend() {
    hook_.cancel();
}

// Releases at once if nothing plays the sound; otherwise the last playEnded() does it. released_
// keeps the two paths from releasing twice.
void AudioBackend::freeSound(const SoundPtr& sound) {
    if (!sound || sound->freed_) return;
    sound->freed_ = true;
    if (sound->plays_ == 0 && !sound->released_) {
        sound->released_ = true;
        sound->release();
    }
}

void AudioBackend::playEnded(Sound& sound) {
    if (sound.plays_ > 0) --sound.plays_;
    if (sound.plays_ == 0 && sound.freed_ && !sound.released_) {
        sound.released_ = true;
        sound.release();
    }
}

int AudioBackend::findFreeChannel() const {
    // Index 0 of the channel arrays is spare, so 0 can mean that none is free.
    for (int c = 1; c <= kChannels; ++c)
        if (!isActive(c)) return c;
    return 0;
}

void AudioBackend::setVolume(int channel, double volume) {
    volume = std::clamp(volume, 0.0, 1.0);
    for (int c = 1; c <= kChannels; ++c) {
        if (channel != 0 && c != channel) continue;
        // A fade left active would overwrite the new volume at its next step.
        fades_[c].active = false;
        volumes_[c] = volume;
        applyVolume(c, volume);
    }
}

double AudioBackend::volume(int channel) const {
    return validChannel(channel) ? volumes_[channel] : 0;
}

void AudioBackend::fadeVolume(int channel, double target, double ms) {
    target = std::clamp(target, 0.0, 1.0);
    for (int c = 1; c <= kChannels; ++c) {
        if (channel != 0 && c != channel) continue;
        // Starts from the current volume, so a fade that replaces a running one carries on without
        // a jump.
        fades_[c] = {true, volumes_[c], target, runtime_.now(), std::max(0.0, ms)};
    }
    runFades();  // a fade of no time lands at once
}

void AudioBackend::setMusicVolume(double volume) {
    musicFade_.active = false;
    musicVolume_ = std::clamp(volume, 0.0, 1.0);
    applyMusicVolume(musicVolume_);
}

void AudioBackend::fadeMusicVolume(double target, double ms) {
    musicFade_ = {true, musicVolume_, std::clamp(target, 0.0, 1.0), runtime_.now(), std::max(0.0, ms)};
    runFades();
}

double AudioBackend::advanceFade(Fade& f, double now) {
    // A length of 0 counts as finished, which also avoids dividing by it. From 1 to 0.2 over 400
    // ms, 100 ms in gives t = 0.25 and a volume of 0.8.
    const double t = f.ms <= 0 ? 1.0 : std::clamp((now - f.start) / f.ms, 0.0, 1.0);
    // The fade goes inactive here, yet the caller still applies the end value returned below.
    if (t >= 1.0) f.active = false;
    return f.from + (f.to - f.from) * t;
}

void AudioBackend::runFades() {
    const double now = runtime_.now();
    for (int c = 1; c <= kChannels; ++c) {
        if (!fades_[c].active) continue;
        volumes_[c] = advanceFade(fades_[c], now);
        applyVolume(c, volumes_[c]);
    }
    if (musicFade_.active) {
        musicVolume_ = advanceFade(musicFade_, now);
        applyMusicVolume(musicVolume_);
    }
}

std::string resolveSoundPath(const std::string& name, const std::string& root) {
    namespace fs = std::filesystem;
    if (name.empty()) return {};
    const fs::path given(name);
    const fs::path base = given.is_absolute() || root.empty() ? given : fs::path(root) / given;
    std::vector<fs::path> candidates{base};
    for (const char* ext : {".mp3", ".ogg", ".wav"}) {
        fs::path p = base;
        // Replaces an existing extension and does not append to it: "boom.wav" is tried as
        // boom.wav, boom.mp3 and boom.ogg, while "hit.v2" leads to hit.mp3.
        p.replace_extension(ext);
        if (std::find(candidates.begin(), candidates.end(), p) == candidates.end()) candidates.push_back(p);
    }
    for (const auto& p : candidates) {
        // With an error code the check does not throw, and a path that cannot be examined is
        // passed over.
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

}  // namespace engine
