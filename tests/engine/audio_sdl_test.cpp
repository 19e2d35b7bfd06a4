/*
 * Drives the SDL audio backend with sine files written into a temporary folder and checks which
 * notices, channel numbers and release states come back. A sound plays in real time while
 * pumpUntil steps the Runtime, and the play-end callbacks are expected during those steps, on the
 * test's own thread. Each test declares its Runtime before the backend that refers to it, so the
 * backend is destroyed first. The last test sends the output to a file instead of a device and
 * measures the pitch from the recorded samples.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "audio_sound_files.hpp"
#include "engine/audio/sdl_audio.hpp"
#include "engine/runtime.hpp"

using namespace engine;
using testing_support::TempDir;

namespace {

/// Steps frames (with real time passing, as the device plays in real time) until `done` or 3 s.
template <class F>
bool pumpUntil(Runtime& rt, F done) {
    // Real time, not frame count, bounds the wait. The condition is tested before the clock, so
    // one that has just come true returns true even past the limit.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        rt.step();
        SDL_Delay(2);
    }
    return true;
}

/// Sets an environment variable for the scope of the object.
struct EnvVar {
    std::string name;
    std::optional<std::string> old;
    EnvVar(std::string n, const std::string& value) : name(std::move(n)) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv.
        // `old` stays empty when the variable was unset, so the destructor removes it again rather
        // than leaving it set to an empty text.
        if (const char* v = std::getenv(name.c_str())) old = v;
        setenv(name.c_str(), value.c_str(), 1);
    }
    ~EnvVar() {
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

TEST(SdlAudio, NoticesComeOnTheGameThreadAndFreedSoundsGoAfterTheirPlay) {
    TempDir dir;
    testing_support::writeSineWav(dir / "beep.wav", 441, 60);
    Runtime rt;
    SdlAudioBackend audio(rt, dir.path().string());
    ASSERT_TRUE(audio.isOpen());
    // Only beep.wav exists in the folder, so this load also checks that a sound asked for as mp3
    // is found as a wav.
    auto beep = audio.loadSound("beep.mp3");
    ASSERT_TRUE(beep);
    EXPECT_NEAR(beep->lengthMs(), 60, 1);
    EXPECT_EQ(audio.loadSound("none.mp3"), nullptr);

    std::vector<PlayEnd> ends;
    std::vector<std::thread::id> threads;
    // The two vectors are filled without a lock, which relies on the callback running on this
    // thread; the thread ids are compared below.
    auto note = [&](const PlayEnd& e) {
        ends.push_back(e);
        threads.push_back(std::this_thread::get_id());
    };
    EXPECT_EQ(audio.play(beep, {.channel = 3, .onComplete = note}), 3);
    EXPECT_TRUE(audio.isActive(3));
    audio.freeSound(beep);  // still playing: it plays out, then goes
    EXPECT_FALSE(beep->isReleased());
    // A sound already given to freeSound takes no new play. The 0 is a refusal, as channels count
    // from 1.
    EXPECT_EQ(audio.play(beep), 0);
    // An ASSERT, because the lines below index the first element.
    ASSERT_TRUE(pumpUntil(rt, [&] { return !ends.empty(); }));
    EXPECT_EQ(ends[0].channel, 3);
    EXPECT_TRUE(ends[0].completed);
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    EXPECT_TRUE(beep->isReleased());

    // Cut off by another play, stopped, and a freed looping sound stopped: all reported, none completed.
    ends.clear();
    auto loop = audio.loadSound("beep.wav");
    // With loops at -1 these plays never end by themselves, so each of the three notices has to
    // come from a cut-off or from stop.
    audio.play(loop, {.channel = 5, .loops = -1, .onComplete = note});
    audio.play(loop, {.channel = 5, .loops = -1, .onComplete = note});
    audio.play(loop, {.loops = -1, .onComplete = note});
    audio.setPitch(5, 1.7);
    // Channel 0 addresses all channels here: pausing 0 is seen as a pause of channel 5.
    audio.pause(0);
    EXPECT_TRUE(audio.isPaused(5));
    audio.resume(0);
    audio.freeSound(loop);
    audio.stop();
    ASSERT_TRUE(pumpUntil(rt, [&] { return ends.size() == 3; }));
    for (const PlayEnd& e : ends) EXPECT_FALSE(e.completed);
    EXPECT_EQ(ends[0].channel, 5);  // cut off at once
    EXPECT_EQ(ends[1].channel, 1);  // the first free channel; stop goes through them in order
    EXPECT_EQ(ends[2].channel, 5);
    EXPECT_TRUE(loop->isReleased());
    EXPECT_EQ(audio.findFreeChannel(), 1);
}

TEST(SdlAudio, MusicPlaysAsAStream) {
    TempDir dir;
    testing_support::writeSineWav(dir / "music.wav", 441, 50);
    Runtime rt;
    SdlAudioBackend audio(rt, dir.path().string());
    ASSERT_TRUE(audio.isOpen());
    auto music = audio.loadStream("music.mp3");
    ASSERT_TRUE(music && music->isStream());
    EXPECT_TRUE(audio.playMusic(music, 0, 10));
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    audio.freeSound(music);
    EXPECT_FALSE(music->isReleased());
    // The music was freed while playing, so its release also marks the end of the play.
    ASSERT_TRUE(pumpUntil(rt, [&] { return music->isReleased(); }));  // played once, then went
    EXPECT_FALSE(audio.isMusicPlaying());
}

/// Frequency of a 16-bit stereo buffer's left channel, from its rising zero crossings.
double frequency(const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t to, int rate) {
    // Each crossing after the first closes one period, so n crossings span n - 1 of them. At 441
    // Hz and 44100 frames a second crossings lie 100 frames apart: three of them span 200 frames,
    // and 2 * 44100 / 200 gives 441. Fewer than two crossings give 0.
    std::size_t first = 0, last = 0;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (pcm[2 * (i - 1)] < 0 && pcm[2 * i] >= 0) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    return crossings < 2 ? 0
                         : (crossings - 1) * static_cast<double>(rate) / static_cast<double>(last - first);
}

TEST(SdlAudio, PitchChangesTheFrequencyOfAPlayingLoop) {
    // SDL picks the driver when its audio subsystem starts, so the disk driver set below would
    // have no effect on one already running.
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_AUDIO)) << "audio already open with another driver";
    TempDir dir;
    testing_support::writeSineWav(dir / "tone.wav", 441, 100);
    const std::string raw = dir / "out.raw";
    std::vector<std::size_t> marks;  // frames written when the pitch changed
    {
        // Set before the backend opens and restored after it closes, since locals are destroyed in
        // reverse order. The end of the block also closes the backend, so the file is read only
        // after the writing is over.
        EnvVar driver("SDL_AUDIODRIVER", "disk"), file("SDL_DISKAUDIOFILE", raw);
        Runtime rt;
        SdlAudioBackend audio(rt, dir.path().string());
        ASSERT_TRUE(audio.isOpen());
        ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
        auto tone = audio.loadSound("tone.wav");
        ASSERT_TRUE(tone);
        ASSERT_EQ(audio.play(tone, {.channel = 3, .loops = -1}), 3);
        auto written = [&] {
            // A file that does not exist yet counts as 0 frames. One frame is 4 bytes: two
            // channels of 16 bits.
            std::error_code ec;
            const auto n = std::filesystem::file_size(raw, ec);
            return ec ? std::size_t{0} : static_cast<std::size_t>(n / 4);
        };
        for (double pitch : {2.0, 0.5}) {
            // 12000 frames are about 270 ms of sound, enough to leave a long stretch at each pitch
            // after the margin is skipped.
            const std::size_t target = written() + 12000;
            ASSERT_TRUE(pumpUntil(rt, [&] { return written() >= target; }));
            marks.push_back(written());
            audio.setPitch(3, pitch);  // the first sets up the voice, the next only changes it
        }
        const std::size_t target = written() + 12000;
        ASSERT_TRUE(pumpUntil(rt, [&] { return written() >= target; }));
        audio.stop(3);
    }
    std::vector<std::int16_t> samples(std::filesystem::file_size(raw) / 2);
    std::ifstream(raw, std::ios::binary)
        .read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    const std::size_t frames = samples.size() / 2, margin = 3000;  // device buffers ahead: skip a few
    // The last stretch keeps more than 4000 frames after the margin. At 220.5 Hz a period is 200
    // frames, so at least about 20 periods are measured.
    ASSERT_GT(frames, marks[1] + margin + 4000);
    EXPECT_NEAR(frequency(samples, 1000, marks[0], 44100), 441, 441 * 0.02);
    EXPECT_NEAR(frequency(samples, marks[0] + margin, marks[1], 44100), 882, 882 * 0.02);
    EXPECT_NEAR(frequency(samples, marks[1] + margin, frames, 44100), 220.5, 220.5 * 0.02);
}

}  // namespace
