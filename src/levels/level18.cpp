/*
 * Runs a driving mission in which a captive on a rope loses health until the rope gives way or the
 * interrogation is won. create() sets the flags, then addView() collects the placed clips, moves
 * the panels to the parent and builds the rope. Before the physics step parseInput() advances the
 * rope, the interrogation and the skid sound; after it showAfterStep() draws the rope again.
 * Damage enters through changeHealthBar(), which calls ropeBreak() once health is below zero.
 * ROPE_BREAK then shuts out further damage and a second outcome.
 */
#include "levels/level18.h"

#include <cmath>
#include <numbers>
#include <sstream>

#include "content/requirement.h"
#include "events/game_event.h"
#include "facts/level18.h"
#include "game/utilities.h"
#include "levels/dead_face.h"
#include "levels/placed_scene.h"
#include "levels/skid_sound.h"
#include "main/sound_classes.h"
#include "main/sounds.h"
#include "misc/util.h"
#include "platform/core/class_registry.h"
#include "platform/core/rectangle.h"
#include "platform/core/trace.h"
#include "platform/display/symbol.h"
#include "platform/input/mouse_event.h"
#include "platform/input/multitouch.h"
#include "platform/services/capabilities.h"

namespace levels {

namespace {

const platform::RegisterClass<Level18> registerLevel18("Level18");

// One radian is about 57.3 degrees. Angles from atan2 and from the car body are multiplied by this
// for sprites; a sprite's rotation is divided by it before cos and sin.
constexpr double kDegrees = 180 / std::numbers::pi;
// Turns the car's OptPos into level coordinates: 2 along x becomes 60 pixels.
constexpr double kPixelsPerMetre = 30;
constexpr int kRopeCut = 4;  // the constraint between particles 4 and 5

// Must stay above sceneNeeds: objects in one source file are initialised in the order they are
// defined, and sceneRequirement() reads this list during that start-up.
const std::vector<std::string> kViewChildren = {"carPlayerTD", "heroSpeechPanelMCL18", "healthBarTDMC",
                                                "buttonGroupOneMC", "buttonGroupTwoMC", "carImg", "censMC"};

content::Requirement sceneRequirement() {
    content::Requirement r = placedSceneRequirement("Level18", kViewChildren, Level18::placedClipNames());
    // Adds ropeText0 to ropeText9, the ten names addView() looks up and the rope code later uses
    // by index.
    for (int k = 0; k < 10; ++k) r.instances.push_back("ropeText" + std::to_string(k));
    return r;
}
const content::RegisterRequirement sceneNeeds(sceneRequirement());
const content::RegisterRequirement barNeeds(
    {.symbol = "level18HealthBar", .instances = {"bar"}, .labels = {}, .minimumFrames = 1, .declaredBy = "levels::Level18"});
const content::RegisterRequirement groupOneNeeds({.symbol = "raceButtonGroupOne",
                                                  .instances = {"leftBut", "rightBut", "leftButImg", "rightButImg"},
                                                  .labels = {},
                                                  .minimumFrames = 1,
                                                  .declaredBy = "levels::Level18"});
const content::RegisterRequirement groupTwoNeeds({.symbol = "raceButtonGroupTwo",
                                                  .instances = {"breakBut", "gasBut", "breakButImg", "gasButImg"},
                                                  .labels = {},
                                                  .minimumFrames = 1,
                                                  .declaredBy = "levels::Level18"});
const content::RegisterRequirement mapNeeds(
    {.symbol = "mapLvl18", .instances = {}, .labels = {}, .minimumFrames = 1, .declaredBy = "levels::Level18"});
const content::RegisterRequirement lowMapNeeds(
    {.symbol = "mapLvl18LowRes", .instances = {}, .labels = {}, .minimumFrames = 1, .declaredBy = "levels::Level18"});
const content::RegisterRequirement captiveFaceNeeds({.symbol = "manBodyTDBody",
                                                      .instances = deadFaceInstances(),
                                                      .labels = {},
                                                      .minimumFrames = 1,
                                                      .declaredBy = "levels::Level18"});
const content::RegisterRequirement housesNeeds(
    {.symbol = "mapHousesLvl18LowRes", .instances = {}, .labels = {}, .minimumFrames = 1, .declaredBy = "levels::Level18"});

// The drawn rope at creation: nine points on one height (the pins move them at once).
constexpr const auto& kRopeX = facts::level18::ropeX;
constexpr double kRopeY = facts::level18::ropeY;

}  // namespace

// The obstacle parameters are assigned here, so they are in place before create() runs the base
// world's creation. The placed clips must already be children of the level at this point.
Level18::Level18() {
    zanos = platform::make<FadingLoop>(platform::make<main::Zanos>());
    mission = platform::make<MissionLifeCycle>(*this, events::GameEvent::LEVEL_10_PASSED);
    applyPlacedParameters();
}

std::string Level18::deviceModel(const std::string& systemName) {
    std::istringstream words(systemName);
    std::string word, last;
    while (words >> word) last = word;
    const auto comma = last.find(',');
    if (comma == std::string::npos) return debuggerDevice;
    return last.substr(0, comma);
}

bool Level18::lowResolutionModel(const std::string& model) {
    // Compares whole model names, so the part after the comma must already be gone: "iPad1"
    // matches, "iPad1,1" would not. The fallback "iPhone3" is not in the list and gets the full
    // map.
    return model == "iPhone1" || model == "iPhone2" || model == "iPod3" || model == "iPad1";
}

void Level18::create() {
    // Has to be settled before addView(), which picks the map symbol by it.
    IPHONE3GS_MODE = lowResolutionModel(deviceModel(platform::Capabilities::os()));
    platform::Multitouch::setInputMode(platform::MultitouchInputMode::TOUCH_POINT);
    zanos->start();
    zanosSoundChannel = zanos->channel;  // null with every channel busy
    scrolling = true;
    gravityX = 0;
    gravityY = 0;
    INTERROG_STAGE_1 = INTERROG_STAGE_2 = ROPE_BREAK = false;
    BOOL_BUTT_GAS = BOOL_BUTT_BREAK = BOOL_BUTT_LEFT = BOOL_BUTT_RIGHT = false;
    // The gravity, scrolling and interrogation flags are set before the base creation, so whatever
    // it starts sees a world without gravity and a mission at its beginning.
    kit::World::create();
    // No body of this level is dragged by touch.
    stopListening(this, platform::MouseEvent::MOUSE_DOWN,
                  platform::listener(static_cast<kit::World*>(this), &kit::World::handleDragStart));
    addView();
    addButtonActions();
    // The frame's work is split in two: this handler comes before the physics step and
    // showAfterStep() after it. Both stay registered after the rope is cut, since the two halves
    // still have to be drawn.
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &Level18::parseInput), false, 10);
    listenWhileVisible(this, platform::Event::EXIT_FRAME, platform::listener(this, &Level18::showAfterStep));
}

