/*
 * Checks the recording audio backend, which plays nothing aloud but keeps channels, volumes and a
 * log on the Runtime's clock, together with the helpers that find a sound file and read its
 * length. Sounds are small files written to a temporary directory. A play's end is reported
 * through the Runtime's queue, so a test has to advance or step it before looking for the notice.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "audio_sound_files.hpp"
#include "engine/audio/recording_audio.hpp"
#include "engine/runtime.hpp"

using namespace engine;
using testing::ElementsAre;
using testing_support::TempDir;

namespace {

class RecordingAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directories must exist first, as writing a file does not create them.
        std::filesystem::create_directories(dir.path() / "Assets/Sounds");
        testing_support::writeSineWav(dir / "Assets/Sounds/beep.wav", 441, 200);  // named .mp3 by the game
        testing_support::writeSineWav(dir / "Assets/Sounds/loop.wav", 441, 100);
    }
    TempDir dir;
    Runtime rt;
    // Declared after dir and rt, since it is constructed from both.
    RecordingAudioBackend audio{rt, dir.path().string()};
};

TEST(SoundPath, FallsBackFromMp3ToOggToWav) {
    TempDir dir;
    // One byte is enough, because the lookup goes by which files exist and not by what they
    // contain.
    auto touch = [&](const std::string& n) { std::ofstream(dir / n) << "x"; };
    touch("a.mp3");
    touch("a.ogg");
    touch("b.ogg");
    touch("b.wav");
    touch("c.wav");
    touch("d.ogg");
    struct Case {
        const char* name;
        const char* found;  // empty: none
    };
    // b has both substitutes, and .ogg is preferred to .wav. d shows that a name ending in .wav
    // can fall back as well, and the last two that nothing found, or no name at all, gives an
    // empty path.
    for (const Case& c : {Case{"a.mp3", "a.mp3"}, Case{"b.mp3", "b.ogg"}, Case{"c.mp3", "c.wav"},
                          Case{"d.wav", "d.ogg"}, Case{"e.mp3", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.name);
        const std::string got = resolveSoundPath(c.name, dir.path().string());
        EXPECT_EQ(got, *c.found ? dir / c.found : "");
    }
}

TEST(SoundFileLength, OggFromItsLastPageWhereverItLies) {
    TempDir dir;
    // An Ogg Vorbis file reduced to what the length is read from: the identification header's
    // sample rate (44100) and a last page whose granule counts 88200 samples (2 s).
    auto ogg = [&](const std::string& name, std::size_t before, std::size_t after) -> std::string {
        std::string b = "OggS";
        b.resize(28, '\0');
        // Strings with zero bytes are given explicit lengths, since one built from the bare
        // literal would end at the first zero.
        b += std::string("\x01vorbis", 7) + std::string(4, '\0') + '\x02';
        b += std::string("\x44\xac\x00\x00", 4);
        b.resize(b.size() + before, 'x');
        b += std::string("OggS\0\x04", 6) + std::string("\x88\x58\x01\0\0\0\0\0", 8) + std::string(13, '\0');
        b.resize(b.size() + after, 'y');
        std::ofstream(dir / name, std::ios::binary) << b;
        return dir / name;
    };
    struct Case {
        const char* name;
        std::size_t before, after;
    };
    // 88200 samples at 44100 per second are 2000 ms in each case; just the distance between
    // header, last page and file end varies. The 70000 trailing bytes are more than 64 KiB, so a
    // search of only the last 64 KiB would miss the page.
    for (const Case& c :
         {Case{"short.ogg", 100, 0}, Case{"long.ogg", 300000, 0}, Case{"trailing.ogg", 300000, 70000}}) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(soundFileLengthMs(ogg(c.name, c.before, c.after)), 2000, 1e-6);
    }
    std::ofstream(dir / "a.mp3", std::ios::binary) << "ID3\x03" << std::string(5000, 'z');
    EXPECT_EQ(soundFileLengthMs(dir / "a.mp3"), 0);  // no header it can read
    EXPECT_EQ(soundFileLengthMs(dir / "none.ogg"), 0);
}

TEST_F(RecordingAudioTest, PlaysEndAfterTheirLengthAndEveryPlayGetsItsNotice) {
    auto beep = audio.loadSound("Assets/Sounds/beep.mp3");
    ASSERT_TRUE(beep);
    EXPECT_NEAR(beep->lengthMs(), 200, 0.1);  // from the file's header
    EXPECT_EQ(audio.loadSound("Assets/Sounds/missing.mp3"), nullptr);

    std::vector<std::pair<int, bool>> ends;
    auto note = [&](const PlayEnd& e) { ends.emplace_back(e.channel, e.completed); };
    EXPECT_EQ(audio.play(beep, {.channel = 3, .onComplete = note}), 3);
    EXPECT_EQ(audio.play(beep, {.loops = 1, .onComplete = note}), 1);  // first free channel
    // Channels 1 and 3 are taken by the two plays above.
    EXPECT_EQ(audio.findFreeChannel(), 2);
    rt.advance(150);
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(audio.isActive(3));
    rt.advance(70);  // ended at 200 ms; the notice came through the queue a frame later
    EXPECT_THAT(ends, ElementsAre(std::pair{3, true}));
    EXPECT_FALSE(audio.isActive(3));
    // One loop means two passes, 400 ms in all, and a single notice at the end: at 220 ms this
    // play was still running, at 420 it is over.
    rt.advance(200);  // two passes
    EXPECT_THAT(ends, ElementsAre(std::pair{3, true}, std::pair{1, true}));

    // Paused plays hold their channel and their remaining time.
    ends.clear();
    audio.play(beep, {.channel = 5, .onComplete = note});
    rt.advance(100);
    audio.pause(5);
    rt.advance(500);
    EXPECT_TRUE(audio.isPaused(5));
    audio.resume(5);
    // 100 ms before the pause and 90 after it make 190 of the 200, so the 500 ms spent paused did
    // not count. The next 30 pass the end.
    rt.advance(90);
    EXPECT_TRUE(ends.empty());
    rt.advance(30);
    EXPECT_THAT(ends, ElementsAre(std::pair{5, true}));

    // Stopped and cut-off plays are reported as not completed; a looping one never ends by itself.
    ends.clear();
    audio.play(beep, {.channel = 4, .loops = -1, .onComplete = note});
    audio.play(beep, {.channel = 4, .onComplete = note});  // cuts the loop off
    audio.play(beep, {.channel = 6, .loops = -1, .onComplete = note});
    rt.advance(10000);
    audio.stop(6);
    // stop() leaves its notice in the queue, and this step delivers it.
    rt.step();
    EXPECT_THAT(ends, ElementsAre(std::pair{4, false}, std::pair{4, true}, std::pair{6, false}));
    // Every play counts, whether it finished, was cut off or was stopped: channels 3, 1, 5, 4, 4
    // and 6.
    EXPECT_EQ(audio.plays().size(), 6u);
    EXPECT_EQ(audio.plays().back().loops, -1);
}

TEST_F(RecordingAudioTest, AFreedPlayingSoundIsReleasedWhenItsPlayEnds) {
    auto beep = audio.loadSound("Assets/Sounds/beep.mp3");
    audio.setLength("Assets/Sounds/beep.mp3", 50);  // a test can shorten a sound
    bool ended = false;
    audio.play(beep, {.channel = 2, .onComplete = [&](const PlayEnd&) { ended = true; }});
    audio.freeSound(beep);
    // Freeing bars new plays at once, but the release waits for the running play to end.
    EXPECT_TRUE(beep->isFreed());
    EXPECT_FALSE(beep->isReleased());
    EXPECT_EQ(audio.play(beep), 0);  // a freed sound plays no more
    rt.advance(100);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(beep->isReleased());
    audio.freeSound(beep);  // twice: nothing
    // The refused play and the second free leave no entry, and the release comes after the end of
    // the play.
    EXPECT_THAT(audio.log(),
                ElementsAre("load Assets/Sounds/beep.mp3", "play 2 Assets/Sounds/beep.mp3 loops=0 fade=0",
                            "free Assets/Sounds/beep.mp3", "end 2 Assets/Sounds/beep.mp3 completed",
                            "release Assets/Sounds/beep.mp3"));
}

TEST_F(RecordingAudioTest, VolumesClampAndFadeOnTheRuntimeClock) {
    audio.setVolume(3, 1.08);
    EXPECT_EQ(audio.volume(3), 1.0);
    audio.fadeVolume(3, 0, 1500);
    rt.advance(750);
    EXPECT_NEAR(audio.volume(3), 0.5, 0.02);
    audio.setVolume(3, 0.35);  // setting the volume ends the fade
    // The fade had 750 ms to go, so after 1000 it would have brought the volume to 0 had it still
    // been running.
    rt.advance(1000);
    EXPECT_EQ(audio.volume(3), 0.35);
    // Channel 0 stands for all channels, as the reading from channel 17 shows.
    audio.setVolume(0, 0.2);
    EXPECT_EQ(audio.volume(17), 0.2);

    auto music = audio.loadStream("Assets/Sounds/loop.mp3");
    ASSERT_TRUE(music && music->isStream());
    EXPECT_TRUE(audio.playMusic(music, -1, 5000));
    audio.setMusicVolume(0.5);
    audio.fadeMusicVolume(0, 1500);
    rt.advance(300);
    // Taken partway through the fade. The volume must still be the same 2000 ms later, longer than
    // the whole fade would have lasted.
    const double mid = audio.musicVolume();
    EXPECT_LT(mid, 0.5);
    EXPECT_TRUE(audio.playMusic(music));  // a new track stops the fade
    rt.advance(2000);
    EXPECT_EQ(audio.musicVolume(), mid);
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // A paused track is still the current one; stopping it clears the name.
    EXPECT_EQ(audio.music(), "Assets/Sounds/loop.mp3");
    audio.stopMusic();
    EXPECT_EQ(audio.music(), "");
}

TEST_F(RecordingAudioTest, PitchIsKeptPerPlay) {
    auto loop = audio.loadSound("Assets/Sounds/loop.mp3");
    audio.play(loop, {.channel = 3, .loops = -1});
    audio.setPitch(3, 1.5);
    // Setting the same pitch again adds no log entry, hence the count of 1 below.
    audio.setPitch(3, 1.5);
    EXPECT_EQ(audio.pitch(3), 1.5);
    audio.play(loop, {.channel = 3, .loops = -1});
    // A new play on the channel starts at normal pitch and does not take over the 1.5 of the play
    // it replaced.
    EXPECT_EQ(audio.pitch(3), 1.0);
    EXPECT_EQ(std::count(audio.log().begin(), audio.log().end(), "pitch 3 1.5"), 1);
}

}  // namespace
