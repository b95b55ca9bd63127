// Timeline clips of the saw-table level: the saw cutting into the leg (frames 1..13 loop, the
// death part from "dead" stops on 38), the blood on the ground, the censor overlay and the saw
// table's buttons.

#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {

const RegisterClipRows sawTableClips({
    {"footSaw_805", {{13, ClipAction::playFrom(1)}, {38, ClipAction::stop()}}},
    {"bloodLev10Ground_804", {{15, ClipAction::stop()}}},
    {"censAnimLev10_819", {{17, ClipAction::stop()}}},
    {"buttonSawLeft_821", {{1, ClipAction::stop()}}},
    {"buttonSawOn_823", {{1, ClipAction::stop()}}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
