/*
 * Sets up a race level and runs its start light. The constructor configures the track bodies,
 * prepareWorld chooses the art quality and switches gravity off, and addRaceView then builds the
 * view from that choice. stepLight needs the light that addRaceView finds, and destroy takes the
 * added art and the display away again.
 */
#include "levels/race_level.h"

#include "objects/placed_parameters.h"
#include "platform/core/system.h"
#include "platform/display/sprite.h"
#include "platform/display/symbol.h"
#include "platform/display/text_field.h"
#include "platform/services/capabilities.h"

namespace levels {

RaceLevel::RaceLevel(int firstTrackId) : firstTrackId_(firstTrackId) {
    // The loader sets the same; a race shown on its own (--scene) needs it too.
    scale = 30;
    configureTrack();
}

// Two parameter sets over instance ranges: loose obstacles, then static borders.
void RaceLevel::configureTrack() {
    // The ids must run without a gap: from a first id of 100, __id100_ to __id116_ are obstacles
    // and __id117_ to __id215_ are borders.
    for (int i = 0; i < kObstacles + kBorders; ++i) {
        const std::string name = "__id" + std::to_string(firstTrackId_ + i) + "_";
        if (i < kObstacles) {
            objects::configureBodyChild(*this, name,
                                        {{"angularDamping", 4.0}, {"friction", 0.5}, {"linearDamping", 4.0}, {"restitution", 0.2}});
        } else {
            objects::configureBodyChild(*this, name, {{"type", "Static"}});
        }
    }
}

// "iPhone OS 5.1 iPhone3,1" gives "iPhone3". A last word without a comma, as in "Windows 7", gives
// debuggerDevice.
std::string RaceLevel::deviceModel(const std::string& os) {
    const auto blank = os.rfind(' ');
    const std::string last = blank == std::string::npos ? os : os.substr(blank + 1);
    const auto comma = last.find(',');
    return comma == std::string::npos ? std::string(debuggerDevice) : last.substr(0, comma);
}

bool RaceLevel::isOldModel(const std::string& model) {
    return model == "iPhone1" || model == "iPhone2" || model == "iPod3" || model == "iPad1";
}

void RaceLevel::prepareWorld() {
    if (isOldModel(deviceModel(platform::Capabilities::os()))) IPHONE3GS_MODE = true;
    scrolling = true;
    gravityX = 0;
    gravityY = 0;
    // A touch on the track never drags a body.
    allowDragging = false;
    PlaceArray.clear();
}

void RaceLevel::addRaceView(const platform::Ref<platform::DisplayObject>& firstCar) {
    hudSpriteMC = child<platform::Sprite>("hudSprite");
    svetoforMC = hudSpriteMC->child<platform::MovieClip>("svetofor");
    posTxt = hudSpriteMC->child<platform::TextField>("pos");
    lapTxt = hudSpriteMC->child<platform::TextField>("lap");
    mapMC = platform::createSymbol(IPHONE3GS_MODE ? "mapRaceLowRes" : "mapRace");
    mapTreesMC = platform::createSymbol("mapTreesRaceLowRes");
    addChildAt(mapMC, 0);
    // The car's index is read after the track went in at 0 and moved it up by one; read earlier,
    // it would put the trees beneath the car.
    addChildAt(mapTreesMC, getChildIndex(firstCar) + 1);
    svetoforMC->gotoAndStop(1);
    // Moves the display out of this level, so its parts have to be looked up before this, and the
    // level must already have a parent.
    parent()->addChild(hudSpriteMC);
}

bool RaceLevel::stepLight() {
    // Once `light_check` is off the counter no longer runs. Until then calls 25, 50 and 75 show
    // frames 2, 3 and 4, and call 100 reaches 5 and releases the cars.
    if (!light_check || --light_counter != 0) return false;
    light_counter = 25;
    ++light_frame;
    if (light_frame > 4) {
        svetoforMC->gotoAndPlay(light_frame);
        light_check = false;
        light_allow = true;
        if (carSelectMC) carSelectMC->setVisible(false);
        return true;
    }
    svetoforMC->gotoAndStop(light_frame);
    return false;
}

void RaceLevel::destroy() {
    if (mapMC && mapMC->parentPointer() == this) removeChild(mapMC);
    mapMC = nullptr;
    if (mapTreesMC && mapTreesMC->parentPointer() == this) removeChild(mapTreesMC);
    mapTreesMC = nullptr;
    if (hudSpriteMC) {
        // The display hangs under another container by now, so it is removed through whichever
        // parent holds it.
        if (auto holder = hudSpriteMC->parent()) holder->removeChild(hudSpriteMC);
    }
    hudSpriteMC = nullptr;
    platform::System::gc();
    kit::World::destroy();
}

}  // namespace levels
