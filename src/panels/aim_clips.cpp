/*
 * Gives the scope and its read-out their behaviour through frame scripts and registers what their
 * symbols must contain. The scripts raise flags such as END_SHOOT and VIS when an animation
 * reaches its end, and nothing here lowers them again, so whoever starts an animation has to do
 * that. Script indices count from zero, which ties them to the minimum frame counts in the
 * requirements.
 */
#include "panels/aim_clips.h"

#include "content/requirement.h"
#include "platform/core/class_registry.h"
#include "platform/core/value.h"

namespace panels {

namespace {

const platform::RegisterClass<aimMCAnim> registerScope("aimMCAnim");
const platform::RegisterClass<aimMC> registerCrossHair("aimMC");
const platform::RegisterClass<aimInfoMC> registerReadOut("aimInfoMC");
const platform::RegisterClass<aimInfoAnimMC> registerReadOutHolder("aimInfoAnimMC");
const platform::RegisterClass<Aim> registerMarker("Aim");
const platform::RegisterClass<shootButton> registerButton("shootButton");

// The last script sits at index 32, so the symbol needs 32 + 1 = 33 frames. The label "stand1" is
// also the target of the jumps in the constructor.
const content::RegisterRequirement scopeNeeds({.symbol = "aimMCAnim",
                                               .instances = {"aimAnim"},
                                               .labels = {"stand1", "shoot", "reload"},
                                               .minimumFrames = 33,
                                               .declaredBy = "aimMCAnim"});
// The highest script index is 109, hence 110 frames. Adding a later script means raising this
// number.
const content::RegisterRequirement holderNeeds({.symbol = "aimInfoAnimMC",
                                                .instances = {"aimInfo", "prelAnim"},
                                                .labels = {"aim", "aimMir"},
                                                .minimumFrames = 110,
                                                .declaredBy = "aimInfoAnimMC"});
const content::RegisterRequirement readOutNeeds({.symbol = "aimInfoMC",
                                                 .instances = {"distanceTxt", "durabilityTxt"},
                                                 .labels = {},
                                                 .minimumFrames = 1,
                                                 .declaredBy = "aimInfoMC"});
const content::RegisterRequirement crossHairNeeds(
    {.symbol = "aimMC", .instances = {}, .labels = {}, .minimumFrames = 4, .declaredBy = "aimMCAnim"});

}  // namespace

aimMCAnim::aimMCAnim() {
    addFrameScript(0, [this] { stop(); });
    // End of the shot. With any standType other than 1 only the flag changes and the playhead is
    // left alone, so the level must move the scope on itself.
    addFrameScript(17, [this] {
        END_SHOOT = true;
        if (standType == 1) gotoAndPlay("stand1");
    });
    addFrameScript(32, [this] {
        END_RELOAD = true;
        if (standType == 1) gotoAndPlay("stand1");
    });
}

aimInfoMC::aimInfoMC() {
    distanceNumber = child<platform::TextField>("distanceTxt");
    durabilityNumber = child<platform::TextField>("durabilityTxt");
    for (auto* field : {distanceNumber.get(), durabilityNumber.get()}) {
        if (!field) continue;
        field->setText("");
        field->setMaxChars(10);
    }
}

// Needs both text fields, which readOutNeeds demands of the symbol. Durability goes through
// numberToString because std::to_string would pad 0.4 with trailing zeros.
void aimInfoMC::dataEdit(int distance, double durability) {
    distanceNumber->setText(std::to_string(distance));
    durabilityNumber->setText(platform::numberToString(durability));
}

aimInfoAnimMC::aimInfoAnimMC() {
    addFrameScript(0, [this] { showInfo(false); });
    addFrameScript(19, [this] {
        if (auto prel = child<platform::DisplayObject>("prelAnim")) prel->setX(MIRROR ? animPosXMir : animPosX);
    });
    // The timeline forks here: each label starts a stretch of its own, and the stops at indices
    // 101 and 109 keep one from running into the other. MIRROR is read when the frame plays, not
    // at construction, so it must be set before this frame, and before index 19 for the position
    // of prelAnim.
    addFrameScript(93, [this] { gotoAndPlay(MIRROR ? "aimMir" : "aim"); });
    addFrameScript(94, [this] { showInfo(true); });
    addFrameScript(101, [this] {
        stop();
        VIS = true;
    });
    addFrameScript(102, [this] { showInfo(MIRROR); });
    addFrameScript(109, [this] {
        stop();
        VIS = true;
    });
}

platform::Ref<aimInfoMC> aimInfoAnimMC::aimInfo() const { return child<aimInfoMC>("aimInfo"); }

// Looks the clip up afresh on each call; if it is absent on the current frame, the request is
// dropped and not remembered.
void aimInfoAnimMC::showInfo(bool visible) {
    if (auto info = aimInfo()) info->setVisible(visible);
}

}  // namespace panels
