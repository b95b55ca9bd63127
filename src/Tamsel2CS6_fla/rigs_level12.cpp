// The four bikers of level 12: dormant ragdolls (thirteen bodies, the motorcycle included, all
// inactive and asleep) seated on their motorcycles. The bikers differ in which hands hold the
// handlebar and in their limits; the second biker's timeline loops its first five frames and
// holds the stretch his phone call plays from "Ring". The clips of the level's animations stop
// or loop where their timelines end.
#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {

objects::ParameterValues dormantBody(const char* category, const char* mask) {
    return {{"active", false}, {"awake", false}, {"categoryBits", category}, {"maskBits", mask}};
}

// Bodies in the order every biker class sets them up; the motorcycle's filter reaches no fixture.
std::vector<PlacedClip> riderBodies(const char* motoCategory, const char* motoMask) {
    objects::ParameterValues head = dormantBody("0x0001", "0xFFFF");
    head.emplace_back("density", 0.1);
    return {
        {"moto1Bod", dormantBody(motoCategory, motoMask)},
        {"body", dormantBody("0x0001", "0xFFFF")},
        {"armB2", dormantBody("0x0100", "0x0100")},
        {"armT2", dormantBody("0x0100", "0x0100")},
        {"armB1", dormantBody("0x0010", "0x0010")},
        {"armT1", dormantBody("0x0001", "0xFFFF")},
        {"footB1", dormantBody("0x0010", "0x0010")},
        {"footT1", dormantBody("0x1000", "0x1000")},
        {"footB2", dormantBody("0x0100", "0x0100")},
        {"footT2", dormantBody("0x1000", "0x1000")},
        {"foot2", dormantBody("0x1000", "0x1000")},
        {"foot1", dormantBody("0x1000", "0x1000")},
        {"head", head},
    };
}

std::vector<PlacedClip> withJoints(std::vector<PlacedClip> bodies, std::vector<PlacedClip> joints) {
    for (auto& joint : joints) bodies.push_back(std::move(joint));
    return bodies;
}

const std::vector<std::string> kBikerChildren{"mainAnim", "headArea"};

void loopFromFirstFrame(RigClip& rig) { rig.gotoAndPlay(1); }

const RegisterRig firstBiker({
    "miss12Main1MC_832",
    {},
    withJoints(riderBodies("0x1000", "0x1000"),
               {
                   jointRow("__id241_", "Revolute", "body", "head"),
                   jointRow("__id242_", "Revolute", "armB1", "armT1"),
                   jointRow("__id243_", "Revolute", "armB2", "armT2"),
                   jointRow("__id244_", "Revolute", "footB2", "footT2"),
                   limitedJointRow("__id245_", "Revolute", "footB1", "footT1", -0.5, 1.6),
                   limitedJointRow("__id246_", "Revolute", "footT1", "foot1", -1.5, 0.7),
                   jointRow("__id247_", "Revolute", "footT2", "foot2"),
                   jointRow("__id248_", "Revolute", "body", "armB1"),
                   jointRow("__id249_", "Revolute", "body", "armB2"),
                   limitedJointRow("__id250_", "Revolute", "footB1", "body", -0.5, 0.3),
                   limitedJointRow("__id251_", "Revolute", "footB2", "body", -0.5, 0.2),
                   jointRow("__id252_", "Revolute", "moto1Bod", "armT1"),
                   jointRow("__id253_", "Revolute", "body", "moto1Bod"),
               }),
    kBikerChildren,
});

