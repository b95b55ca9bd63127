// The guard of the magnet-crane level: the drawn figure "animManL8" that stands and watches, and
// a ragdoll of 13 bodies on 12 revolute joints, built asleep so it holds its pose until something
// strikes it. The rig only assigns its clips' parameters; the level hides the bodies, watches the
// drawing's frames and shows the ragdoll on a hit.
#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/rig_tables.h"
#include "content/requirement.h"

namespace Tamsel2CS6_fla {
namespace {

const RegisterRig guardRig({
    "miss8_778",
    {},
    rigTables("miss8"),
    {"animManL8", "seeAreaImgMC"},
});

// The level restarts the watch at frame 182, shoots from "Shoot", looks down at the water from
// "LookDown", and finds the cigarette in the drawing.
const content::RegisterRequirement guardDrawingNeeds({.symbol = "Tamsel2CS6_fla::mainAnim1Lev8_132",
                                                      .instances = {"siga"},
                                                      .labels = {"Shoot", "LookDown"},
                                                      .minimumFrames = 230,
                                                      .declaredBy = "Tamsel2CS6_fla::miss8_778"});

}  // namespace
}  // namespace Tamsel2CS6_fla
