// The timeline clips of the screens: buttons and windows that rest on frame 1 until their
// screen picks a frame, the result animations that hold their last frame, and the scene clips
// placed inside the cutscenes.
#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {

ClipRow restsOnFirstFrame(const char* symbol) { return {symbol, {{1, ClipAction::stop()}}}; }

const RegisterClipRows menuRows({
    restsOnFirstFrame("button_mainMen_newGame_313"),
    restsOnFirstFrame("button_mainMen_contGame_314"),
    restsOnFirstFrame("button_mainMen_dlc_315"),
    restsOnFirstFrame("componentWarningWindow_1238"),
    restsOnFirstFrame("ach_1275"),
    restsOnFirstFrame("achDescription_1276"),
    {"introBlackScreenOut_1080", {{11, ClipAction::stop()}}},
    restsOnFirstFrame("titleText_1273"),
    {"missionCompleteAnim_1203", {{23, ClipAction::stop()}}},
    {"missionFailedAnim_1190", {{23, ClipAction::stop()}}},
    restsOnFirstFrame("moneyWarningWindow_1024"),
    restsOnFirstFrame("carBetButton_1262"),
    restsOnFirstFrame("coinBetButton_1163"),
});

// The map buttons play once when tapped and come back to rest on frame 1.
const RegisterClipRows mapButtonRows({
    restsOnFirstFrame("level_1_1211"),  restsOnFirstFrame("level_2_1212"),   restsOnFirstFrame("level_3_1213"),
    restsOnFirstFrame("level_4_1214"),  restsOnFirstFrame("level_5_1215"),   restsOnFirstFrame("level_6_1216"),
    restsOnFirstFrame("level_7_1217"),  restsOnFirstFrame("level_8_1218"),   restsOnFirstFrame("level_9_1219"),
    restsOnFirstFrame("level_10_1220"), restsOnFirstFrame("level_11_1221"),  restsOnFirstFrame("level_12_1222"),
    restsOnFirstFrame("level_13_1223"), restsOnFirstFrame("level_14_1224"),  restsOnFirstFrame("level_15_1225"),
    restsOnFirstFrame("level_16_1226"), restsOnFirstFrame("level_17_1227"),  restsOnFirstFrame("level_18_1207"),
    restsOnFirstFrame("level_19_1228"), restsOnFirstFrame("level_20_1229"),  restsOnFirstFrame("level_25_1230"),
    restsOnFirstFrame("level_26_1232"), restsOnFirstFrame("level_28_1234"),  restsOnFirstFrame("level_race_1237"),
    restsOnFirstFrame("level_casino_1235"),
});

// Scene clips inside the cutscenes: each plays once and holds, but the siren loops two frames.
const RegisterClipRows cutsceneRows({
    {"Intro0HousesRotate_271", {{12, ClipAction::stop()}}},
    {"Intro1backScrollScene3_362", {{41, ClipAction::stop()}}},
    {"Intro1manStop_402", {{37, ClipAction::stop()}}},
    {"Intro3Sc5eyeBlink_483", {{103, ClipAction::stop()}}},
    {"Intro3carScene4_478", {{27, ClipAction::stop()}}},
    {"Intro4manScene1_487", {{99, ClipAction::stop()}}},
    {"Intro7plan1Scene1_631", {{37, ClipAction::stop()}}},
    {"Intro7plan2Scene1_626", {{2, ClipAction::playFrom(1)}}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
