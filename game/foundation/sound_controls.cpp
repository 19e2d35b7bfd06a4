/*
 * Plays keyed effects, one looping effect and one music stream through the audio backend, and
 * keeps the on/off choices in the preference store. An effect must be loaded by prepare_effect
 * before a play call can find it. The rotating plays set the volume on channel counter_, start the
 * sound there and then advance the counter. Music takes two steps: set_music notes the track and
 * marks a change, and play_music acts on that mark. End callbacks capture this, so the object must
 * live as long as the backend can still report an end.
 */
#include "game/foundation/sound_controls.hpp"

#include "engine/store/preference_store.hpp"

namespace game {

namespace {
// Only the exact string "off" turns a setting off; a value of any other type or text reads as
// "on".
std::string onOff(const nlohmann::json& v) { return v.is_string() && v.get<std::string>() == "off" ? "off" : "on"; }
}  // namespace

SoundControls::SoundControls(engine::AudioBackend& audio, engine::PreferenceStore& store)
    : audio_(audio), store_(store) {
    music = onOff(store_.get(SoundControls::kMusicKey));
    sound = onOff(store_.get(SoundControls::kSoundKey));
    effectsOn_ = sound != "off";
    group = std::make_shared<engine::Group>();
}

void SoundControls::construct() {
    effects_.clear();
    group = std::make_shared<engine::Group>();
    musicPlaying_ = false;
}

void SoundControls::showToBack() { engine::toBack(group); }

engine::SoundPtr SoundControls::effect(const std::string& key) const {
    auto it = effects_.find(key);
    return it == effects_.end() ? nullptr : it->second;
}

void SoundControls::dispatchComplete() {
    if (group) group->dispatchEvent(engine::namedEvent(SoundControls::kOnSoundComplete));
}

void SoundControls::prepare_effect(const std::map<std::string, std::string>& files) {
    for (const auto& [key, path] : files) {
        auto loaded = audio_.loadSound(path);
        // The old sound is freed even when the new file failed to load; the key is then erased
        // below, so the map never keeps a freed sound.
        if (auto old = effect(key)) audio_.freeSound(old);  // a playing one goes when its channel ends
        if (loaded)
            effects_[key] = loaded;
        else
            effects_.erase(key);
    }
}

void SoundControls::play_effect(const std::string& key, double volume) {
    if (!effectsOn_) {
        // With effects off the completion event is sent at once, so a listener waiting for the end
        // still proceeds. An unknown key, in contrast, returns without any event.
        dispatchComplete();
        return;
    }
    auto s = effect(key);
    if (!s) return;  // never prepared, or freed: silent
    audio_.setVolume(counter_, volume * volume_multiplier);
    // The callback remembers the group the play started under. If construct has replaced the group
    // meanwhile, the comparison fails and listeners on the new group hear nothing of the old play.
    std::weak_ptr<engine::Group> g = group;
    audio_.play(s, {.channel = counter_, .onComplete = [this, g](const engine::PlayEnd&) {
                        if (g.lock() == group) dispatchComplete();
                    }});
    // A play on channel 30 raises the counter to 31 and wraps it to 5. The counter is shared by
    // the rotating plays, though their limits and restart points differ.
    if (++counter_ > 30) counter_ = 5;
}

void SoundControls::play_effect_low(const std::string& key) {
    if (!effectsOn_) {
        dispatchComplete();
        return;
    }
    auto s = effect(key);
    if (!s) return;
    audio_.setVolume(counter_, kQuiet * volume_multiplier);
    audio_.play(s, {.channel = counter_, .onComplete = [this](const engine::PlayEnd&) { dispatchComplete(); }});
    if (++counter_ > 30) counter_ = 3;
}

void SoundControls::play_effect_single_chanel(const std::string& key) {
    if (!effectsOn_ || (singleKey_ && *singleKey_ == key)) return;
    auto s = effect(key);
    if (!s) return;
    // Another key cuts off the previous single effect, whereas the same key was already turned
    // away above while it is still held.
    if (singleChannel_) audio_.stop(*singleChannel_);
    const int channel = counter_;
    // Each single play gets a higher number. If play 4 is replaced by play 5, the late end of 4
    // finds singlePlay_ at 5 and leaves the new holder alone.
    const std::uint64_t play = ++singlePlay_;
    audio_.setVolume(channel, kEffect * volume_multiplier);
    audio_.play(s, {.channel = channel, .onComplete = [this, play, key](const engine::PlayEnd&) {
                        // Only the play that still holds the single key may release it.
                        if (play == singlePlay_ && singleKey_ && *singleKey_ == key) {
                            singleKey_.reset();
                            singleChannel_.reset();
                        }
                    }});
    singleKey_ = key;
    singleChannel_ = channel;
    singleKeyChannel_ = channel;
    if (++counter_ > 32) counter_ = 7;
}

void SoundControls::stop_effect_single_chanel() {
    if (singleChannel_) audio_.stop(*singleChannel_);
    // Releasing the key here lets the same effect start again without waiting for the stopped
    // play's end notice.
    singleKey_.reset();
}

// Starting a different key does not stop the earlier effect: that one plays out on its own channel
// and merely loses its hold on the key.
std::optional<int> SoundControls::play_effect_single(const std::string& key) {
    if (!effectsOn_ || (singleKey_ && *singleKey_ == key)) return std::nullopt;
    auto s = effect(key);
    if (!s) return std::nullopt;
    const int channel = counter_;
    const std::uint64_t play = ++singlePlay_;
    audio_.setVolume(channel, kEffect * volume_multiplier);
    audio_.play(s, {.channel = channel, .onComplete = [this, play](const engine::PlayEnd&) {
                        if (play == singlePlay_) singleKey_.reset();
                    }});
    singleKey_ = key;
    singleKeyChannel_ = channel;
    if (++counter_ > 32) counter_ = 7;
    return channel;
}

void SoundControls::stop_effect_single(const std::string& key) {
    if (!singleKey_ || *singleKey_ != key) return;
    // The key is released and the number raised before the stop, so an end notice arriving during
    // that call has nothing left to release.
    singleKey_.reset();
    ++singlePlay_;  // the stopped play's end no longer speaks for the key
    audio_.stop(singleKeyChannel_);
}

void SoundControls::stop_effect_by_channel(std::optional<int> channel) {
    if (!channel || (lastStopped_ && *lastStopped_ == *channel)) return;
    audio_.stop(*channel);
    lastStopped_ = channel;
}

void SoundControls::play_effectseq(const std::vector<std::string>& keys) {
    if (!effectsOn_ || keys.empty()) return;
    audio_.stop(kSeqChannel);
    auto first = effect(keys[0]);
    if (!first) return;
    // Only the first two keys count. The second is copied into the callback and looked up when the
    // first ends, so an effect freed in the meantime is skipped.
    const std::string second = keys.size() > 1 ? keys[1] : std::string();
    audio_.play(first, {.channel = kSeqChannel, .onComplete = [this, second](const engine::PlayEnd& end) {
                            // A first effect that was cut short does not start the second.
                            if (!end.completed || second.empty()) return;
                            if (auto s = effect(second)) audio_.play(s, {});
                        }});
}

std::optional<int> SoundControls::play_effect_loop(const std::string& key) {
    if (!effectsOn_) return std::nullopt;
    // The channel is stopped before the lookup, so an unknown key still ends the loop that was
    // running.
    audio_.stop(kLoopChannel);
    audio_.setVolume(kLoopChannel, kLoop * volume_multiplier);
    auto s = effect(key);
    if (!s) return std::nullopt;
    const int c = audio_.play(s, {.channel = kLoopChannel, .loops = -1});
    // A result of 0 counts as not started: the flag stays false and the caller gets no channel.
    loopPlaying_ = c != 0;
    if (c == 0) return std::nullopt;
    return c;
}

void SoundControls::loop_pitch(double pitch) {
    // The flag guards against bending an ordinary effect on this channel before any loop was
    // started, and isActive against a loop that has already ended.
    if (effectsOn_ && loopPlaying_ && audio_.isActive(kLoopChannel)) audio_.setPitch(kLoopChannel, pitch);
}

void SoundControls::loop_volume(double v) {
    if (effectsOn_) audio_.setVolume(kLoopChannel, v * volume_multiplier);
}

void SoundControls::stop_effect_loop() {
    loopPlaying_ = false;
    if (effectsOn_) audio_.stop(kLoopChannel);
}

void SoundControls::mute_loop() {
    // Only the volume drops and the loop runs on. unmute_loop returns to kLoop, not to a level set
    // earlier through loop_volume.
    if (effectsOn_) audio_.setVolume(kLoopChannel, 0);
}

void SoundControls::unmute_loop() {
    if (effectsOn_) audio_.setVolume(kLoopChannel, kLoop * volume_multiplier);
}

void SoundControls::set_music(const std::string& path, std::optional<int> loops) {
    // Setting the same path again adds no change mark, so play_music lets the running track
    // continue; the new loop count applies at the next actual start.
    if (path != track_) {
        track_ = path;
        trackChanged_ = true;
    }
    loops_ = loops.value_or(-1);
}

void SoundControls::enable_music() {
    music = "on";
    // The mark makes the next play_music load and start the track again even if its path is the
    // same.
    trackChanged_ = true;
}

void SoundControls::play_music(const std::optional<std::string>& path) {
    if (music == "off") return;
    if (path) track_ = *path;
    if (track_.empty() || !trackChanged_) return;
    // The old stream is stopped before it is freed, and freed before its pointer is overwritten,
    // since nothing here could reach it afterwards.
    audio_.stopMusic();
    if (stream_) audio_.freeSound(stream_);
    stream_ = audio_.loadStream(track_);
    audio_.setMusicVolume(kMusic * volume_multiplier);
    if (stream_) audio_.playMusic(stream_, loops_, 5000);
    musicOn_ = true;
    store_.set(SoundControls::kMusicKey, "on");
    musicPlaying_ = true;
    trackChanged_ = false;
}

void SoundControls::stop_music_from_playing() {
    if (stream_) audio_.pauseMusic();
    musicPlaying_ = false;
    // Forgetting the path makes a later set_music with the same track count as a change, so it can
    // start again. The stored preference is untouched.
    track_.clear();
}

void SoundControls::stop_music() {
    if (stream_) audio_.pauseMusic();
    musicOn_ = false;
    store_.set(SoundControls::kMusicKey, "off");
    musicPlaying_ = false;
    // This makes play_music return early until enable_music sets "on" again; the track path is
    // kept for that.
    music = "off";
}

void SoundControls::decrease_music_to_zero() {
    if (musicOn_) audio_.fadeMusicVolume(0, 1500);
}

void SoundControls::reset_decrease_music() {
    if (musicOn_) audio_.setMusicVolume(kMusic * volume_multiplier);
}

void SoundControls::decrease_music() {
    if (musicOn_) audio_.fadeMusicVolume(0.05, 500);
}

void SoundControls::decrease_music_off() {
    audio_.fadeMusicVolume(0, 750);
    musicPlaying_ = false;
    track_.clear();
    // Unlike stop_music this does not write the preference, so the choice stored for the next run
    // stays as it was.
    music = "off";
}

void SoundControls::increase_music() { audio_.fadeMusicVolume(0.4, 500); }

void SoundControls::enable_sounds() {
    effectsOn_ = true;
    sound = "on";
    store_.set(SoundControls::kSoundKey, "on");
}

void SoundControls::disable_sounds() {
    effectsOn_ = false;
    sound = "off";
    store_.set(SoundControls::kSoundKey, "off");
}

void SoundControls::hide() {
    if (group) group->isVisible = false;
}

void SoundControls::show() {
    if (group) group->isVisible = true;
}

void SoundControls::position(double x, double y) {
    if (!group) return;
    group->x = x;
    group->y = y;
}

void SoundControls::dispose_sounds(const std::vector<std::string>& keys) {
    for (const auto& k : keys) {
        auto it = effects_.find(k);
        if (it == effects_.end()) continue;
        audio_.freeSound(it->second);
        effects_.erase(it);
    }
}

void SoundControls::dispose() {
    audio_.stopMusic();
    if (stream_) audio_.freeSound(stream_);
    // Dropping the pointer keeps a second dispose, or a later play_music, from freeing the same
    // stream twice.
    stream_.reset();
    for (auto& [k, s] : effects_) audio_.freeSound(s);
    effects_.clear();
    if (group) group->removeSelf();
    musicPlaying_ = false;
}

}  // namespace game