// Order matters here: clips are looked up while they are still children of the level, the maps are
// layered around the car, the panels then leave for the parent, and buildRope() comes late because
// it needs car1, ropeTexts and the final layering.
void Level18::addView() {
    mapMC = platform::createSymbol(IPHONE3GS_MODE ? "mapLvl18LowRes" : "mapLvl18");
    mapHousesMC = platform::createSymbol("mapHousesLvl18LowRes");
    cens = getChildByName("censMC");
    cens->setVisible(false);
    buttonGroupOne = child<platform::DisplayObjectContainer>("buttonGroupOneMC");
    buttonGroupTwo = child<platform::DisplayObjectContainer>("buttonGroupTwoMC");
    buttonForBreak = buttonGroupTwo->getChildByName("breakBut");
    buttonForGas = buttonGroupTwo->getChildByName("gasBut");
    buttonForLeft = buttonGroupOne->getChildByName("leftBut");
    buttonForRight = buttonGroupOne->getChildByName("rightBut");
    // The touch areas are made transparent rather than invisible, because an invisible object
    // takes no touches in the Flash display model. The player sees the separate Img clips.
    for (const auto& area : {buttonForBreak, buttonForGas, buttonForLeft, buttonForRight}) area->setAlpha(0);
    buttonForBreakImg = buttonGroupTwo->child<platform::MovieClip>("breakButImg");
    buttonForGasImg = buttonGroupTwo->child<platform::MovieClip>("gasButImg");
    buttonForLeftImg = buttonGroupOne->child<platform::MovieClip>("leftButImg");
    buttonForRightImg = buttonGroupOne->child<platform::MovieClip>("rightButImg");
    for (const auto& group : {buttonGroupOne, buttonGroupTwo}) {
        group->setScaleY(game::Utilities::_dpiFinal);
        group->setScaleX(game::Utilities::_dpiFinal);
    }
    // The groups are pushed apart by the same amount, the left one to the left and the right one
    // to the right.
    buttonGroupOne->setX(buttonGroupOne->x() - game::Utilities::_buttOffsetX);
    buttonGroupTwo->setX(buttonGroupTwo->x() + game::Utilities::_buttOffsetX);
    hSpeechMC = child<panels::heroSpeechPanelLev18>("heroSpeechPanelMCL18");
    hBar = child<platform::DisplayObjectContainer>("healthBarTDMC");
    hBarB = hBar->getChildByName("bar");
    car1 = child<objects::carPlayerTopDopros>("carPlayerTD");
    // The car clip's placed position. levelPosition() adds it to the coordinates of the clip's
    // members, so it must be taken once the clip is found and hold while the clip itself stays
    // put.
    carCoordOffsetX = car1->x();
    carCoordOffsetY = car1->y();
    carImgMC = getChildByName("carImg");
    // Never shown by this code: the clip's position and rotation serve as the memory of where the
    // car was in the previous frame, which skid() compares with the present position.
    carImgMC->setVisible(false);
    addChildAt(mapMC, 0);
    // The car's index is read after the map went in at 0, which shifted it by one. The houses land
    // directly above the car and so cover it when it passes beneath them.
    addChildAt(mapHousesMC, getChildIndex(car1) + 1);
    platform::DisplayObjectContainer* shell = parentPointer();
    // Adding the panels to the parent takes them out of the level, so they no longer share its
    // transform and are not found among its children. destroy() must therefore remove them one by
    // one.
    for (const auto& hud : std::vector<platform::Ref<platform::DisplayObject>>{hSpeechMC, hBar, buttonGroupOne, buttonGroupTwo})
        shell->addChild(hud);
    ropeTexts.clear();
    for (int k = 0; k < 10; ++k) ropeTexts.push_back(child<platform::Sprite>("ropeText" + std::to_string(k)));
    for (const auto& clip : std::vector<platform::Ref<platform::DisplayObject>>{carImgMC}) {
        clip->setCacheAsBitmap(true);
        clip->setCacheAsBitmapMatrix(platform::Matrix());
    }
    for (const auto& segment : ropeTexts) {
        segment->setCacheAsBitmap(true);
        segment->setCacheAsBitmapMatrix(platform::Matrix());
    }
    // The pieces are fixed pictures: the end pieces' unturned widths are measured once.
    firstPieceWidth_ = ropeTexts.front()->getBounds(ropeTexts.front().get()).width;
    lastPieceWidth_ = ropeTexts.back()->getBounds(ropeTexts.back().get()).width;
    buildRope();
    mission->showHud();
}

