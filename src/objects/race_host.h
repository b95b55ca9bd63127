#pragma once
// What a race level offers the cars that race on it. A level that holds race cars derives
// from RaceHost beside kit::World; a car reaches it through its `levelParent` with a cast,
// and a car placed on anything else fails with the runtime's null-reference error.
// DrivingHost adds what the driving race offers the player's car: touch flags, button
// pictures and the skid loop.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/display/movie_clip.h"
#include "platform/display/text_field.h"
#include "platform/sound/sound_channel.h"

namespace objects {

class RaceCar;

class RaceHost {
public:
    virtual ~RaceHost() = default;

    // False until the start light has run through its steps; no car drives before.
    bool light_allow = false;
    // The race's cars, sorted in place by the car that keeps the standings.
    std::vector<platform::Ref<RaceCar>> PlaceArray;
    platform::Ref<platform::TextField> posTxt;
    platform::Ref<platform::TextField> lapTxt;

    // Records a car crossing the finish and returns how many cars finished before it; a car
    // already recorded keeps its place.
    int recordFinish(const RaceCar& car);
    // The car's index in the finish order, or -1 while it races.
    int finishIndex(const RaceCar& car) const;
    int finishedCount() const { return static_cast<int>(finishOrder_.size()); }

    // One result per race: true for the first claim; later ones are traced and refused.
    bool claimResult(std::string_view command);
    bool resultSent() const { return resultSent_; }

private:
    std::vector<const RaceCar*> finishOrder_;
    bool resultSent_ = false;
};

class DrivingHost {
public:
    virtual ~DrivingHost() = default;

    bool BOOL_BUTT_GAS = false;
    bool BOOL_BUTT_BREAK = false;
    bool BOOL_BUTT_LEFT = false;
    bool BOOL_BUTT_RIGHT = false;
    platform::Ref<platform::MovieClip> buttonForGasImg;
    platform::Ref<platform::MovieClip> buttonForBreakImg;
    platform::Ref<platform::MovieClip> buttonForLeftImg;
    platform::Ref<platform::MovieClip> buttonForRightImg;
    // Null when the mixer had no free channel.
    platform::Ref<platform::SoundChannel> zanosSoundChannel;
};

}  // namespace objects
