// Clips of the shops and casino tables: the information shop's photo page and its fourteen
// spoken descriptions, the weapon shop's warning window, the coin's faces and the dice arm.
#include <string>

#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {

ClipAction stopDescription(int person) { return ClipAction::stopChild("persDescr" + std::to_string(person)); }

const RegisterClipRows shopClips({
    // Frame k holds person k's speech and stops it; the page's own playhead runs on.
    {"persPhoto_1003",
     {{1, stopDescription(1)}, {2, stopDescription(2)}, {3, stopDescription(3)}, {4, stopDescription(4)},
      {5, stopDescription(5)}, {6, stopDescription(6)}, {7, stopDescription(7)}, {8, stopDescription(8)},
      {9, stopDescription(9)}, {10, stopDescription(10)}, {11, stopDescription(11)}, {12, stopDescription(12)},
      {13, stopDescription(13)}, {14, stopDescription(14)}}},
    {"personDescriptionSpeech1_1004", {{84, ClipAction::stop()}}},
    {"personDescriptionSpeech2_1006", {{86, ClipAction::stop()}}},
    {"personDescriptionSpeech3_1007", {{199, ClipAction::stop()}}},
    {"personDescriptionSpeech4_1008", {{139, ClipAction::stop()}}},
    {"personDescriptionSpeech5_1009", {{71, ClipAction::stop()}}},
    {"personDescriptionSpeech6_1010", {{132, ClipAction::stop()}}},
    {"personDescriptionSpeech7_1011", {{75, ClipAction::stop()}}},
    {"personDescriptionSpeech8_1012", {{158, ClipAction::stop()}}},
    {"personDescriptionSpeech9_1013", {{133, ClipAction::stop()}}},
    {"personDescriptionSpeech10_1014", {{156, ClipAction::stop()}}},
    {"personDescriptionSpeech11_1015", {{182, ClipAction::stop()}}},
    {"personDescriptionSpeech12_1016", {{167, ClipAction::stop()}}},
    {"personDescriptionSpeech13_1017", {{154, ClipAction::stop()}}},
    {"personDescriptionSpeech14_1018", {{251, ClipAction::stop()}}},
    {"weaponWarningWindow_1062", {{1, ClipAction::stop()}}},
    {"coinSideBoth_983", {{1, ClipAction::stop()}}},
    {"armCasinoAnim_992", {{36, ClipAction::stop()}}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
