/*
 * Runs the race the player drives: touch areas set steering, gas and brake flags, and a frame
 * listener steps the start light and turns the car's movement into a skid sound. create() has a
 * fixed order, because addView() needs car1 and addButtonActions() needs the touch areas that
 * addView() finds. Between frames the carImg clip stores the pose the car had last time, and
 * parseInput() measures the drift against it before moving it on. destroy() stops the sound loop
 * that create() started.
 */
#include "levels/level22.h"

#include <cmath>
#include <numbers>

#include "content/requirement.h"
#include "game/utilities.h"
#include "levels/skid_sound.h"
#include "main/sound_classes.h"
#include "objects/race_markers.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "platform/input/multitouch.h"

namespace levels {

namespace {
const platform::RegisterClass<Level22> registerLevel("Level22");

std::vector<std::string> layoutNames(int firstId) {
    std::vector<std::string> names{"carPlayer", "car2", "car3", "car4", "carImg", "carSelectAnim", "hudSprite"};
    for (int n = 1; n <= 10; ++n) names.push_back("wp" + std::to_string(n));
    for (int n = 1; n <= 11; ++n) names.push_back("wpp" + std::to_string(n));
    for (int i = 0; i < RaceLevel::kObstacles + RaceLevel::kBorders; ++i) names.push_back("__id" + std::to_string(firstId + i) + "_");
    return names;
}

const content::RegisterRequirement layout({.symbol = "Level22", .instances = layoutNames(628), .labels = {},
                                           .minimumFrames = 1, .declaredBy = "Level22"});
const content::RegisterRequirement hud({.symbol = "raceHud22",
                                        .instances = {"svetofor", "pos", "lap", "buttonGroupOneMC", "buttonGroupTwoMC"},
                                        .labels = {}, .minimumFrames = 1, .declaredBy = "Level22"});
const content::RegisterRequirement leftGroup({.symbol = "raceButtonGroupOne",
                                              .instances = {"leftBut", "rightBut", "leftButImg", "rightButImg"},
                                              .labels = {}, .minimumFrames = 1, .declaredBy = "Level22"});
const content::RegisterRequirement rightGroup({.symbol = "raceButtonGroupTwo",
                                               .instances = {"breakBut", "gasBut", "breakButImg", "gasButImg"},
                                               .labels = {}, .minimumFrames = 1, .declaredBy = "Level22"});
const content::RegisterRequirement heroArt({.symbol = "carHeroJaguarTopImg", .instances = {"left", "right"}, .labels = {},
                                            .minimumFrames = 1, .declaredBy = "carPlayerTop"});
}  // namespace

// 628 is also the first __id number in the layout requirement above, so the two change together.
// The sound loop is made here, so it exists before create() starts it.
Level22::Level22() : RaceLevel(628), zanos(platform::make<FadingLoop>(platform::make<main::Zanos>())) {}

void Level22::create() {
    // Touch point mode reports each finger as its own touch, which lets the player hold the gas
    // and steer at the same time.
    platform::Multitouch::setInputMode(platform::MultitouchInputMode::TOUCH_POINT);
    prepareWorld();
    zanos->start();
    zanosSoundChannel = zanos->channel;  // null with every channel busy
    RaceLevel::create();
    car1 = child<objects::carPlayerTop>("carPlayer");
    car2 = child<objects::carJaguarTop>("car2");
    car3 = child<objects::carJaguarTop>("car3");
    car4 = child<objects::carJaguarTop>("car4");
    carImgMC = child<platform::Sprite>("carImg");
    // Hidden, yet still in use: parseInput() reads its position and rotation as the car's previous
    // pose. On the first frame that pose is the one from the layout.
    carImgMC->setVisible(false);
    carSelectMC = child<platform::MovieClip>("carSelectAnim");
    PlaceArray = {car1, car2, car3, car4};
    parseLevelArt();
    addView();
    addButtonActions();
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &Level22::parseInput), false, 10);
}

void Level22::parseLevelArt() {
    const platform::WeakRef<platform::DisplayObjectContainer> self(platform::Ref<Level22>(this));
    for (int i = 0; i < numChildren(); ++i) {
        if (auto player = platform::as<objects::carPlayerTop>(getChildAt(i))) {
            platform::trace("Make Car Player");
            player->levelParent = self;
        }
        if (auto car = platform::as<objects::carJaguarTop>(getChildAt(i))) {
            // carNum starts at 1 in this class and is raised before use, so the first computer car
            // in display order gets number 2.
            ++carNum;
            platform::trace("Make Car");
            car->levelParent = self;
            car->carNum = carNum;
        }
        if (platform::as<objects::wayPoint_place>(getChildAt(i))) getChildAt(i)->setVisible(false);
        if (platform::as<objects::wayPoint>(getChildAt(i))) getChildAt(i)->setVisible(false);
    }
}

