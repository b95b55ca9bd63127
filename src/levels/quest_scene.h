#pragma once
// What the quest levels share in drawing their scenes: art clips placed at one clip and turned
// toward another, the fixed ends of the drawn ropes pinned to clips every frame, the looping
// sounds whose volume is tweened, and the foot rope's length change.

#include <vector>

#include "platform/display_object.h"
#include "platform/sound.h"
#include "platform/sound_channel.h"
#include "platform/sound_transform.h"

namespace Flave {
class FlaveWorld;
}
namespace kit {
class Joint;
}

namespace levels {

// The art rule "at A, pointing at B": `art` moves to A's position and turns (degrees) to point
// from A to B. Missing clips leave the art as it is.
void placeBetween(platform::DisplayObject* art, const platform::DisplayObject* a, const platform::DisplayObject* b);

// The stretched-piece rule: `art` at A, turned toward B and as wide as the distance A..B.
void stretchBetween(platform::DisplayObject* art, const platform::DisplayObject* a, const platform::DisplayObject* b);

// A fixed rope particle that follows a clip's position (plus an offset) every frame.
struct RopePin {
    int particle = 0;
    platform::Ref<platform::DisplayObject> clip;
    double dx = 0, dy = 0;
};

// Moves each pinned particle to its clip; a missing particle or clip is passed over.
void pinRopes(Flave::FlaveWorld& world, const std::vector<RopePin>& pins);

// A loop that runs silently from the level's set-up to its end: played from 0 with
// 2147483647 loops through its own transform, whose volume is tweened. With every mixer
// channel busy there is no channel: the fades then change only the transform.
class QuestLoop : public platform::Object {
public:
    explicit QuestLoop(platform::Ref<platform::Sound> sound);

    void start();
    // A tween of the transform's volume; a newer fade takes the volume over from older ones.
    void fadeTo(double volume, double seconds);
    // The tween's update: the transform goes to the channel.
    void apply();
    // Stops the channel and lets the sound go.
    void stop();

    platform::Ref<platform::Sound> sound;
    platform::Ref<platform::SoundTransform> tran = platform::make<platform::SoundTransform>(0, 0);
    platform::Ref<platform::SoundChannel> channel;

    std::string className() const override { return "QuestLoop"; }

private:
    double target_ = 0;  // the volume of the last fade
};

// A rope joint clip's live Box2D rope gets a new maximum length (metres); false without one.
bool setRopeMaxLength(const kit::Joint& rope, double metres);

}  // namespace levels
