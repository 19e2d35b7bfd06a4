#pragma once
// sound_controls: every sound of the game. Named effects rotate over channels 3..32 so they
// overlap freely; one single effect never overlaps itself; channel 3 also serves the looping
// effect; the music is one stream (the "channel 1" of the game's vocabulary).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/display/display_object.hpp"

namespace engine {
class PreferenceStore;
}

namespace game {

class SoundControls {
public:
    /// The events it dispatches, by the names the game uses.
    static constexpr const char* kOnSoundComplete = "onSoundComplete";
    /// The preference keys it stores.
    static constexpr const char* kMusicKey = "music";
    static constexpr const char* kSoundKey = "sound";

    /// Reads the "music" and "sound" preferences ("on" when absent).
    SoundControls(engine::AudioBackend& audio, engine::PreferenceStore& store);

    // Globals of the same names: "on" or "off".
    std::string music, sound;
    /// Every channel volume the service sets is multiplied by it (fade targets are not).
    double volume_multiplier = 1;
    /// The service's display group; "onSoundComplete" is dispatched on it.
    std::shared_ptr<engine::Group> group;

    int get_chanel() const { return counter_ + 1; }
    void construct();
    void showToBack();
    /// Loads each file under its key, replacing (and freeing) an effect of the same key.
    void prepare_effect(const std::map<std::string, std::string>& effects);
    void play_effect(const std::string& key, double volume = 0.9);
    void play_effect_low(const std::string& key);
    void play_effect_single_chanel(const std::string& key);
    void stop_effect_single_chanel();
    /// The channel used, or nothing.
    std::optional<int> play_effect_single(const std::string& key);
    void stop_effect_by_channel(std::optional<int> channel);
    /// Stops the single effect `key` (of `play_effect_single`) while it still plays on its channel;
    /// nothing once it has ended, so a channel handed on to another effect is left alone.
    void stop_effect_single(const std::string& key);
    void play_effectseq(const std::vector<std::string>& keys);
    /// Channel 3 looping `key` at 0.35; its pitch is set through the audio backend. Nothing when off.
    std::optional<int> play_effect_loop(const std::string& key);
    void loop_volume(double v);
    /// Pitch of the looping effect (1 = as recorded); nothing while effects are off or no loop plays.
    void loop_pitch(double pitch);
    void stop_effect_loop();
    void mute_loop();
    void unmute_loop();

    void set_music(const std::string& path, std::optional<int> loops = std::nullopt);
    void enable_music();
    void play_music(const std::optional<std::string>& path = std::nullopt);
    void stop_music_from_playing();
    void stop_music();
    void decrease_music_to_zero();
    void reset_decrease_music();
    void decrease_music();
    void decrease_music_off();
    void increase_music();
    bool is_playing() const { return musicPlaying_; }

    void enable_sounds();
    void disable_sounds();
    bool has_sound_enabled() const { return effectsOn_; }
    bool has_music_enabled() const { return musicOn_; }
    void toFront() {}
    void hide();
    void show();
    void position(double x, double y);

    /// Frees each listed effect (a playing one when its channel ends); unknown keys are skipped.
    void dispose_sounds(const std::vector<std::string>& keys);
    void dispose();

    bool hasEffect(const std::string& key) const { return effects_.count(key) > 0; }
    const std::string& currentTrack() const { return track_; }

private:
    static constexpr double kEffect = 0.9, kQuiet = 0.3, kLoop = 0.35, kMusic = 0.5;
    static constexpr int kLoopChannel = 3, kSeqChannel = 2;

    engine::SoundPtr effect(const std::string& key) const;
    void dispatchComplete();

    engine::AudioBackend& audio_;
    engine::PreferenceStore& store_;
    std::map<std::string, engine::SoundPtr> effects_;
    int counter_ = 3;
    bool effectsOn_ = true, musicOn_ = true;
    bool loopPlaying_ = false;  // play_effect_loop started a loop that no stop has ended
    std::optional<std::string> singleKey_;
    int singleKeyChannel_ = 0;  // the channel the single key plays on
    std::optional<int> singleChannel_, lastStopped_;
    std::uint64_t singlePlay_ = 0;  // which play holds the single key (end notices of older plays ignored)
    std::string track_;
    bool trackChanged_ = false;
    int loops_ = -1;
    bool musicPlaying_ = false;
    engine::SoundPtr stream_;
};

}  // namespace game
