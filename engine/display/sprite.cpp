/*
 * Plays sequences of sheet frames against the runtime clock and gives the renderer the matching
 * piece of the sheet picture. A per-frame hook runs advance(), which turns elapsed time into
 * slots, the equal steps of the play order, and turns each slot into a position in the sequence.
 * applyFrameSize() then sizes the sprite from that position, and source() computes texture
 * coordinates from it. animTime_, slot_ and frameInSeq_ describe one position and must be changed
 * together, as setSequence(), setFrame() and the restart in play() do.
 */
#include "engine/display/sprite.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/console.hpp"
#include "engine/resources.hpp"
#include "engine/runtime.hpp"

namespace engine {

namespace {
Event spriteEvent(Phase phase, double now) {
    Event e;
    e.name = kSpriteEvent;
    e.phase = phase;
    e.time = now;
    return e;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::create(Runtime& rt, ImageSheetPtr sheet,
                                       std::vector<SpriteSequence> sequences) {
    auto s = std::make_shared<Sprite>();
    s->runtime_ = &rt;
    s->sheet_ = std::move(sheet);
    s->sequences_ = std::move(sequences);
    if (s->sheet_) s->name_ = s->sheet_->picture;
    if (s->sequences_.empty() && s->sheet_) {
        // A sheet without sequences plays all its frames in order.
        SpriteSequence all;
        for (int i = 1; i <= static_cast<int>(s->sheet_->frames.size()); ++i) all.frames.push_back(i);
        s->sequences_.push_back(all);
    }
    // seq_ points into sequences_, so that vector must not grow or be replaced once this is set.
    if (!s->sequences_.empty()) s->seq_ = &s->sequences_.front();
    s->applyFrameSize();
    // The hook holds the sprite weakly: a strong pointer in the callback would keep the sprite
    // alive for as long as the callback itself exists.
    std::weak_ptr<Sprite> w = s;
    s->hook_ = rt.hook(FramePhase::Tweens, [w] {
        if (auto p = w.lock()) p->advance();
    });
    return s;
}

Sprite::~Sprite() {
    hook_.cancel();
}

void Sprite::onRemoved() {
    hook_.cancel();
    playing_ = false;
}

void Sprite::setSequence(const std::string& name) {
    auto it =
        std::find_if(sequences_.begin(), sequences_.end(), [&](const auto& s) { return s.name == name; });
    if (it == sequences_.end()) {
        console("sprite", formatText("no sequence \"%s\"", name.c_str()));
        return;
    }
    seq_ = &*it;
    playing_ = false;
    beganPending_ = false;
    ended_ = false;
    animTime_ = 0;
    slot_ = 0;
    frameInSeq_ = 1;
    applyFrameSize();
}

void Sprite::play() {
    // A removed sprite has a cancelled hook and can't be started again; this check also guards the
    // use of runtime_ below.
    if (!seq_ || playing_ || !hook_.active()) return;
    if (ended_) {
        ended_ = false;
        animTime_ = 0;
        slot_ = 0;
        frameInSeq_ = 1;
        applyFrameSize();
    }
    playing_ = true;
    beganPending_ = true;
    // Starting the clock afresh keeps paused time out of the next step, while animTime_ still
    // holds the part of the slot already played.
    lastClock_ = runtime_->now();
}

void Sprite::pause() {
    playing_ = false;
}

void Sprite::setFrame(int n) {
    if (!seq_ || seq_->frames.empty()) return;
    n = std::clamp(n, 1, numFrames());
    frameInSeq_ = n;
    // Continue from the first slot showing that frame.
    slot_ = n - 1;
    animTime_ = slot_ * slotTime();
    applyFrameSize();
}

double Sprite::slotTime() const {
    if (!seq_ || seq_->time <= 0 || seq_->frames.empty()) return 0;
    const int n = static_cast<int>(seq_->frames.size());
    // A bounce cycle of n frames has 2n - 2 slots and lasts twice the time: 4 frames with time 300
    // give 600 / 6 = 100 ms a slot.
    if (seq_->bounce && n > 1) return 2 * seq_->time / (2 * n - 2);
    return seq_->time / n;
}

long Sprite::totalSlots() const {
    if (!seq_ || seq_->loopCount <= 0) return -1;
    const long n = static_cast<long>(seq_->frames.size());
    // The two end frames show once per bounce cycle, the inner ones twice. 4 frames bouncing with
    // loopCount 2 make 12 slots.
    const long cycle = seq_->bounce && n > 1 ? 2 * n - 2 : n;
    return cycle * seq_->loopCount;
}

int Sprite::slotFrame(long slot) const {
    const long n = static_cast<long>(seq_->frames.size());
    if (seq_->bounce && n > 1) {
        const long p = slot % (2 * n - 2);
        // With 4 frames, slots 0 to 3 give 1, 2, 3, 4, slots 4 and 5 give 3 and 2, and slot 6
        // starts again at 1.
        return static_cast<int>(p < n ? p + 1 : 2 * n - 1 - p);
    }
    return static_cast<int>(slot % n + 1);
}

void Sprite::advance() {
    if (!playing_ || !seq_ || isRemoved()) return;
    auto self = sharedSelf(this);  // listeners may drop it
    const double now = runtime_->now();
    // A clock that goes back or a negative timeScale counts as no time passed, so the animation
    // never runs backwards.
    const double dt = std::max(0.0, now - lastClock_) * std::max(timeScale, 0.0);
    lastClock_ = now;
    if (beganPending_) {
        beganPending_ = false;
        dispatchEvent(spriteEvent(Phase::began, now));
        // A listener to "began" may have paused the sprite or changed its sequence.
        if (!playing_) return;
    }
    const double d = slotTime();
    if (d <= 0) return;  // a sequence without a time never advances
    animTime_ += dt;
    // d and total belong to this sequence, so the loop must stop if a listener switches to another
    // and plays it. With d = 100 and animTime_ going from 90 to 220, the loop passes 100 and 200
    // and sends two "next" events; the tiny tolerance keeps rounding from delaying a boundary by a
    // display frame.
    const SpriteSequence* seq = seq_;
    const long total = totalSlots();
    // Every slot boundary passed in this display frame is reported, in order.
    while (playing_ && seq_ == seq && animTime_ + 1e-9 >= (slot_ + 1) * d) {
        ++slot_;
        if (total >= 0 && slot_ >= total) {
            // frameInSeq_ is left alone, so the last frame stays visible. 4 frames played once
            // send three "next" events and then "ended".
            slot_ = total;
            playing_ = false;
            ended_ = true;
            dispatchEvent(spriteEvent(Phase::ended, now));
            return;
        }
        frameInSeq_ = slotFrame(slot_);
        applyFrameSize();
        dispatchEvent(spriteEvent(Phase::next, now));
    }
}

void Sprite::applyFrameSize() {
    if (!sheet_ || !seq_ || seq_->frames.empty()) return;
    const int f = seq_->frames[std::clamp(frameInSeq_, 1, numFrames()) - 1];
    // A frame number the sheet doesn't have leaves the previous size in place.
    if (f < 1 || f > static_cast<int>(sheet_->frames.size())) return;
    const SheetFrame& fr = sheet_->frames[f - 1];
    // A trimmed frame takes its untrimmed size, so the sprite's box doesn't depend on how much was
    // cut away.
    width = fr.trimmed ? fr.sourceWidth : fr.width;
    height = fr.trimmed ? fr.sourceHeight : fr.height;
}

bool Sprite::readyUnseen(const Renderer& r) const {
    // As source() looks things up: nothing without a frame; the sheet's size read from its
    // picture is a look-up too.
    if (!sheet_ || !seq_ || seq_->frames.empty()) return true;
    const int f = seq_->frames[std::clamp(frameInSeq_, 1, numFrames()) - 1];
    if (f < 1 || f > static_cast<int>(sheet_->frames.size())) return true;
    const double sw = sheet_->sheetContentWidth, sh = sheet_->sheetContentHeight;
    if (sw <= 0 || sh <= 0) return false;
    const double k = r.contentArea().scale();
    // The arguments must match those source() passes to pictureTexture(), or the answer would be
    // about another picture size.
    return pictureAtHand(r, 0, sheet_->picture, sw * k, sh * k);
}

Image::Source Sprite::source(Renderer& r) {
    Source s;
    if (!sheet_ || !seq_ || seq_->frames.empty()) return s;
    const int f = seq_->frames[std::clamp(frameInSeq_, 1, numFrames()) - 1];
    if (f < 1 || f > static_cast<int>(sheet_->frames.size())) return s;
    const SheetFrame& fr = sheet_->frames[f - 1];
    double sw = sheet_->sheetContentWidth, sh = sheet_->sheetContentHeight;
    const double k = r.contentArea().scale();
    if (sw <= 0 || sh <= 0) {
        const Size nat = r.resources().naturalSize(sheet_->picture);
        sw = nat.width;
        sh = nat.height;
    }
    s.texture = pictureTexture(r, 0, sheet_->picture, sw * k, sh * k);
    if (sw <= 0 || sh <= 0) return s;
    // Coordinates are fractions of the base sheet, so they hold for a picture of any density: x =
    // 64 and width 32 on a 256 pixel sheet give 0.25 to 0.375.
    s.u0 = static_cast<float>(fr.x / sw);
    s.v0 = static_cast<float>(fr.y / sh);
    s.u1 = static_cast<float>((fr.x + fr.width) / sw);
    s.v1 = static_cast<float>((fr.y + fr.height) / sh);
    // The kept rectangle fills only part of the box: sourceX 10 and width 40 in a sourceWidth of
    // 100 cover 0.1 to 0.5 of it.
    if (fr.trimmed && fr.sourceWidth > 0 && fr.sourceHeight > 0) {
        s.bx0 = fr.sourceX / fr.sourceWidth;
        s.by0 = fr.sourceY / fr.sourceHeight;
        s.bx1 = (fr.sourceX + fr.width) / fr.sourceWidth;
        s.by1 = (fr.sourceY + fr.height) / fr.sourceHeight;
    }
    return s;
}

}  // namespace engine
