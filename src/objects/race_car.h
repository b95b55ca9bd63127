#pragma once
// RaceCar: what both race cars seen from above share: check points, the lap, the finish,
// the standings and the result command. A car starts at check point 11 (on the start line):
// passing it shows "1/1", then it passes 1 to 10 and finishes on reaching 11 again.
//
// Standings: cars that finished lead in the order they finished; the others follow by check
// points passed, then by the squared distance to their own next check point (truncated to a
// whole number of pixels squared). Equal keys tie and keep their order (a stable sort).

#include <string>

#include "kit/body_shape.h"
#include "misc/scroller.h"
#include "objects/marker_hit_test.h"
#include "objects/race_host.h"
#include "platform/core/cached_cast.h"

namespace objects {

class RaceCar : public misc::ScrollerChild {
public:
    static constexpr double kPixelsPerMetre = 30;
    static constexpr int kCheckPoints = 11;

    int currPPnumb = 0;
    std::string currPPname;
    platform::Ref<platform::DisplayObject> currPP;
    int currPPtotal = 0;
    int currLap = 0;
    bool THIS_FINISH = false;
    int levelPlace = 0;
    int PosCheckTimer = 0;
    // The race level; held weakly, since the level holds the car.
    platform::WeakRef<platform::DisplayObjectContainer> levelParent;
    platform::Ref<kit::BodyShape> bodyC;
    platform::Ref<platform::MovieClip> carSprite;

    // Check point, lap and finish.
    void changePP();
    // Sorts the level's place list and writes this car's place to its read-out.
    void checkStandings();

    // The standings comparison: negative when a leads, positive when b leads, 0 on a tie.
    static int sort_place(const RaceCar& a, const RaceCar& b);
    // The squared distance in pixels to the car's next check point, truncated; a car without
    // a marker or a body is infinitely far.
    double placeDistanceKey() const;

    std::string className() const override { return "objects.RaceCar"; }

protected:
    // The level as a race, or the runtime's null-reference error when it is gone or not a race.
    RaceHost& host() const;
    // The same, or null.
    RaceHost* findHost() const;
    // The frame's tests of markers touching the car's picture (the runtime's hitTestObject);
    // nothing may move between them.
    MarkerHitTest::Look lookAtMarkers() { return markerHits_.look(carSprite); }
    platform::Ref<platform::DisplayObject> marker(const std::string& name) const;
    // Finds the body clip and the art, moves the art into the body clip, starts at check point 11.
    void setUpRaceParts();
    // Whether this car reports the race's result when it finishes.
    virtual bool keepsStandings() const = 0;
    virtual void scheduleResult(bool won) = 0;
    // Dispatches the result command on the car, once per race.
    void sendResult(const char* command);

private:
    platform::CachedCast<RaceHost> raceLevel_;  // the level as a race
    MarkerHitTest markerHits_;
};

}  // namespace objects
