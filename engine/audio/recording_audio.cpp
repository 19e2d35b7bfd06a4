/*
 * Plays sounds on the runtime clock with no device, writing requests and their outcomes as lines
 * of a text log. play() works out when a sound would end from its length and loop count, and a
 * frame hook ends it once the clock gets there. Channel ends go through end(), which frees the
 * channel at once and posts the completion notice to the runtime's queue. Music takes a shorter
 * path, with no notice. Volumes and fades are left to the base class after the request is logged.
 */
#include "engine/audio/recording_audio.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/console.hpp"
#include "engine/runtime.hpp"

namespace engine {

namespace {

// Logs the moment its data would be freed. The log is held weakly because a sound can outlive the
// backend, and then the line is dropped.
class RecordedSound : public Sound {
public:
    RecordedSound(std::string name, std::string path, bool stream, double lengthMs,
                  std::weak_ptr<std::vector<std::string>> log)
        : Sound(std::move(name), std::move(path), stream, lengthMs), log_(std::move(log)) {}

protected:
    void release() override {
        if (auto l = log_.lock()) l->push_back("release " + name());
    }

private:
    std::weak_ptr<std::vector<std::string>> log_;
};

// Stream formatting keeps log lines short: 1.0 becomes "1" and 0.5 becomes "0.5", where
// std::to_string would give "0.500000".
std::string num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Builds the value byte by byte, so the host's byte order does not matter: 44 AC 00 00 (hex) gives
// 44100. The last byte is widened first because shifting it into the top bits of an int could
// overflow. Four readable bytes are required.
std::uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

std::uint64_t le64(const unsigned char* p) {
    return le32(p) | (std::uint64_t(le32(p + 4)) << 32);
}

}  // namespace

// Works out the length from file headers without decoding audio. It returns 0 for a file it cannot
// open or recognise, and duration() takes 0 as unknown and uses the default length.
double soundFileLengthMs(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    // Bytes `from` to the end (at most `count` of them) of the file.
    auto readAt = [&in](std::streamoff from, std::size_t count) {
        std::vector<unsigned char> out(count);
        // An earlier read may have hit the end of the file, and the stream would refuse further
        // reads until its state is cleared.
        in.clear();
        in.seekg(from);
        in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
        // Shrinks the buffer to what was really read, so callers detect a short file by its size.
        out.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        return out;
    };
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return 0;
    const std::vector<unsigned char> head = readAt(0, 12);
    if (head.size() >= 12 && std::memcmp(head.data(), "RIFF", 4) == 0 &&
        std::memcmp(head.data() + 8, "WAVE", 4) == 0) {
        const std::vector<unsigned char> b = readAt(0, static_cast<std::size_t>(size));
        std::uint32_t byteRate = 0, dataSize = 0;
        for (std::size_t p = 12; p + 8 <= b.size();) {
            const std::uint32_t chunk = le32(&b[p + 4]);
            // The byte rate lies 8 bytes into the chunk's body, after format, channel count and
            // sample rate, hence offset 16 from the chunk's start.
            if (std::memcmp(&b[p], "fmt ", 4) == 0 && p + 20 <= b.size()) byteRate = le32(&b[p + 16]);
            if (std::memcmp(&b[p], "data", 4) == 0) dataSize = chunk;
            p += 8 + chunk + (chunk & 1);
        }
        // 88200 bytes of data at 176400 bytes per second give 500 ms. A file with no byte rate
        // gives 0.
        return byteRate ? 1000.0 * dataSize / byteRate : 0;
    }
    if (head.size() >= 4 && std::memcmp(head.data(), "OggS", 4) == 0) {
        // Sample rate from the Vorbis identification header, samples from the last page's granule.
        static const unsigned char kId[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
        // Allows 512 starting positions for the header, plus the 16 bytes needed from the last of
        // them.
        const std::vector<unsigned char> start = readAt(0, 512 + 16);
        std::uint32_t rate = 0;
        for (std::size_t p = 0; p + 16 <= start.size() && p < 512; ++p)
            if (std::memcmp(&start[p], kId, sizeof kId) == 0) {
                // The rate follows the 7-byte id, a 4-byte version and a 1-byte channel count.
                rate = le32(&start[p + 12]);
                break;
            }
        // The last page starts within its largest size (27 + 255 + 255 * 255 bytes) of the end:
        // only that tail is read, unless no page starts there.
        const auto lastGranule = [&](std::streamoff from) -> std::optional<std::uint64_t> {
            const std::vector<unsigned char> b = readAt(from, static_cast<std::size_t>(size - from));
            if (b.size() != static_cast<std::size_t>(size - from)) return std::nullopt;
            // Searches backwards so that the first match is the last page. It starts 27 bytes from
            // the end, the size of the smallest page header.
            for (std::size_t p = b.size() >= 27 ? b.size() - 27 : 0;; --p) {
                if (p + 4 <= b.size() && std::memcmp(&b[p], "OggS", 4) == 0 && p + 14 <= b.size())
                    return le64(&b[p + 6]);
                // p is unsigned, so the loop must leave here before --p wraps around.
                if (p == 0) break;
            }
            return std::nullopt;
        };
        constexpr std::streamoff kTail = 27 + 255 + 255 * 255 + 27;
        std::optional<std::uint64_t> granule = lastGranule(std::max<std::streamoff>(0, size - kTail));
        // When the file is no longer than the tail, the first search has already covered all of
        // it.
        if (!granule && size > kTail) granule = lastGranule(0);
        // The granule counts samples: 441000 at a rate of 44100 give 10000 ms. Without a Vorbis
        // header the rate is 0 and the length stays unknown.
        if (granule) return rate ? 1000.0 * static_cast<double>(*granule) / rate : 0;
    }
    return 0;
}

RecordingAudioBackend::RecordingAudioBackend(Runtime& runtime, std::string root)
    : AudioBackend(runtime), root_(std::move(root)) {
    // This hook is separate from the base class's private one, which drives the fades.
    hook_ = runtime_.hook(FramePhase::Timers, [this] { runEnds(); });
}

RecordingAudioBackend::~RecordingAudioBackend() {
    hook_.cancel();
}

SoundPtr RecordingAudioBackend::load(const std::string& name, bool stream) {
    const std::string path = resolveSoundPath(name, root_);
    if (path.empty()) {
        console("audio", formatText("no sound file for \"%s\"", name.c_str()));
        return nullptr;
    }
    // Logs the name asked for, not the file found, so the log does not depend on the root folder
    // or the extension. A failed load adds no line.
    log_->push_back(std::string(stream ? "stream " : "load ") + name);
    loaded_.push_back(name);
    return std::make_shared<RecordedSound>(name, path, stream, soundFileLengthMs(path), log_);
}

SoundPtr RecordingAudioBackend::loadSound(const std::string& name) {
    return load(name, false);
}
SoundPtr RecordingAudioBackend::loadStream(const std::string& name) {
    return load(name, true);
}

void RecordingAudioBackend::freeSound(const SoundPtr& sound) {
    // The base ignores these cases too; checking here keeps a repeated free out of the log.
    if (!sound || sound->isFreed()) return;
    log_->push_back("free " + sound->name());
    AudioBackend::freeSound(sound);
}

// A length set for the name wins over the file's own, and the default comes last. Loops count the
// repeats after the first pass, so 400 ms with 2 loops lasts 1200 ms. Empty means the play never
// ends by itself.
std::optional<double> RecordingAudioBackend::duration(const Sound& sound, int loops) const {
    if (loops < 0) return std::nullopt;
    auto it = lengths_.find(sound.name());
    const double one = it != lengths_.end()   ? it->second
                       : sound.lengthMs() > 0 ? sound.lengthMs()
                                              : defaultLength_;
    return one * (loops + 1);
}

std::string RecordingAudioBackend::soundOn(int channel) const {
    return validChannel(channel) && channels_[channel].sound ? channels_[channel].sound->name()
                                                             : std::string();
}

int RecordingAudioBackend::play(const SoundPtr& sound, const PlayOptions& o) {
    // Streams are refused here because they are played through playMusic().
    if (!sound || sound->isFreed() || sound->isStream()) return 0;
    int c = o.channel;
    if (c == 0) c = findFreeChannel();
    if (!validChannel(c)) return 0;
    // The old play must be ended before its channel is overwritten, or its notice and its play
    // count would be lost. If the same sound is played again, its count goes from 1 to 2 below and
    // back to 1 when the queued notice runs.
    if (channels_[c].sound) end(c, "cut");
    Channel& ch = channels_[c];
    ch.sound = sound;
    const auto d = duration(*sound, o.loops);
    ch.endsAt = d ? std::optional<double>(runtime_.now() + *d) : std::nullopt;
    ch.paused = false;
    ch.pitch = 1;
    ch.onComplete = o.onComplete;
    playStarted(*sound);
    // Records the channel's volume and the time at this moment; the fade-in is noted but does not
    // ramp anything.
    plays_.push_back({c, sound->name(), o.loops, o.fadeInMs, volume(c), runtime_.now()});
    log_->push_back("play " + std::to_string(c) + " " + sound->name() + " loops=" + std::to_string(o.loops) +
                    " fade=" + num(o.fadeInMs));
    return c;
}

// Empties the channel before posting, so it can be reused while the notice is still waiting. An
// idle channel is left alone, which lets stop() call this for every channel.
void RecordingAudioBackend::end(int c, const char* how) {
    Channel& ch = channels_[c];
    if (!ch.sound) return;
    SoundPtr sound = std::move(ch.sound);
    ch.sound = nullptr;
    auto fn = std::move(ch.onComplete);
    ch.onComplete = nullptr;
    log_->push_back("end " + std::to_string(c) + " " + sound->name() + " " + how);
    // Plays that end with "cut" or "stopped" report false.
    const bool completed = std::strcmp(how, "completed") == 0;
    // Like the device's: the notice comes through the queue, and the sound lives until then.
    runtime_.post([sound, fn = std::move(fn), c, completed] {
        // The count drops before the callback, so a sound freed during its last play is already
        // released when the callback runs. The lambda does not capture this, so it does not need
        // the backend to be alive.
        playEnded(*sound);
        if (fn) fn(PlayEnd{c, completed});
    });
}

void RecordingAudioBackend::runEnds() {
    const double now = runtime_.now();
    for (int c = 1; c <= kChannels; ++c) {
        const Channel& ch = channels_[c];
        // The tolerance lets a frame that falls on the end time count despite rounding. Endless
        // plays have no endsAt and are skipped.
        if (ch.sound && !ch.paused && ch.endsAt && now + 1e-9 >= *ch.endsAt) end(c, "completed");
    }
    if (music_.sound && !music_.paused && music_.endsAt && now + 1e-9 >= *music_.endsAt) {
        // Music has no completion callback, so its count drops directly and no "end" line is
        // written.
        playEnded(*music_.sound);
        music_ = {};
    }
}

void RecordingAudioBackend::stop(int channel) {
    log_->push_back("stop " + std::to_string(channel));
    for (int c = 1; c <= kChannels; ++c)
        if (channel == 0 || c == channel) end(c, "stopped");
}

void RecordingAudioBackend::pause(int channel) {
    log_->push_back("pause " + std::to_string(channel));
    for (int c = 1; c <= kChannels; ++c) {
        Channel& ch = channels_[c];
        // A channel that is already paused keeps its first pausedAt; overwriting it would lose
        // part of the pause.
        if ((channel == 0 || c == channel) && ch.sound && !ch.paused) {
            ch.paused = true;
            ch.pausedAt = runtime_.now();
        }
    }
}

void RecordingAudioBackend::resume(int channel) {
    log_->push_back("resume " + std::to_string(channel));
    for (int c = 1; c <= kChannels; ++c) {
        Channel& ch = channels_[c];
        if ((channel == 0 || c == channel) && ch.sound && ch.paused) {
            ch.paused = false;
            // Pushes the end back by the length of the pause: due at 2000, paused at 1500 and
            // resumed at 1800, the play now ends at 2300.
            if (ch.endsAt) *ch.endsAt += runtime_.now() - ch.pausedAt;
        }
    }
}

bool RecordingAudioBackend::isActive(int channel) const {
    // The range check comes first, so channel 0 or 34 gives false without touching the array.
    return validChannel(channel) && channels_[channel].sound != nullptr;
}

bool RecordingAudioBackend::isPaused(int channel) const {
    return isActive(channel) && channels_[channel].paused;
}

void RecordingAudioBackend::setPitch(int channel, double pitch) {
    // Written as a negation so that NaN is refused along with zero and negative values. The pitch
    // is only recorded: endsAt does not move, so a higher pitch does not shorten the play.
    if (!isActive(channel) || !(pitch > 0)) return;
    if (channels_[channel].pitch == pitch) return;  // set every frame: keep the log readable
    channels_[channel].pitch = pitch;
    log_->push_back("pitch " + std::to_string(channel) + " " + num(pitch));
}

// There is no device to pass volumes to, and the base class already stores them. As these stay
// silent, a fade adds one log line for the request and none for its steps.
void RecordingAudioBackend::applyVolume(int, double) {}
void RecordingAudioBackend::applyMusicVolume(double) {}

void RecordingAudioBackend::setVolume(int channel, double volume) {
    // Logs the value as given, before the base class clamps it: 1.5 is logged as 1.5 and stored as
    // 1.
    log_->push_back("volume " + std::to_string(channel) + " " + num(volume));
    AudioBackend::setVolume(channel, volume);
}

void RecordingAudioBackend::fadeVolume(int channel, double target, double ms) {
    log_->push_back("fade " + std::to_string(channel) + " " + num(target) + " " + num(ms));
    AudioBackend::fadeVolume(channel, target, ms);
}

void RecordingAudioBackend::setMusicVolume(double volume) {
    log_->push_back("music volume " + num(volume));
    AudioBackend::setMusicVolume(volume);
}

void RecordingAudioBackend::fadeMusicVolume(double target, double ms) {
    log_->push_back("music fade " + num(target) + " " + num(ms));
    AudioBackend::fadeMusicVolume(target, ms);
}

bool RecordingAudioBackend::playMusic(const SoundPtr& stream, int loops, double fadeInMs) {
    if (!stream || stream->isFreed()) return false;
    // Stops the fade without resetting the volume, so the new track starts at whatever level the
    // fade had reached.
    cancelMusicFade();
    // The old track's play is closed before the new one is counted. Restarting the same stream is
    // fine: its count may touch 0, but the check above ensures it is not freed, so nothing is
    // released.
    if (music_.sound) playEnded(*music_.sound);
    music_ = {};
    music_.sound = stream;
    music_.name = stream->name();
    music_.endsAt = duration(*stream, loops);
    // duration() gives a length, and adding the clock turns it into an end time. Endless music
    // stays empty.
    if (music_.endsAt) *music_.endsAt += runtime_.now();
    playStarted(*stream);
    log_->push_back("music " + stream->name() + " loops=" + std::to_string(loops) + " fade=" + num(fadeInMs));
    return true;
}

void RecordingAudioBackend::pauseMusic() {
    log_->push_back("music pause");
    if (music_.sound && !music_.paused) {
        music_.paused = true;
        music_.pausedAt = runtime_.now();
    }
}

void RecordingAudioBackend::resumeMusic() {
    log_->push_back("music resume");
    if (music_.sound && music_.paused) {
        music_.paused = false;
        if (music_.endsAt) *music_.endsAt += runtime_.now() - music_.pausedAt;
    }
}

void RecordingAudioBackend::stopMusic() {
    log_->push_back("music stop");
    // A stream freed while it was playing is released right here, not through the queue as channel
    // sounds are.
    if (music_.sound) playEnded(*music_.sound);
    music_ = {};
}

bool RecordingAudioBackend::isMusicPlaying() const {
    // Paused music counts as not playing, unlike a paused channel, which isActive() still reports
    // as active.
    return music_.sound && !music_.paused;
}

}  // namespace engine
