/*
 * Pins a playing clip to a point on a body part. burstAt and follow both go through begin, which
 * registers step for the end of each frame, and differ in the point they store in onPart_. step
 * moves the clip until it has played out or either object is detached, and end then drops the
 * listener and both references.
 */
#include "levels/effect_on_body_part.h"

#include <utility>

#include "platform/display/display_object_container.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"

namespace levels {

EffectOnBodyPart::~EffectOnBodyPart() { end(); }

void EffectOnBodyPart::burstAt(platform::Ref<platform::MovieClip> clip, platform::Ref<platform::DisplayObject> part) {
    begin(std::move(clip), std::move(part));
    onPart_ = platform::Point();
    clip_->setVisible(true);
    clip_->gotoAndPlay(1);
    // Places the clip at once, not only at the next frame's end, so it does not first show at its
    // old position.
    step();
}

void EffectOnBodyPart::follow(platform::Ref<platform::MovieClip> clip, platform::Ref<platform::DisplayObject> part) {
    begin(std::move(clip), std::move(part));
    if (!attached()) return end();
    onPart_ = part_->globalToLocal(clip_->parentPointer()->localToGlobal(platform::Point(clip_->x(), clip_->y())));
}

void EffectOnBodyPart::begin(platform::Ref<platform::MovieClip> clip, platform::Ref<platform::DisplayObject> part) {
    // Frees a clip still being followed, so one object follows one clip at a time.
    end();
    clip_ = std::move(clip);
    part_ = std::move(part);
    clip_->addEventListener(platform::Event::EXIT_FRAME, platform::listener(this, &EffectOnBodyPart::step));
}

void EffectOnBodyPart::step() {
    if (!clip_) return;
    // Played out: stopped by its own script, or on its last frame, where a clip without a stop
    // would start over and show its first drops again.
    if (!clip_->isPlaying() || clip_->currentFrame() >= clip_->totalFrames()) {
        clip_->stop();
        clip_->setVisible(false);
        return end();
    }
    if (!attached()) return end();
    // The part and the clip may have different parents, so the point goes through global space.
    const platform::Point place = clip_->parentPointer()->globalToLocal(part_->localToGlobal(onPart_));
    clip_->setX(place.x);
    clip_->setY(place.y);
}

bool EffectOnBodyPart::attached() const { return clip_->parentPointer() && part_ && part_->stage(); }

void EffectOnBodyPart::end() {
    // The listener must go while clip_ still points to the clip; with no clip, calling this again
    // is harmless.
    if (clip_) clip_->removeEventListener(platform::Event::EXIT_FRAME, platform::listener(this, &EffectOnBodyPart::step));
    clip_ = nullptr;
    part_ = nullptr;
}

}  // namespace levels
