/*
 * Plays sounds and music through SDL_mixer and turns its end-of-play callbacks, which can come on
 * the audio thread, into work posted to the game thread. Each channel play is queued before
 * SDL_mixer is called; channelDone pops that queue and posts the notice with the play's outcome.
 * The callbacks carry no context, so they find the backend's state through one process-wide
 * pointer, set once the device is open. The state's mutex is released before calls into SDL_mixer
 * that may run channelDone, since channelDone takes it too. The device itself is shared with the
 * sounds and closes after its last holder is gone.
 */
#include "engine/audio/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <deque>
#include <mutex>

#include "engine/core/console.hpp"
#include "engine/runtime.hpp"

namespace engine {

namespace {

/// The open device; sounds hold it so it closes after the last of them is gone.
struct Device {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ~Device() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

class SdlSound : public Sound {
public:
    SdlSound(std::string name, std::string path, bool stream, double lengthMs, std::shared_ptr<Device> device,
             Mix_Chunk* chunk, Mix_Music* music)
        : Sound(std::move(name), std::move(path), stream, lengthMs),
          device_(std::move(device)),
          chunk(chunk),
          music(music) {}
    // The body runs before device_ is destroyed, so the chunk or music is freed while the mixer is
    // still open, even when this sound holds the last reference to the device.
    ~SdlSound() override { SdlSound::release(); }