// Builds a chain of nine points and eight links. Link k carries ropeText k+1, so the links use
// pieces 1 to 8; pieces 0 and 9 belong to no link and are placed by layEndPieces(). An earlier
// chain is cleared first, so its contents do not linger beside the new one.
void Level18::buildRope() {
    if (w) w->clearEverything();
    w = platform::make<Flave::FlaveWorld>();
    // Edge coordinates: the right and bottom edges, as the verlet world takes them.
    w->clipBounds = platform::Rectangle(-819.8, -540.7, 1739, 1406.9);
    w->consIterations = 2;
    w->iterations = 1;
    // No pull in any direction, as the scene is seen from above: the points move by their links
    // and the pinned ends.
    w->grav = Flave::Vector2(0, 0);
    // With the car at index 5 the rope goes in at 4 and the clip that was there moves to 5,
    // between rope and car. The map already lies below the car, so the index cannot be negative.
    addChildAt(w, getChildIndex(car1) - 1);
    for (std::size_t k = 0; k < std::size(kRopeX); ++k)
        w->addParticle(kRopeX[k], kRopeY, false, k == 0 || k + 1 == std::size(kRopeX) ? 5 : 3, 30);
    // Writing k + 1 < size rather than k < size - 1 keeps an empty list from wrapping the unsigned
    // count round to a huge number.
    for (std::size_t k = 0; k + 1 < w->parts.size(); ++k) w->addConstraint(w->parts[k], w->parts[k + 1]);
    for (std::size_t k = 0; k < w->cons.size(); ++k) {
        // The link that cutRope() removes, number 4, carries ropeText5.
        w->cons[k]->setSprite(ropeTexts[k + 1], true, true);
        w->cons[k]->holdSpriteWidth();  // a fixed picture
    }
}

