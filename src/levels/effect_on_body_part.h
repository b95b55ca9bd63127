#pragma once
// A one-shot effect clip (a blood puff, a gush) that stays with the body part it came from: the
// clip keeps its place on the part (in the part's own space, so it turns with it too) at the end
// of every frame while it plays (after the physics step has moved the part), so a puff on a head
// that falls falls with it; once the clip has played out (stopped, or on its last frame) it stops
// and goes.
//
// A part or clip that has left the display list ends the following; the clip then stays where it
// was last put. Made with `platform::make`; the level keeps it.

#include "platform/core/object.h"
#include "platform/core/point.h"
#include "platform/display/display_object.h"
#include "platform/display/movie_clip.h"

namespace levels {

class EffectOnBodyPart : public platform::Object {
public:
    ~EffectOnBodyPart() override;

    // Shows `clip` on `part`'s origin and plays it from its first frame.
    void burstAt(platform::Ref<platform::MovieClip> clip, platform::Ref<platform::DisplayObject> part);
    // Keeps `clip`, already playing, at the place on `part` where it stands now.
    void follow(platform::Ref<platform::MovieClip> clip, platform::Ref<platform::DisplayObject> part);
    bool following() const { return clip_ != nullptr; }
    // The end of a frame: moves the clip with its part; hides it once it has played out.
    void step();
    std::string className() const override { return "EffectOnBodyPart"; }

private:
    void begin(platform::Ref<platform::MovieClip> clip, platform::Ref<platform::DisplayObject> part);
    bool attached() const;
    void end();

    platform::Ref<platform::MovieClip> clip_;
    platform::Ref<platform::DisplayObject> part_;
    platform::Point onPart_;  // the clip's place in the part's space
};

}  // namespace levels
