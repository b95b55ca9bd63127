// The four men on the bridge of level 13: dormant ragdolls (every body inactive and asleep)
// behind their drawn figures. Each has the same twelve bodies and eleven revolute joints between
// the same pairs; the rigs differ in their filters, their joint limits and their art, and only
// the third carries the case. The level wakes one of them when its man is shot.
#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {

objects::ParameterValues dormant(const char* category, const char* mask, double density = 1) {
    objects::ParameterValues values{{"active", false}, {"awake", false}, {"categoryBits", category}, {"maskBits", mask}};
    if (density != 1) values.emplace_back("density", density);
    return values;
}

// Filters of one man: torso, head, the limbs of side 1 and of side 2 (category, mask).
struct Filters {
    const char *torsoCategory, *torsoMask;
    const char *headCategory, *headMask;
    const char *side1Category, *side1Mask;
    const char *side2Category, *side2Mask;
};

// A joint's limits; `limited` false leaves it turning freely.
struct Limit {
    bool limited = false;
    double lower = 0, upper = 0;
};

// The eleven joints in the order of their instance numbers, which is also the order in which
// the constructor sets them up.
struct JointLimits {
    Limit elbow1, elbow2, shoulder2, shoulder1, neck, knee2, ankle2, ankle1, knee1, hip2, hip1;
};

PlacedClip joint(int id, const char* target1, const char* target2, const Limit& limit) {
    std::string instance = "__id" + std::to_string(id) + "_";
    if (!limit.limited) return jointRow(std::move(instance), "Revolute", target1, target2);
    return limitedJointRow(std::move(instance), "Revolute", target1, target2, limit.lower, limit.upper);
}

// The bodies in the constructor's order, then the joints from `firstJoint` on, then `extra`.
RigRow runner(const char* symbol, const Filters& f, int firstJoint, const JointLimits& j,
              std::vector<PlacedClip> extra = {}, std::vector<std::string> extraFields = {}) {
    RigRow row{symbol, {}, {}, {"mainAnim", "headArea"}};
    row.placed = {
        {"body", dormant(f.torsoCategory, f.torsoMask)},
        {"footB2", dormant(f.side2Category, f.side2Mask)},
        {"footT2", dormant(f.side2Category, f.side2Mask)},
        {"foot2", dormant(f.side2Category, f.side2Mask)},
        {"footB1", dormant(f.side1Category, f.side1Mask)},
        {"footT1", dormant(f.side1Category, f.side1Mask)},
        {"foot1", dormant(f.side1Category, f.side1Mask)},
        {"armB1", dormant(f.side1Category, f.side1Mask)},
        {"armB2", dormant(f.side2Category, f.side2Mask)},
        {"armT1", dormant(f.side1Category, f.side1Mask)},
        {"armT2", dormant(f.side2Category, f.side2Mask)},
        {"head", dormant(f.headCategory, f.headMask, 0.1)},
        joint(firstJoint, "armB1", "armT1", j.elbow1),
        joint(firstJoint + 1, "armB2", "armT2", j.elbow2),
        joint(firstJoint + 2, "armB2", "body", j.shoulder2),
        joint(firstJoint + 3, "armB1", "body", j.shoulder1),
        joint(firstJoint + 4, "body", "head", j.neck),
        joint(firstJoint + 5, "footB2", "footT2", j.knee2),
        joint(firstJoint + 6, "footT2", "foot2", j.ankle2),
        joint(firstJoint + 7, "footT1", "foot1", j.ankle1),
        joint(firstJoint + 8, "footB1", "footT1", j.knee1),
        joint(firstJoint + 9, "body", "footB2", j.hip2),
        joint(firstJoint + 10, "body", "footB1", j.hip1),
    };
    for (auto& clip : extra) row.placed.push_back(std::move(clip));
    for (auto& field : extraFields) row.fields.push_back(std::move(field));
    return row;
}

const Limit kNeck{true, -0.5, 0.5};
const Limit kFree{};

const RegisterRig runner1(runner("miss13Main1MC_852",
                                 {"0x0001", "0x0001", "0x0001", "0x0001", "0x0010", "0x0010", "0x0100", "0x0100"}, 344,
                                 {.elbow1 = {true, 0, 2.3},
                                  .elbow2 = kFree,
                                  .shoulder2 = kFree,
                                  .shoulder1 = kFree,
                                  .neck = kNeck,
                                  .knee2 = {true, -0.3, 2.0},
                                  .ankle2 = kFree,
                                  .ankle1 = kFree,
                                  .knee1 = {true, -0.3, 2.5},
                                  .hip2 = kFree,
                                  .hip1 = kFree}));

const RegisterRig runner2(runner("miss13Main2MC_842",
                                 {"0x0001", "0xFFFF", "0x0001", "0xFFFF", "0x0010", "0x0010", "0x0100", "0x0100"}, 310,
                                 {.elbow1 = {true, -0.2, 2.2},
                                  .elbow2 = kFree,
                                  .shoulder2 = {true, -0.3, 1.5},
                                  .shoulder1 = kFree,
                                  .neck = kNeck,
                                  .knee2 = {true, -2.3, 0.3},
                                  .ankle2 = kFree,
                                  .ankle1 = kFree,
                                  .knee1 = {true, -2.3, 0.3},
                                  .hip2 = kFree,
                                  .hip1 = kFree}));

// The man with the case: the case is a loose body of its own, in the filter of its grounds.
const RegisterRig runner3(runner("miss13Main3MC_849",
                                 {"0x0001", "0xFFFF", "0x0001", "0xFFFF", "0x0010", "0x0010", "0x0100", "0x0100"}, 332,
                                 {.elbow1 = {true, -0.7, 2.3},
                                  .elbow2 = kFree,
                                  .shoulder2 = kFree,
                                  .shoulder1 = kFree,
                                  .neck = kNeck,
                                  .knee2 = {true, -0.1, 2.3},
                                  .ankle2 = kFree,
                                  .ankle1 = kFree,
                                  .knee1 = {true, -2.3, 0.3},
                                  .hip2 = kFree,
                                  .hip1 = kFree},
                                 {{"caseB", dormant("0x1000", "0x1000")}}));

// No two bodies of this man meet: every mask is 0x0001 and none of his categories has it.
const RegisterRig runner4(runner("miss13Main4MC_847",
                                 {"0x0100", "0x0001", "0x0100", "0x0001", "0x0010", "0x0001", "0x0100", "0x0001"}, 321,
                                 {.elbow1 = {true, -0.7, 2.3},
                                  .elbow2 = kFree,
                                  .shoulder2 = kFree,
                                  .shoulder1 = kFree,
                                  .neck = kNeck,
                                  .knee2 = {true, -0.1, 2.3},
                                  .ankle2 = kFree,
                                  .ankle1 = kFree,
                                  .knee1 = {true, -2.3, 0.3},
                                  .hip2 = {true, -2.0, 1.0},
                                  .hip1 = {true, -0.5, 1.5}}));

// The run-away clips of the four men and the talk that opens the mission, each resting on its
// last frame.
const RegisterClipRows level13Clips({
    {"level13Run1_40", {{26, ClipAction::stop()}}},
    {"level13Run2_43", {{36, ClipAction::stop()}}},
    {"level13Run3_41", {{13, ClipAction::stop()}}},
    {"level13Run4_42", {{13, ClipAction::stop()}}},
    {"lvl13Talking_856", {{78, ClipAction::stop()}}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