// Wires four touch areas from one table of member pointers. A finger that slides onto an area
// counts as a press and one that slides off as a release, so a thumb can move from left to right
// without being lifted.
void Level18::addButtonActions() {
    using platform::TouchEvent;
    struct Control {
        platform::Ref<platform::DisplayObject> area;
        void (Level18::*press)(TouchEvent&);
        void (Level18::*release)(TouchEvent&);
    };
    const Control controls[] = {{buttonForGas, &Level18::handleGas, &Level18::unhandleGas},
                                {buttonForBreak, &Level18::handleBreak, &Level18::unhandleBreak},
                                {buttonForLeft, &Level18::handleLeft, &Level18::unhandleLeft},
                                {buttonForRight, &Level18::handleRight, &Level18::unhandleRight}};
    for (const Control& control : controls) {
        control.area->addEventListener(TouchEvent::TOUCH_BEGIN, platform::listener(this, control.press));
        control.area->addEventListener(TouchEvent::TOUCH_OVER, platform::listener(this, control.press));
        control.area->addEventListener(TouchEvent::TOUCH_END, platform::listener(this, control.release));
        control.area->addEventListener(TouchEvent::TOUCH_OUT, platform::listener(this, control.release));
    }
}

// The handlers record whether a control is held, not a single push. TOUCH_BEGIN and TOUCH_OVER may
// both arrive for one finger, and setting the flag twice changes nothing.
void Level18::handleGas(platform::TouchEvent&) { BOOL_BUTT_GAS = true; }
void Level18::unhandleGas(platform::TouchEvent&) { BOOL_BUTT_GAS = false; }
void Level18::handleBreak(platform::TouchEvent&) { BOOL_BUTT_BREAK = true; }
void Level18::unhandleBreak(platform::TouchEvent&) { BOOL_BUTT_BREAK = false; }
void Level18::handleLeft(platform::TouchEvent&) { BOOL_BUTT_LEFT = true; }
void Level18::unhandleLeft(platform::TouchEvent&) { BOOL_BUTT_LEFT = false; }
void Level18::handleRight(platform::TouchEvent&) { BOOL_BUTT_RIGHT = true; }
void Level18::unhandleRight(platform::TouchEvent&) { BOOL_BUTT_RIGHT = false; }

// --- every frame ---

platform::Point Level18::levelPosition(const platform::DisplayObject& member) const {
    // A member's x and y are relative to the car clip, so adding the clip's placed position gives
    // level coordinates. This holds as long as the clip is neither turned nor scaled.
    return platform::Point(member.x() + carCoordOffsetX, member.y() + carCoordOffsetY);
}

void Level18::parseInput(platform::Event&) {
    // The cover follows the captive's arm and is moved only while shown; ropeBreak() can make it
    // visible.
    if (cens->visible()) {
        const platform::Point arm = levelPosition(*car1->armTopMan);
        cens->setX(arm.x);
        cens->setY(arm.y);
    }
    if (w) {
        w->Step();
        w->Draw();
    }
    // Comes after Draw(), because the end pieces are aimed at pieces 1 and 8 where the chain has
    // just laid them.
    layEndPieces();
    pinRope();
    stages();
    // Must come before the three lines below: they overwrite the previous frame's position, and
    // the drift would then be measured as zero.
    skid();
    carImgMC->setRotation(car1->OptAngle * kDegrees);
    carImgMC->setX(car1->OptPos.x * kPixelsPerMetre);
    carImgMC->setY(car1->OptPos.y * kPixelsPerMetre);
}