const RegisterRig secondBiker({
    "miss12Main2MC_834",
    {{5, loopFromFirstFrame}, {111, loopFromFirstFrame}},
    withJoints(riderBodies("0x0001", "0xFFFF"),
               {
                   jointRow("__id258_", "Revolute", "body", "head"),
                   jointRow("__id259_", "Revolute", "armB1", "armT1"),
                   jointRow("__id260_", "Revolute", "armB2", "armT2"),
                   limitedJointRow("__id261_", "Revolute", "footB2", "footT2", -0.1, 2.0),
                   limitedJointRow("__id262_", "Revolute", "footB1", "footT1", -1.5, 0.2),
                   limitedJointRow("__id263_", "Revolute", "footT1", "foot1", -1.5, 0.7),
                   jointRow("__id264_", "Revolute", "footT2", "foot2"),
                   jointRow("__id265_", "Revolute", "armB1", "body"),
                   limitedJointRow("__id266_", "Revolute", "footB1", "body", -0.5, 0.3),
                   limitedJointRow("__id267_", "Revolute", "armB2", "body", -0.5, 0.2),
                   jointRow("__id268_", "Revolute", "moto1Bod", "armT1"),
                   jointRow("__id269_", "Revolute", "body", "moto1Bod"),
                   limitedJointRow("__id270_", "Revolute", "footB2", "body", -0.5, 0.3),
               }),
    kBikerChildren,
});

const RegisterRig thirdBiker({
    "miss12Main3MC_836",
    {},
    withJoints(riderBodies("0x0001", "0xFFFF"),
               {
                   jointRow("__id275_", "Revolute", "body", "head"),
                   jointRow("__id276_", "Revolute", "armB1", "armT1"),
                   jointRow("__id277_", "Revolute", "armB2", "armT2"),
                   limitedJointRow("__id278_", "Revolute", "footB2", "footT2", -0.3, 2.0),
                   limitedJointRow("__id279_", "Revolute", "footB1", "footT1", -1.5, 0.6),
                   limitedJointRow("__id280_", "Revolute", "footT1", "foot1", -1.5, 0.7),
                   jointRow("__id281_", "Revolute", "footT2", "foot2"),
                   jointRow("__id282_", "Revolute", "armB1", "body"),
                   limitedJointRow("__id283_", "Revolute", "footB1", "body", -0.5, 0.3),
                   limitedJointRow("__id284_", "Revolute", "armB2", "body", -0.5, 0.2),
                   jointRow("__id285_", "Revolute", "moto1Bod", "armT1"),
                   jointRow("__id286_", "Revolute", "body", "moto1Bod"),
                   limitedJointRow("__id287_", "Revolute", "footB2", "body", -0.5, 0.3),
                   jointRow("__id288_", "Revolute", "moto1Bod", "armT2"),
               }),
    kBikerChildren,
});

const RegisterRig fourthBiker({
    "miss12Main4MC_838",
    {},
    withJoints(riderBodies("0x0001", "0xFFFF"),
               {
                   jointRow("__id293_", "Revolute", "body", "head"),
                   jointRow("__id294_", "Revolute", "armB1", "armT1"),
                   jointRow("__id295_", "Revolute", "armB2", "armT2"),
                   limitedJointRow("__id296_", "Revolute", "footB2", "footT2", -0.3, 2.0),
                   limitedJointRow("__id297_", "Revolute", "footB1", "footT1", -1.5, 0.6),
                   limitedJointRow("__id298_", "Revolute", "footT1", "foot1", -1.5, 0.7),
                   jointRow("__id299_", "Revolute", "footT2", "foot2"),
                   jointRow("__id300_", "Revolute", "armB1", "body"),
                   limitedJointRow("__id301_", "Revolute", "armB2", "body", -2.0, 0.5),
                   jointRow("__id302_", "Revolute", "body", "moto1Bod"),
                   limitedJointRow("__id303_", "Revolute", "footB1", "body", -0.5, 0.3),
                   limitedJointRow("__id304_", "Revolute", "footB2", "body", -0.5, 0.3),
               }),
    kBikerChildren,
});

const RegisterClipRows level12Clips({
    // The target's idle loops; his call plays from "Ring" and returns to the idle at 173.
    {"mainAnim2Lev12_100", {{67, ClipAction::playFrom(1)}, {173, ClipAction::playFrom(1)}}},
    {"level12Run1_79", {{76, ClipAction::stop()}}},
    {"level12Run2_84", {{76, ClipAction::stop()}}},
    {"level12Run3_89", {{76, ClipAction::stop()}}},
    {"level12Run4_94", {{76, ClipAction::stop()}}},
    {"backFrontRunLev12_831", {{32, ClipAction::stop()}}},
    {"level12RunSmoke_103", {{29, ClipAction::stop()}}},
    {"phoneFallLev12_77", {{28, ClipAction::stop()}}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
