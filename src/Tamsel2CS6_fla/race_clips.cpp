// Widget clips of the races: the traffic light (frames 1 to 4 shown in turn, 5 to 13 played
// once) and the four touch-button pictures (1 released, 2 held).

#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {
const RegisterClipRows raceClips({
    {"svetofor_976", {{1, ClipAction::stop()}, {13, ClipAction::stop()}}},
    {"gasRaceButNew_762", {{1, ClipAction::stop()}}},
    {"breakRaceButNew_763", {{1, ClipAction::stop()}}},
    {"leftRaceButNew_931", {{1, ClipAction::stop()}}},
    {"rightRaceButNew_932", {{1, ClipAction::stop()}}},
    {"carPlayerTopSkins_167", {{1, ClipAction::stop()}}},
});
}  // namespace
}  // namespace Tamsel2CS6_fla