// This frame's handler runs before the physics step, so what it draws trails the car and the
// captive by the step and the rope's ends by one more. After the step the rope is drawn again
// from the joints where they now stand, so the rope shown ties the arm and the car shown.
void Level18::showAfterStep(platform::Event&) {
    if (!w) return;
    // Pin, draw, then lay the end pieces: drawing uses the pinned ends, and the end pieces use the
    // positions just drawn.
    pinRope();
    w->Draw();
    layEndPieces();
}

void Level18::layEndPieces() {
    // The piece's unturned width becomes the length to the point, then it turns to it.
    auto lay = [](platform::DisplayObject& piece, double drawnWidth, double toX, double toY) {
        const double dx = toX - piece.x(), dy = toY - piece.y();
        const double length = std::hypot(dx, dy);
        // A piece 20 wide that must span 30 is scaled to 1.5. With an unmeasured width or a length
        // that is not finite, the previous scale is kept instead of dividing by zero or storing a
        // bad number.
        if (std::isfinite(length) && drawnWidth > 0) piece.setScaleX(length / drawnWidth);
        piece.setRotation(std::atan2(dy, dx) * kDegrees);
    };
    auto& first = *ropeTexts[0];
    const platform::Point armJoint = levelPosition(*car1->jointArmRope);
    first.setX(armJoint.x);
    first.setY(armJoint.y);
    // The first piece runs from the arm's joint to the start of piece 1, closing the gap between
    // the captive and the chain.
    lay(first, firstPieceWidth_, ropeTexts[1]->x(), ropeTexts[1]->y());

    auto& last = *ropeTexts[9];
    const platform::Point carBody = levelPosition(*car1->bodyC);
    last.setX(carBody.x);
    last.setY(carBody.y);
    const auto& eighth = *ropeTexts[8];
    const double theta = eighth.rotation() / kDegrees;
    // Its width and height in the level, from one pass over its drawing.
    platform::BoundsBuilder bounds;
    eighth.accumulateBounds(bounds, eighth.transformMatrix(), true);
    const platform::Rectangle extent = bounds.rectangle();
    // Aims the last piece at the far end of piece 8, estimated from its extent in the level: at
    // rotation 0 that is its x plus its width, at 90 degrees its y plus its height.
    lay(last, lastPieceWidth_, eighth.x() + extent.width * std::cos(theta), eighth.y() + extent.height * std::sin(theta));
}

void Level18::pinRope() {
    // Guards the fixed index 8 below, which is the last of the nine points.
    if (!w || w->parts.size() < std::size(kRopeX)) return;
    const platform::Point arm = levelPosition(*car1->jointArmRope);
    const platform::Point onCar = levelPosition(*car1->jointArmRopeOnCar);
    // Written straight into the points, overriding where the chain's own step put them. After the
    // cut, points 0 to 4 still hang from the arm and 5 to 8 from the car, because both ends go on
    // being pinned.
    w->parts[0]->X = arm.x;
    w->parts[0]->Y = arm.y;
    w->parts[8]->X = onCar.x;
    w->parts[8]->Y = onCar.y;
}

// Two sets of flags share names. The level's stages latch once health is at or below 80 and 45;
// the panel's stages are spent when their question is shown, so each plays once. The panel must
// also have reached the matching step: a blow from 85 to 40 latches both stages in one frame, yet
// "quest4_Intro" waits for step 2.
void Level18::stages() {
    if (healthVar <= kStage1Health) INTERROG_STAGE_1 = true;
    if (healthVar <= kStage2Health) INTERROG_STAGE_2 = true;
    auto& panel = *hSpeechMC;
    if (INTERROG_STAGE_1 && panel.INTERROG_STEP_1 && panel.INTERROG_STAGE_1) {
        panel.gotoAndStop("quest3");
        panel.INTERROG_STAGE_1 = false;
    }
    if (panel.INTERROG_STEP_2 && INTERROG_STAGE_2 && panel.INTERROG_STAGE_2) {
        panel.gotoAndPlay("quest4_Intro");
        panel.INTERROG_STAGE_2 = false;
    }
}

