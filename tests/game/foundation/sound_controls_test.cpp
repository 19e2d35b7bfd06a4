#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/recording_audio.hpp"
#include "engine/runtime.hpp"
#include "engine/store/preference_store.hpp"
#include "game/foundation/sound_controls.hpp"
#include "test_support/temp_dir.hpp"
#include "test_support/wav.hpp"

namespace {

// The sound service over the recording backend, with short sound files in a temporary folder.
struct Sounds {
    test_support::TempDir dir;
    engine::Runtime rt;
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<engine::RecordingAudioBackend> audio;
    std::unique_ptr<game::SoundControls> sc;
    int completes = 0;

    explicit Sounds(nlohmann::json prefs = nlohmann::json::object()) {
        for (const char* n : {"a", "b", "c", "whistle"}) test_support::writeSilentWav(dir.path() / (std::string(n) + ".wav"), 500);
        test_support::writeSilentWav(dir.path() / "music0.wav", 5000);
        store = std::make_unique<engine::PreferenceStore>(dir.path() / "prefs.json");
        for (auto& [k, v] : prefs.items()) store->set(k, v);
        restart();
    }
    void restart() {
        sc.reset();
        audio = std::make_unique<engine::RecordingAudioBackend>(rt, dir.path().string());
        sc = std::make_unique<game::SoundControls>(*audio, *store);
        sc->construct();
        sc->prepare_effect({{"a", "a.mp3"}, {"b", "b.mp3"}, {"c", "c.mp3"}, {"whistle", "whistle.mp3"}});
        sc->group->addEventListener("onSoundComplete", [this](const engine::Event&) { ++completes; });
    }
    int lastChannel() const { return audio->plays().back().channel; }
    bool logged(const std::string& line) const {
        const auto& l = audio->log();
        return std::find(l.begin(), l.end(), line) != l.end();
    }
};

}  // namespace

TEST(SoundControls, RotatingAndSingleChannels) {
    Sounds s;
    std::vector<int> channels;
    for (int i = 0; i < 30; ++i) {
        s.sc->play_effect("a");
        channels.push_back(s.lastChannel());
    }
    EXPECT_EQ(channels[0], 3);
    EXPECT_EQ(channels[1], 4);
    EXPECT_EQ(channels[27], 30);
    EXPECT_EQ(channels[28], 5);  // after 30 the rotation goes on at 5
    s.rt.advance(600);
    EXPECT_EQ(s.completes, 30);

    Sounds t;
    for (int i = 3; i <= 32; ++i) t.sc->play_effect_single(i % 2 ? "a" : "b");
    t.sc->play_effect_single("c");
    EXPECT_EQ(t.lastChannel(), 7);  // after 32 the single effects go on at 7
    EXPECT_EQ(t.sc->play_effect_single("nothing-prepared"), std::nullopt);
}

TEST(SoundControls, SingleEffectNeverOverlapsItselfAndOldNoticesDoNotClearNewPlays) {
    Sounds s;
    s.sc->play_effect_single_chanel("a");
    const int first = s.lastChannel();
    const auto before = s.audio->plays().size();
    s.sc->play_effect_single_chanel("a");  // the same key playing: nothing
    EXPECT_EQ(s.audio->plays().size(), before);
    s.sc->play_effect_single_chanel("b");  // another key cuts the first off
    EXPECT_TRUE(s.logged("stop " + std::to_string(first)));
    s.rt.step();  // the cut play's notice arrives; "b" still holds the single slot
    s.sc->play_effect_single_chanel("b");
    EXPECT_EQ(s.audio->plays().size(), before + 1);

    // A play without channel ends while a newer single effect plays: the newer one keeps its key.
    Sounds t;
    t.audio->setLength("a", 100);
    t.sc->play_effect_single("a");
    t.sc->play_effect_single_chanel("b");
    t.rt.advance(200);  // "a" has ended
    const auto n = t.audio->plays().size();
    t.sc->play_effect_single_chanel("b");
    EXPECT_EQ(t.audio->plays().size(), n);  // "b" is still the single effect
}

TEST(SoundControls, SoundOffAndStopByChannel) {
    Sounds s(nlohmann::json{{"sound", "off"}});
    s.sc->play_effect("a");
    EXPECT_EQ(s.completes, 1);  // at once
    EXPECT_TRUE(s.audio->plays().empty());
    EXPECT_EQ(s.sc->play_effect_single("a"), std::nullopt);
    EXPECT_EQ(s.sc->play_effect_loop("a"), std::nullopt);

    Sounds t;
    t.sc->stop_effect_by_channel(7);
    t.sc->play_effect("a");
    t.sc->stop_effect_by_channel(7);  // the same channel again: not stopped
    t.sc->stop_effect_by_channel(std::nullopt);
    EXPECT_EQ(std::count(t.audio->log().begin(), t.audio->log().end(), "stop 7"), 1);
}

TEST(SoundControls, MusicSwitchPausesAndPreferencesPersist) {
    Sounds s(nlohmann::json{{"music", "off"}});
    s.sc->set_music("music0.mp3");
    s.sc->play_music();
    EXPECT_EQ(s.audio->music(), "");  // silent while off
    s.sc->enable_music();
    s.sc->play_music();
    EXPECT_EQ(s.audio->music(), "music0.mp3");
    EXPECT_TRUE(s.logged("music music0.mp3 loops=-1 fade=5000"));
    EXPECT_EQ(s.store->get("music"), "on");
    s.sc->play_music();  // already playing the same track: nothing
    EXPECT_EQ(std::count(s.audio->log().begin(), s.audio->log().end(), "music music0.mp3 loops=-1 fade=5000"), 1);

    s.sc->stop_music();
    EXPECT_TRUE(s.audio->isMusicPaused());  // paused, not stopped
    EXPECT_EQ(s.store->get("music"), "off");
    s.restart();
    EXPECT_EQ(s.sc->music, "off");  // kept across a restart

    // Leaving the menu and coming back restarts the track with its fade-in.
    Sounds t;
    t.sc->volume_multiplier = 1.2;
    t.sc->set_music("music0.mp3");
    t.sc->play_music();
    EXPECT_NEAR(t.audio->musicVolume(), 0.6, 1e-9);
    t.sc->stop_music_from_playing();
    t.sc->set_music("music0.mp3");
    t.sc->play_music();
    EXPECT_EQ(std::count(t.audio->log().begin(), t.audio->log().end(), "music music0.mp3 loops=-1 fade=5000"), 2);
}

TEST(SoundControls, DisposedOrReplacedEffectsPlayToTheirEnd) {
    Sounds s;
    s.sc->play_effect("whistle");
    s.sc->dispose_sounds({"whistle", "never-prepared"});
    EXPECT_FALSE(s.sc->hasEffect("whistle"));
    EXPECT_FALSE(s.logged("stop 3"));
    s.rt.advance(600);
    EXPECT_TRUE(s.logged("end 3 whistle.mp3 completed"));  // not cut off by its owner going away
    EXPECT_TRUE(s.logged("release whistle.mp3"));
    s.sc->play_effect("whistle");  // freed: silent
    EXPECT_EQ(s.audio->plays().size(), 1u);

    s.sc->prepare_effect({{"a", "b.mp3"}});  // a prepared key again: the old sound is freed
    EXPECT_TRUE(s.logged("free a.mp3"));
}
