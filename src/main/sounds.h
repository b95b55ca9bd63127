#pragma once
// sounds: the effect player. Holds one instance of each effect under a short name and plays an
// effect by name, fire and forget, at volume `vol` and centred; given a source display object,
// the volume falls off with its distance from the stage centre and the pan follows its
// horizontal offset.

#include <limits>
#include <map>
#include <string>

#include "main/age_vector.h"
#include "platform/display/display_object.h"
#include "platform/sound/sound.h"

namespace main {

class sounds {
public:
    // Volume and pan of an effect heard from a point of the stage.
    struct Placement {
        double volume;
        double pan;
    };

    // The effect table, by effect name; empty until init.
    static std::map<std::string, platform::Ref<platform::Sound>, std::less<>> snd;
    // The hearing range in points: stage width / 1.4.
    static double stageRadius;
    static double vol;
    static bool sndEnable;
    static double cenX;
    static double cenY;
    // Scratch: the source's offset from the stage centre.
    static ageVector v;

    // Builds the effect table and the stage centre.
    static void init(double stageWidth, double stageHeight);

    // Plays an effect once. Without a source it plays at `vol`, centred, and the range factor is
    // not used. A name not in the table plays nothing (a trace line names it).
    static void PlaySnd(const std::string& name, double rangeFactor = 1,
                        const platform::Ref<platform::DisplayObject>& source = nullptr);

    // The placement of a source at (stageX, stageY): volume `vol` × (1 − distance / (range ×
    // rangeFactor)) in [0, 1], pan 2 × offsetX / range in [−1, 1].
    static Placement placementAt(double stageX, double stageY, double rangeFactor);

private:
    static void play(const std::string& name, double volume, double pan);
};

}  // namespace main