void Level22::addView() {
    auto display = child<platform::Sprite>("hudSprite");
    buttonGroupOne = display->child<platform::Sprite>("buttonGroupOneMC");
    buttonGroupTwo = display->child<platform::Sprite>("buttonGroupTwoMC");
    buttonForBreak = buttonGroupTwo->child<platform::Sprite>("breakBut");
    buttonForGas = buttonGroupTwo->child<platform::Sprite>("gasBut");
    buttonForLeft = buttonGroupOne->child<platform::Sprite>("leftBut");
    buttonForRight = buttonGroupOne->child<platform::Sprite>("rightBut");
    // Transparent rather than invisible, because a display object with visible set to false
    // receives no touches. The separate Img clips are what the player sees.
    for (auto& area : {buttonForBreak, buttonForGas, buttonForLeft, buttonForRight}) area->setAlpha(0);
    buttonForBreakImg = buttonGroupTwo->child<platform::MovieClip>("breakButImg");
    buttonForGasImg = buttonGroupTwo->child<platform::MovieClip>("gasButImg");
    buttonForLeftImg = buttonGroupOne->child<platform::MovieClip>("leftButImg");
    buttonForRightImg = buttonGroupOne->child<platform::MovieClip>("rightButImg");
    const double scale = game::Utilities::_dpiFinal;
    for (auto& group : {buttonGroupOne, buttonGroupTwo}) {
        group->setScaleY(scale);
        group->setScaleX(scale);
    }
    // The groups move by the same offset in opposite directions: with an offset of 20 the first
    // goes 20 to the left and the second 20 to the right. Scaling a group leaves its own x alone,
    // so the offset is not multiplied by the scale.
    buttonGroupOne->setX(buttonGroupOne->x() - game::Utilities::_buttOffsetX);
    buttonGroupTwo->setX(buttonGroupTwo->x() + game::Utilities::_buttOffsetX);
    addRaceView(car1);
}

void Level22::addButtonActions() {
    using platform::TouchEvent;
    // Pairs a touch area with the handlers that raise and clear its flag, so a further button
    // needs one more row and not four more listener calls.
    struct Wiring {
        platform::Ref<platform::Sprite> area;
        void (Level22::*press)(TouchEvent&);
        void (Level22::*release)(TouchEvent&);
    };
    const Wiring wiring[] = {
        {buttonForGas, &Level22::handleGas, &Level22::unhandleGas},
        {buttonForBreak, &Level22::handleBreak, &Level22::unhandleBreak},
        {buttonForLeft, &Level22::handleLeft, &Level22::unhandleLeft},
        {buttonForRight, &Level22::handleRight, &Level22::unhandleRight},
    };
    for (const Wiring& w : wiring) {
        w.area->addEventListener(TouchEvent::TOUCH_BEGIN, platform::listener(this, w.press));
        // A finger that slides onto a button counts as a press, so the player can go from left to
        // right without lifting it. A repeated press does no harm, since the handler just sets the
        // flag to true again.
        w.area->addEventListener(TouchEvent::TOUCH_OVER, platform::listener(this, w.press));
        w.area->addEventListener(TouchEvent::TOUCH_END, platform::listener(this, w.release));
        // Sliding off has to release as well; otherwise the flag would stay set when the finger is
        // lifted outside the area.
        w.area->addEventListener(TouchEvent::TOUCH_OUT, platform::listener(this, w.release));
    }
}

void Level22::parseInput(platform::Event&) {
    stepLight();
    // Physics positions become stage positions at 30 stage units to one physics unit, so 4.5
    // becomes 135.
    const double carX = car1->OptPos.x * 30;
    const double carY = car1->OptPos.y * 30;
    // Has to run before the clip is moved below: once carImgMC has the new pose, the old one is
    // lost and the drift would come out of comparing the car with itself.
    const double frameDrift = skid::drift(carImgMC->x(), carImgMC->y(), carImgMC->rotation(), carX, carY);
    skid::play(*zanos, ZANOS_S, skid::skids(frameDrift, car1->speed()), car1->UP_CONTROL());
    // The angle is in radians and the clip turns in degrees, so half of pi becomes 90.
    carImgMC->setRotation(car1->OptAngle * 180 / std::numbers::pi);
    carImgMC->setX(carX);
    carImgMC->setY(carY);
}

void Level22::destroy() {
    zanos->stop();
    RaceLevel::destroy();
}

}  // namespace levels