void Level18::skid() {
    // Compares the stored picture position with the body's present position in pixels; the
    // difference is this frame's movement.
    const double frameDrift = skid::drift(carImgMC->x(), carImgMC->y(), carImgMC->rotation(),
                                          kPixelsPerMetre * car1->OptPos.x, kPixelsPerMetre * car1->OptPos.y);
    skid::play(*zanos, ZANOS_S, skid::skids(frameDrift, car1->speed()), car1->UP_CONTROL());
}

// --- the captive and the rope ---

void Level18::changeHealthBar(double damage) {
    // Once the rope has gone the outcome is decided, and late blows change neither health nor bar.
    if (ROPE_BREAK) return;
    healthVar -= damage;
    // Death needs a value below zero. At exactly 0 the bar is empty but the rope holds until the
    // next blow.
    if (healthVar < 0) {
        hBarB->setScaleX(0);
        ropeBreak(true);
        return;
    }
    // Fractions are dropped before scaling, so a health of 45.9 shows the bar at 0.45.
    hBarB->setScaleX(std::trunc(healthVar) / 100);
}

// Decides the mission, once. Reaching the interrogation's fourth step wins even if the captive
// died of this very blow; otherwise the mission fails, and `dead` merely selects the comment that
// is played.
void Level18::ropeBreak(bool dead) {
    if (ROPE_BREAK) return;
    main::sounds::PlaySnd("ropeCut", 1, nullptr);
    ROPE_BREAK = true;
    // The deferred call owns a counted reference, so the level cannot be freed before the cut
    // runs. The call is deferred because a physics joint must not be destroyed in the middle of a
    // time step.
    platform::Ref<Level18> self(this);
    doOutsideTimeStep([self] { self->cutRope(); });
    // Read before the panel is sent to another frame, so the outcome rests on the step reached
    // when the rope broke.
    const bool complete = hSpeechMC->INTERROG_STEP_4;
    if (dead && car1 && car1->bodyTopMan) levels::showDeadFace(*car1->bodyTopMan);
    if (complete || dead) {
        if (game::Utilities::_CENSOR) cens->setVisible(true);
    }
    if (complete) {
        hSpeechMC->gotoAndPlay("comment_end");
        mission->scheduleComplete(kOutcomeDelay);
    } else {
        hSpeechMC->gotoAndPlay(dead ? "comment_fail_dead" : "comment_fail");
        mission->scheduleFailure(kOutcomeDelay);
        // The camera leaves the car for the captive it has lost, gliding over, so he stays in
        // view where he lies while the failure comes, rather than being left behind out of it.
        if (car1 && car1->bodyTopMan) {
            focus = car1->bodyTopMan;
            startFocusTween(kLostFocusFrames);
        }
    }
}

void Level18::cutRope() {
    // Index 4 needs at least five links. Removing it leaves the points in place, so the chain
    // falls into two parts.
    if (w && w->cons.size() > kRopeCut) w->removeConstraint(w->cons[kRopeCut]);
    // Through the clip: the toolkit destroys the joint after any step under way and clears the
    // clip's reference, and the clip keeps following the car body.
    if (car1 && car1->jointArmRopeOnCar) car1->jointArmRopeOnCar->destroyJoint();
}

void Level18::levelCompleteScreen() { mission->levelCompleteScreen(); }
void Level18::gameOverScreen() { mission->gameOverScreen(); }

// The rope, maps, sound and panels are released before the base class takes the world down. The
// panels live in the parent, so they would stay on screen if they were not removed here.
void Level18::destroy() {
    if (w) w->clearEverything();
    misc::Util::remove(mapMC.get());
    misc::Util::remove(mapHousesMC.get());
    mapMC = mapHousesMC = nullptr;
    zanos->stop();
    for (const auto& hud : std::vector<platform::Ref<platform::DisplayObject>>{hSpeechMC, hBar, buttonGroupOne, buttonGroupTwo})
        misc::Util::remove(hud.get());
    hSpeechMC = nullptr;
    hBar = buttonGroupOne = buttonGroupTwo = nullptr;
    // The runtime's collection request: nothing to do here, references count.
    kit::World::destroy();
}

}  // namespace levels
