/*
 * Plays effects by short name from a table that init fills. PlaySnd turns a source's position into
 * stage coordinates, placementAt turns those into volume and pan, and play looks up the name and
 * starts the sound. The state is static, and the centre and range come from the stage size given
 * to init, so init has to run before an effect is placed.
 */
#include "main/sounds.h"

#include "main/age_math.h"
#include "main/sound_classes.h"
#include "platform/core/trace.h"
#include "platform/display/display_object_container.h"

namespace main {

std::map<std::string, platform::Ref<platform::Sound>, std::less<>> sounds::snd;
// NaN marks the range as unset until init derives it from the stage width.
double sounds::stageRadius = std::numeric_limits<double>::quiet_NaN();
double sounds::vol = 0.9;
bool sounds::sndEnable = true;
double sounds::cenX = 0;
double sounds::cenY = 0;
ageVector sounds::v;

namespace {

template <class SoundType>
void addEffect(const char* name) {
    sounds::snd[name] = platform::make<SoundType>();
}

}  // namespace

void sounds::init(double stageWidth, double stageHeight) {
    snd.clear();
    // The keys are what callers pass to PlaySnd, and they do not always follow the class name:
    // clickSound is "click1" and HitSound is "raceCarHit".
    addEffect<snd_ach>("snd_ach");
    addEffect<shoot8BITSound>("shoot8BIT");
    addEffect<reload8BITSound>("reload8BIT");
    addEffect<triangExplosSound>("triangExplos");
    addEffect<reloadSound>("reload");
    addEffect<shootSound>("shoot");
    addEffect<shootMetallSound>("shootMetall");
    addEffect<headExplosSound>("headExplos");
    addEffect<branchSound>("branch");
    addEffect<carHitSound>("carHit");
    addEffect<bodyCarHitSound>("bodyCarHit");
    addEffect<sewerExplosSound>("sewerExplos");
    addEffect<dynBut1Sound>("dynBut1");
    addEffect<dynBut2Sound>("dynBut2");
    addEffect<dynCallButSound>("dynCallBut");
    addEffect<weapGrabSound>("weapGrab");
    addEffect<weapBuySound>("weapBuy");
    addEffect<weapOnSound>("weapOn");
    addEffect<buyErrorSound>("buyErr");
    addEffect<clickSound>("click1");
    addEffect<clickBetSound>("click2");
    addEffect<phoneClickSound>("phoneClick");
    addEffect<controlPanClickSound>("controlPanClick");
    addEffect<Zanos>("zanos");
    addEffect<HitSound>("raceCarHit");
    addEffect<EngineRev>("raceEngineRev");
    addEffect<carGasDopros>("carGas");
    addEffect<carGasReverseDopros>("carGasReverse");
    addEffect<carBodyExplosion>("carBodyExpl");
    addEffect<magnetCarContactS>("magnetCarContact");
    addEffect<magnetMoveS>("magnetMove");
    addEffect<sawCutFastS>("sawCutFast");
    addEffect<bodyHalfFallS>("bodyHalfFall");
    addEffect<birchBendS>("birchBend");
    addEffect<phoneDialRealeseS>("phoneDialRealese");
    addEffect<switchOffS>("switchOff");
    addEffect<phoneRingBackS>("phoneRingBack");
    addEffect<curtainsOpeningS>("curtainsOpening");
    addEffect<shootWindowS>("shootWindow");
    addEffect<phoneDialButtonOnS>("phoneDialButtonOn");
    addEffect<magnetBodyHitS>("magnetBodyHit");
    addEffect<splashWaterLargeS>("splashWater");
    addEffect<bodyFallMotoS>("bodyFallMoto");
    addEffect<motoLeavesS>("motoLeaves");
    addEffect<shotWoodPlankS>("shotWoodPlank");
    addEffect<rockFallS>("rockFall");
    addEffect<carTestarossaCrashS>("carTestarossaCrash");
    addEffect<carDeloreanCrashS>("carDeloreanCrash");
    addEffect<shotBillboardS>("shotBillboard");
    addEffect<billboardFallS>("billboardFall");
    addEffect<bodyHitTDS>("bodyHitTD");
    addEffect<ropeCutS>("ropeCut");
    cenX = stageWidth * 0.5;
    cenY = stageHeight * 0.5;
    stageRadius = stageWidth / 1.4;
}

sounds::Placement sounds::placementAt(double stageX, double stageY, double rangeFactor) {
    // v is shared and overwritten by each call. The pan below still needs its signed x, which the
    // distance alone no longer holds.
    v.set(stageX - cenX, stageY - cenY);
    double distance = v.len();
    // A stage 700 wide gives a range of 500. With vol 0.9 and factor 1, a source 250 from the
    // centre plays at 0.9 × 0.5 = 0.45; from 500 outwards the volume is 0.
    double volume = ageMath::trimToRange(vol * ageMath::RemapVal(distance, 0, stageRadius * rangeFactor, 1, 0), 0, 1);
    // Full pan is reached at half the range, 250 in that example, and rangeFactor has no part in
    // it: a wider hearing range leaves the left-right placement as it was.
    double pan = ageMath::trimToRange(ageMath::RemapVal(v.x, -stageRadius * 0.5, stageRadius * 0.5, -1, 1), -1, 1);
    return {volume, pan};
}

void sounds::PlaySnd(const std::string& name, double rangeFactor, const platform::Ref<platform::DisplayObject>& source) {
    // This comes before the lookup, so while effects are off or practically silent an unknown name
    // leaves no trace line either.
    if (!sndEnable || vol < 0.001) return;
    if (!source) {
        play(name, vol, 0);
        return;
    }
    // x and y are relative to the parent, so the parent converts them; without a parent they are
    // used as stage coordinates unchanged.
    platform::Point p = source->parent() ? source->parent()->localToGlobal(platform::Point(source->x(), source->y()))
                                         : platform::Point(source->x(), source->y());
    Placement placement = placementAt(p.x, p.y, rangeFactor);
    play(name, placement.volume, placement.pan);
}

void sounds::play(const std::string& name, double volume, double pan) {
    auto it = snd.find(name);
    if (it == snd.end()) {
        platform::trace("SOUNDS", "no effect named \"" + name + "\"");
        return;
    }
    // A new transform for each play keeps the volume and pan of overlapping effects apart.
    it->second->play(0, 0, platform::make<platform::SoundTransform>(volume, pan));
}

}  // namespace main