    std::shared_ptr<Device> device_;
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;

protected:
    // Clears both pointers, so a second call does nothing and play and playMusic can tell that
    // there is nothing left to play.
    void release() override {
        if (chunk) Mix_FreeChunk(chunk);
        if (music) Mix_FreeMusic(music);
        chunk = nullptr;
        music = nullptr;
    }
};

/// One play on a channel, from its start until SDL_mixer reports its end.
struct ActivePlay {
    SoundPtr sound;
    std::function<void(const PlayEnd&)> onComplete;
    bool interrupted = false;  // stopped or cut off (guarded by the state's mutex)
};

/// The pitch voice: writes the channel's looping chunk resampled at `pitch`. SDL_mixer runs
/// channel effects before the channel's volume and fade, so both still apply.
struct PitchVoice {
    const Sint16* samples = nullptr;
    std::size_t frames = 0;
    int channels = 2;
    double pos = 0;  // audio thread only
    std::atomic<double> pitch{1.0};
    // Cleared by pitchDone when SDL_mixer drops the effect; setPitch reads it to decide between
    // updating this voice and making a new one.
    std::atomic<bool> live{true};
};

void SDLCALL pitchEffect(int, void* stream, int len, void* udata) {
    PitchVoice& v = **static_cast<std::shared_ptr<PitchVoice>*>(udata);
    // Blending needs two frames; with fewer, the buffer stays as SDL_mixer filled it.
    if (v.frames < 2) return;
    auto* out = static_cast<Sint16*>(stream);
    const int n = len / static_cast<int>(sizeof(Sint16) * v.channels);
    const double step = v.pitch.load(std::memory_order_relaxed);
    const double frames = static_cast<double>(v.frames);
    for (int i = 0; i < n; ++i) {
        const std::size_t i0 = static_cast<std::size_t>(v.pos);
        // The last frame blends into the first, so the loop has no gap: with 4 frames and pos 3.5,
        // i0 is 3 and i1 is 0.
        const std::size_t i1 = i0 + 1 < v.frames ? i0 + 1 : 0;
        const double t = v.pos - static_cast<double>(i0);
        for (int c = 0; c < v.channels; ++c) {
            const double a = v.samples[i0 * v.channels + c], b = v.samples[i1 * v.channels + c];
            // Linear interpolation: at pos 2.25, with a = 100 and b = 200, t is 0.25 and the
            // sample written is 125.
            out[i * v.channels + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
        }
        // The position advances by the pitch, so 1.5 reads three source frames for every two
        // written. The wrap subtracts instead of resetting to 0, which keeps the fraction.
        v.pos += step;
        while (v.pos >= frames) v.pos -= frames;
    }
}

void SDLCALL pitchDone(int, void* udata) {
    auto* holder = static_cast<std::shared_ptr<PitchVoice>*>(udata);
    (*holder)->live = false;
    // Drops only the effect's reference. The voice itself may live on in State::pitch, which is
    // why live is cleared first.
    delete holder;
}

}  // namespace

struct SdlAudioBackend::State {
    Runtime* runtime = nullptr;
    std::shared_ptr<Device> device;
    std::mutex mutex;  // guards the plays, which the audio thread pops
    // Oldest play first. A queue holds two for a moment when a new play cuts off the one before
    // it.
    std::deque<std::shared_ptr<ActivePlay>> plays[kChannels + 1];
    std::shared_ptr<PitchVoice> pitch[kChannels + 1];
    // Set while a track is current, paused or not. Whoever clears it also calls playEnded, so a
    // track's end is counted once.
    SoundPtr music;
    bool pitchWarned = false;
};

namespace {
std::atomic<void*> g_open{nullptr};  // the one open backend's state, for SDL_mixer's callbacks
}

SdlAudioBackend::SdlAudioBackend(Runtime& runtime, std::string root)
    : AudioBackend(runtime), state_(std::make_unique<State>()), root_(std::move(root)) {
    state_->runtime = &runtime;
    if (g_open.load()) {
        // Leaving device null makes isOpen false, and the other methods check that before they
        // touch the mixer.
        console("audio", "another audio device is already open; this one stays silent");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        console("audio", std::string("no audio: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        console("audio", std::string("no audio device: ") + Mix_GetError());
        // No Device exists yet to undo the setup in its destructor, so it is undone by hand here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    auto d = std::make_shared<Device>();
    // Asks what was really opened: loadSound computes lengths from these values and setPitch
    // checks the format.
    Mix_QuerySpec(&d->frequency, &d->format, &d->channels);
    state_->device = d;
    Mix_AllocateChannels(kChannels + 1);  // 0 is never used: channels are numbered from 1
    Mix_ReserveChannels(1);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    // Stored before the callbacks are registered, so the first one already finds the state.
    g_open.store(state_.get());
    Mix_ChannelFinished(&SdlAudioBackend::channelDone);
    Mix_HookMusicFinished(&SdlAudioBackend::musicDone);
}

SdlAudioBackend::~SdlAudioBackend() {
    // A backend that never opened must not remove the callbacks or clear the pointer of the one
    // that did.
    if (!isOpen()) return;
    Mix_ChannelFinished(nullptr);  // takes the audio lock: no callback runs past this
    Mix_HookMusicFinished(nullptr);
    g_open.store(nullptr);
    // The callbacks are already gone, so plays cut off here send no completion notice.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& q : state_->plays) q.clear();
    state_->music.reset();
}

bool SdlAudioBackend::isOpen() const {
    return state_->device != nullptr;
}

void SdlAudioBackend::channelDone(int channel) {
    auto* s = static_cast<State*>(g_open.load());
    if (!s || !validChannel(channel)) return;
    std::shared_ptr<ActivePlay> p;
    bool interrupted = false;
    {
        std::lock_guard lock(s->mutex);
        if (s->plays[channel].empty()) return;
        // SDL_mixer ends plays on a channel in the order they began, so the front entry is the one
        // that ended, even when its successor is already queued.
        p = std::move(s->plays[channel].front());
        s->plays[channel].pop_front();
        interrupted = p->interrupted;
    }
    // The lambda owns the play, which keeps the sound and its callback alive until the game thread
    // has run the notice.
    s->runtime->post([p, channel, interrupted] {
        playEnded(*p->sound);
        if (p->onComplete) p->onComplete(PlayEnd{channel, !interrupted});
    });
}

void SdlAudioBackend::musicDone() {
    auto* s = static_cast<State*>(g_open.load());
    if (!s) return;
    // Ends a track that finished by itself; a halt we made has already been accounted for.
    s->runtime->post([] {
        // Looks the state up again when it runs, because the backend may have been destroyed since
        // the post. Checking Mix_PlayingMusic leaves a newer track alone if one started in the
        // meantime.
        auto* st = static_cast<State*>(g_open.load());
        if (st && st->music && !Mix_PlayingMusic()) {
            playEnded(*st->music);
            st->music.reset();
        }
    });
}

SoundPtr SdlAudioBackend::loadSound(const std::string& name) {
    if (!isOpen()) return nullptr;
    const std::string path = resolveSoundPath(name, root_);
    if (path.empty()) {
        console("audio", "no sound file for \"" + name + "\"");
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        console("audio", "cannot load " + path + ": " + Mix_GetError());
        return nullptr;
    }
    const Device& d = *state_->device;
    const int frameBytes = SDL_AUDIO_BITSIZE(d.format) / 8 * d.channels;
    // Bytes to milliseconds: in 16-bit stereo a frame is 4 bytes, so 176400 bytes at 44100 Hz give
    // 1000 ms.
    const double ms = frameBytes > 0 && d.frequency > 0 ? 1000.0 * chunk->alen / frameBytes / d.frequency : 0;
    return std::make_shared<SdlSound>(name, path, false, ms, state_->device, chunk, nullptr);
}

SoundPtr SdlAudioBackend::loadStream(const std::string& name) {
    if (!isOpen()) return nullptr;
    const std::string path = resolveSoundPath(name, root_);
    if (path.empty()) {
        console("audio", "no sound file for \"" + name + "\"");
        return nullptr;
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        console("audio", "cannot open " + path + ": " + Mix_GetError());
        return nullptr;
    }
    const double seconds = Mix_MusicDuration(music);
    // A duration that SDL_mixer cannot tell comes back negative and is stored as 0.
    return std::make_shared<SdlSound>(name, path, true, seconds > 0 ? seconds * 1000 : 0, state_->device,
                                      nullptr, music);
}

int SdlAudioBackend::play(const SoundPtr& sound, const PlayOptions& o) {
    auto* s = dynamic_cast<SdlSound*>(sound.get());
    // The cast gives null for a null sound or one from another backend, and a stream has no chunk;
    // these return 0, meaning nothing was played.
    if (!isOpen() || !s || !s->chunk || sound->isFreed()) return 0;
    const int c = o.channel != 0 ? o.channel : findFreeChannel();
    if (!validChannel(c)) return 0;
    auto p = std::make_shared<ActivePlay>();
    p->sound = sound;
    p->onComplete = o.onComplete;
    {
        // Queued before the play: a busy channel reports the cut-off play from inside the call.
        std::lock_guard lock(state_->mutex);
        // Whatever is still queued here is about to be cut off, so its notice must say it did not
        // complete.
        for (auto& q : state_->plays[c]) q->interrupted = true;
        state_->plays[c].push_back(p);
    }
    // Loops count repetitions: 0 plays once, 2 plays three times, and anything below 0 becomes -1,
    // which is forever.
    const int loops = std::max(-1, o.loops);
    const int r = o.fadeInMs > 0 ? Mix_FadeInChannel(c, s->chunk, loops, static_cast<int>(o.fadeInMs))
                                 : Mix_PlayChannel(c, s->chunk, loops);
    if (r < 0) {
        std::lock_guard lock(state_->mutex);
        // The play never started, so no callback will pop it. Left in the queue, it would be taken
        // for a later play's end.
        std::erase(state_->plays[c], p);
        console("audio", std::string("cannot play ") + sound->path() + ": " + Mix_GetError());
        return 0;
    }
    playStarted(*sound);
    return c;
}

void SdlAudioBackend::stop(int channel) {
    if (!isOpen()) return;
    for (int c = 1; c <= kChannels; ++c) {
        if (channel != 0 && c != channel) continue;
        {
            std::lock_guard lock(state_->mutex);
            // Marked before the halt, because Mix_HaltChannel runs channelDone from inside the
            // call and the flag is read there. The lock ends with this block for the same reason:
            // channelDone would block on it.
            for (auto& q : state_->plays[c]) q->interrupted = true;
        }
        Mix_HaltChannel(c);
    }
}

void SdlAudioBackend::pause(int channel) {
    if (!isOpen()) return;
    if (channel == 0)
        for (int c = 1; c <= kChannels; ++c) Mix_Pause(c);
    else if (validChannel(channel))
        Mix_Pause(channel);
}

void SdlAudioBackend::resume(int channel) {
    if (!isOpen()) return;
    if (channel == 0)
        for (int c = 1; c <= kChannels; ++c) Mix_Resume(c);
    else if (validChannel(channel))
        Mix_Resume(channel);
}

bool SdlAudioBackend::isActive(int channel) const {
    // A paused channel still counts as active; isPaused relies on that.
    return isOpen() && validChannel(channel) && Mix_Playing(channel) != 0;
}

bool SdlAudioBackend::isPaused(int channel) const {
    return isActive(channel) && Mix_Paused(channel) != 0;
}

void SdlAudioBackend::setPitch(int channel, double pitch) {
    // Written as a negation so that NaN is refused along with zero and negative pitches.
    if (!isActive(channel) || !(pitch > 0)) return;
    const Device& d = *state_->device;
    if (d.format != AUDIO_S16SYS) {
        if (!state_->pitchWarned)
            console("audio", "pitch needs 16-bit output; playing at the recorded pitch");
        state_->pitchWarned = true;
        return;
    }
    Mix_Chunk* chunk = Mix_GetChunk(channel);
    if (!chunk) return;
    auto& voice = state_->pitch[channel];
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    // Same chunk and a live effect mean the voice is already running, so only its speed changes
    // and its position is kept.
    if (voice && voice->live && voice->samples == samples) {
        voice->pitch.store(pitch, std::memory_order_relaxed);
        return;
    }
    // A new play on the channel (SDL_mixer dropped the old effect with it): start a voice.
    auto v = std::make_shared<PitchVoice>();
    v->samples = samples;
    v->channels = d.channels;
    v->frames = chunk->alen / (sizeof(Sint16) * d.channels);
    v->pitch.store(pitch);
    // The effect gets its own reference on the heap, so the audio thread's voice stays valid when
    // the slot below is replaced. pitchDone deletes it.
    auto* holder = new std::shared_ptr<PitchVoice>(v);
    if (!Mix_RegisterEffect(channel, pitchEffect, pitchDone, holder)) {
        delete holder;
        console("audio", std::string("cannot set the pitch: ") + Mix_GetError());
        return;
    }
    voice = v;
}

void SdlAudioBackend::applyVolume(int channel, double volume) {
    // Scales to SDL_mixer's range of 0 to 128: a volume of 0.5 becomes 64.
    if (isOpen()) Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::applyMusicVolume(double volume) {
    if (isOpen()) Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::endMusic() {
    if (!state_->music) return;
    // Taken out of the state before the halt. The halt triggers musicDone, whose posted check must
    // not find this track and end it a second time.
    SoundPtr m = std::move(state_->music);
    state_->music.reset();
    Mix_HaltMusic();
    playEnded(*m);
}

bool SdlAudioBackend::playMusic(const SoundPtr& stream, int loops, double fadeInMs) {
    auto* s = dynamic_cast<SdlSound*>(stream.get());
    if (!isOpen() || !s || !s->music || stream->isFreed()) return false;
    // Both run before the new track starts, so if starting it fails, the old track has ended and
    // no music is current.
    cancelMusicFade();
    endMusic();
    // SDL_mixer counts passes for music (0 and 1 both play once), repetitions for channels.
    const int passes = loops < 0 ? -1 : loops + 1;
    const int r = fadeInMs > 0 ? Mix_FadeInMusic(s->music, passes, static_cast<int>(fadeInMs))
                               : Mix_PlayMusic(s->music, passes);
    if (r < 0) {
        console("audio", std::string("cannot play ") + stream->path() + ": " + Mix_GetError());
        return false;
    }
    state_->music = stream;
    playStarted(*stream);
    applyMusicVolume(musicVolume());
    return true;
}

void SdlAudioBackend::pauseMusic() {
    if (isOpen()) Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (isOpen()) Mix_ResumeMusic();
}

void SdlAudioBackend::stopMusic() {
    if (isOpen()) endMusic();
}

bool SdlAudioBackend::isMusicPlaying() const {
    // Unlike isActive for channels, this is false while paused.
    return isOpen() && state_->music && Mix_PlayingMusic() && !Mix_PausedMusic();
}

}  // namespace engine
