/*
 * Runs a shooting range on top of SniperLevel, which is set up by one record of settings.
 * addLevelView looks up the children and prepares the mode; the test range then draws wind and
 * distance into the record, from which hit points and texts are worked out. A shot is tested
 * against the targets in turn, and a hit leads to destroyTarget, at once for target 1 and after a
 * delay for the others. In the tutorial the speech panel's INTERROG_STAGE flags carry the
 * sequence, cleared step by step in destroyTarget and onFrame.
 */
#include "levels/level27.h"

#include <algorithm>

#include "content/requirement.h"
#include "events/game_event.h"
#include "game/game_logic.h"
#include "levels/shop_support.h"
#include "main/ach.h"
#include "main/music_env.h"
#include "main/sounds.h"
#include "objects/placed_parameters.h"
#include "objects/triang_sim_particle.h"
#include "platform/core/class_registry.h"
#include "platform/core/math.h"
#include "platform/display/symbol.h"
#include "platform/input/mouse_event.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

namespace {

using events::GameEvent;
using platform::Point;
using tween::TweenPlus;

const platform::RegisterClass<Level27> registerLevel27("Level27");

const content::RegisterRequirement level27Needs(
    {.symbol = "Level27",
     .instances = {"aimL27", "aimInfoAnimL27", "ammIc", "windIc", "killBut", "reloadBut", "triangSimBody1",
                   "triangSimBody2", "triangSimBody3", "tutTalkingMC", "sparkSimMC", "windTxt", "skipButton",
                   "arrowButForReloadMC", "__id27_"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "Level27"});

// The cast is unchecked. It holds because Level27's constructor is what passes this record to the
// base, so the level handed to the conditions is a Level27.
const Level27* range(const SniperLevel& level) { return static_cast<const Level27*>(&level); }

// Built as the base constructor's argument, before the Level27 members exist; the area conditions
// therefore take the level as a parameter and read its flags when called. Wind and distance start
// at the tutorial's values, and randomDistanceWind replaces them on the test range.
SniperRecord level27Record() {
    SniperRecord r;
    r.scope = "aimL27";
    r.windIcon = "windIc";
    r.shotSound = "shoot8BIT";
    r.reloadSound = "reload8BIT";
    r.distanceOff = Level27::kTutorialDistance;
    r.windOff = Level27::kTutorialWind;
    r.scopeFrame = 0;
    r.titleScopeFrame = 3;
    r.hasStartLevel = false;  // no title hold
    r.hud = {.worldCreated = false, .endOfView = false, .startLevel = false};
    r.readOutHolder = "aimInfoAnimL27";
    r.readOutDurability = 1;
    r.readOutHideDelay = 1;
    r.readOutMirrorByFirstArea = true;
    r.readOutFiguresWithPlacement = true;
    // Target 1 opens the read-out on the test range only and leaves the others to be tested;
    // then targets 2 and 3, one of them.
    r.aimAreas = {
        {.path = "triangSimBody1.triangSimArea",
         .enabled = [](const SniperLevel& level) { return !range(level)->tutorial() && range(level)->TRIANG_ACTIVE1; },
         .mirror = true,
         .placement = ReadOutPlacement::AtAreaWhileRewound,
         .durability = 1,
         .anchor = "triangSimBody1",
         .at = std::nullopt,
         .xOffset = Level27::kEdgeTargetsReadOutShift},
        {.path = "triangSimBody2.triangSimArea",
         .enabled = [](const SniperLevel& level) { return range(level)->TRIANG_ACTIVE2; },
         .mirror = true,
         .placement = ReadOutPlacement::AtAreaWhileRewound,
         .durability = 1,
         .anchor = "triangSimBody2",
         .at = std::nullopt},
        {.path = "triangSimBody3.triangSimArea",
         .enabled = [](const SniperLevel& level) { return range(level)->TRIANG_ACTIVE3; },
         .mirror = false,
         .placement = ReadOutPlacement::AtAreaWhileRewound,
         .durability = 1,
         .anchor = "triangSimBody3",
         .at = std::nullopt,
         .xOffset = -Level27::kEdgeTargetsReadOutShift},
    };
    r.movedLeftOn1136 = {"windTxt", "arrowButForReloadMC"};
    r.movedRightOn1136 = {"skipButton"};
    // Index 0 is target 1, the first entry of aimAreas and kArea1 in the header, so the areas
    // cannot be reordered without changing these too.
    r.sharedAreas = {0};
    r.areaDistances = {Level27::kTargetOneDistance};
    r.censorSprite = "";
    return r;
}

}  // namespace

Level27::Level27() : SniperLevel(level27Record()) {
    objects::configureBodyChild(*this, "__id27_", {{"type", "Static"}});
}

// The flags are reset before the base builds the level, because the record's area conditions read
// them. A level created again starts with target 1 alone active.
void Level27::create() {
    TRIANG_ACTIVE1 = true;
    TRIANG_ACTIVE2 = TRIANG_ACTIVE3 = false;
    SniperLevel::create();
}

void Level27::addLevelView() {
    sendCommand(*this, GameEvent::CLOSE_TITLE_SCREEN);
    skipButtonMC = find<platform::Sprite>("skipButton");
    hSpeechMC = find<panels::tutTalking>("tutTalkingMC");
    windNumber = find<platform::TextField>("windTxt");
    windNumber->setText("0");
    windNumber->setMaxChars(10);
    sparkSim = find<platform::MovieClip>("sparkSimMC");
    sparkSim->stop();
    sparkSim->setVisible(false);
    if (tutorial()) scope->gotoAndStop("stand1");
    arrowButForReload = find<platform::MovieClip>("arrowButForReloadMC");
    arrowButForReload->setVisible(false);
    triangleSimBody1 = find<platform::Sprite>("triangSimBody1");
    triangleSimBody2 = find<platform::Sprite>("triangSimBody2");
    triangleSimBody3 = find<platform::Sprite>("triangSimBody3");
    triangleSimBody1Area = triangleSimBody1->child<platform::Sprite>("triangSimArea");
    triangleSimBody2Area = triangleSimBody2->child<platform::Sprite>("triangSimArea");
    triangleSimBody3Area = triangleSimBody3->child<platform::Sprite>("triangSimArea");
    triangleSimBody2->setVisible(false);
    triangleSimBody3->setVisible(false);
    TRIANG_ACTIVE1 = true;
    skipButtonMC->addEventListener(platform::MouseEvent::CLICK, platform::listener(this, &Level27::handleCloseButton));
    // The tutorial stops here with targets 2 and 3 hidden and the wind text at "0", although the
    // record already holds a wind of 50; destroyTarget brings them out step by step.
    if (tutorial()) {
        TRIANG_ACTIVE2 = TRIANG_ACTIVE3 = false;
        return;
    }
    TRIANG_ACTIVE2 = TRIANG_ACTIVE3 = true;
    triangleSimBody2->setVisible(true);
    triangleSimBody3->setVisible(true);
    hSpeechMC->stop();
    hSpeechMC->setVisible(false);
    randomDistanceWind();
}

// Halves go upward, so -50 needs r below 0.005 and 50 needs r from 0.995: the two ends come up
// half as often as the values between them. r = 0.25 gives -25.
int Level27::drawnWind(double r) { return static_cast<int>(platform::math::round(r * 100 - 50)); }

// r = 0.5 gives 1300 * 0.5 + 200 = 850.
int Level27::drawnDistance(double r) { return static_cast<int>(platform::math::round(r * 1300 + 200)); }

std::string Level27::windText(int wind) { return wind > 0 ? "+" + std::to_string(wind) : std::to_string(wind); }

// The draws go into the record first, since the wind text, the read-out and the hit test take
// their figures from there.
void Level27::randomDistanceWind() {
    editableRecord().windOff = drawnWind(platform::math::random());
    editableRecord().distanceOff = drawnDistance(platform::math::random());
    updateWindTxt();
    writeDistance();
}

void Level27::writeDistance() { readOut->aimInfo()->dataEdit(static_cast<int>(record().distanceOff), 1); }

void Level27::updateWindTxt() {
    windNumber->setText(windText(static_cast<int>(record().windOff)));
}

// A shot counts at the cross-hair plus an offset, so the player has to aim off by the same amount
// the other way. The tutorial adds nothing for target 1, drop for target 2, drop and drift for
// target 3. On the test range drift applies to all three, while target 1 keeps its fixed distance
// of 100: with 800 drawn, it gets an eighth of the others' drop.
Point Level27::testedPoint(int target, const Point& p) const {
    const bool range = !tutorial();
    switch (target) {
    case 1:
        return range ? Point(p.x + drift(), p.y + kTargetOneDistance * record().distanceScale) : p;
    case 2:
        return Point(range ? p.x + drift() : p.x, p.y + drop());
    default:
        return Point(p.x + drift(), p.y + drop());
    }
}

// The first hit returns, so one shot breaks at most one target.
void Level27::onShot(const Point&) {
    if (tutorial()) arrowButForReload->setVisible(true);
    const Point p = aimPoint();
    // Target 1 has no flag: off the level after its burst, it takes no hit.
    Point t = testedPoint(1, p);
    if (triangleSimBody1Area->hitTestPoint(t.x, t.y, true)) {
        destroyTarget(1);
        return;
    }
    t = testedPoint(2, p);
    if (TRIANG_ACTIVE2 && triangleSimBody2Area->hitTestPoint(t.x, t.y, true)) {
        // Cleared at the hit and not at the break, so a second shot within the 1 s delay cannot
        // schedule the same break again.
        TRIANG_ACTIVE2 = false;
        TweenPlus::delayedCall(kKillDelay, tween::callback(this, &Level27::killOne));
        return;
    }
    t = testedPoint(3, p);
    if (TRIANG_ACTIVE3 && triangleSimBody3Area->hitTestPoint(t.x, t.y, true)) {
        TRIANG_ACTIVE3 = false;
        TweenPlus::delayedCall(kKillDelay, tween::callback(this, &Level27::killTwo));
    }
}

void Level27::killOne() { destroyTarget(2); }

void Level27::killTwo() { destroyTarget(3); }

void Level27::destroyTarget(int target) {
    const platform::Ref<platform::Sprite> body = target == 1 ? triangleSimBody1 : target == 2 ? triangleSimBody2
                                                                                               : triangleSimBody3;
    main::ach::incAchCnt("sim");
    main::sounds::PlaySnd("triangExplos", 1);
    // Target 1 leads to "tut2" and brings target 2, target 2 leads to "tut4" and brings target 3,
    // target 3 leads to "tut5"; "tut1" and "tut3" come from onFrame. The cleared flag keeps a step
    // from playing again.
    if (tutorial()) {
        if (target == 1 && hSpeechMC->INTERROG_STAGE_2) {
            hSpeechMC->gotoAndPlay("tut2");
            hSpeechMC->INTERROG_STAGE_2 = false;
            triangleSimBody2->setVisible(true);
            TRIANG_ACTIVE2 = true;
        } else if (target == 2 && hSpeechMC->INTERROG_STAGE_4) {
            updateWindTxt();
            hSpeechMC->gotoAndPlay("tut4");
            hSpeechMC->INTERROG_STAGE_4 = false;
            triangleSimBody3->setVisible(true);
            TRIANG_ACTIVE3 = true;
        } else if (target == 3 && hSpeechMC->INTERROG_STAGE_5) {
            hSpeechMC->gotoAndPlay("tut5");
            hSpeechMC->INTERROG_STAGE_5 = false;
        }
    }
    body->setVisible(false);
    sparkSim->setVisible(true);
    sparkSim->play();
    sparkSim->setX(body->x());
    sparkSim->setY(body->y());
    auto burst = platform::createSymbolAs<objects::triangSimParticle>(objects::triangSimParticle::kSymbol);
    burst->setX(body->x());
    burst->setY(body->y());
    burst->setScaleY(body->scaleX());
    burst->setScaleX(body->scaleX());
    const Point at(body->x(), body->y());
    // The burst is added and set off later, when the level may be gone, so the level is held
    // weakly. The point is copied now, since the body is taken off the level below.
    doOutsideTimeStep([self = platform::WeakRef<Level27>(this), burst, at] {
        auto level = self.lock();
        if (!level) return;
        // Under the scope, beneath the child that was directly below it.
        level->addChildAt(burst, std::max(0, level->getChildIndex(level->scope) - 1));
        burst->explode(at);
    });
    if (body->parent()) removeChild(body);
    // From the shot at target 3 to the hub it takes 1 s to the break, 3 s to the fade and 1.5 s of
    // fade, 5.5 s together.
    if (target == 3 && tutorial()) TweenPlus::delayedCall(kFadeDelay, tween::callback(this, &Level27::levelComplete));
}

void Level27::levelComplete() {
    // The mission display lies above the level, so the fade would leave its pause button over
    // the black, open to a restart or a second way out of a range that is already closing. The
    // hub hides it on arrival; here it goes as the fade starts.
    sendCommand(*this, GameEvent::HIDE_HUD);
    addChild(platform::createSymbol("introBlackScreenIn"));
    TweenPlus::delayedCall(kFinalDelay, tween::callback(this, &Level27::levelCompleteFinal));
}

// Reached from the fade and straight from the skip button. INTRO_1_FINISHED goes out ahead of
// START_LEVEL_28, whose addView looks at INTRO1_FINISHED once while it builds the view.
void Level27::levelCompleteFinal() {
    game::GameLogic::ON_TRAINING = false;
    sendCommand(*this, GameEvent::INTRO_1_FINISHED);
    sendCommand(*this, GameEvent::START_LEVEL_28);
}

void Level27::handleCloseButton(platform::Event&) {
    main::sounds::PlaySnd("click1", 1);
    if (tutorial()) {
        levelCompleteFinal();
        return;
    }
    main::musicEnv::fadeTo("weapon");
    main::musicEnv::vol = 0.7;
    sendCommand(*this, GameEvent::START_LEVEL_26);
}

// Two tutorial steps follow the aim and not a hit: the cross-hair on target 1, then an open
// read-out. The flag is cleared at once because the condition can stay true for many frames, and
// gotoAndPlay would restart the speech on each.
void Level27::onFrame() {
    if (!tutorial()) return;
    if (hSpeechMC->INTERROG_STAGE_1 && triangleSimBody1Area->hitTestPoint(scope->x(), scope->y(), true)) {
        hSpeechMC->gotoAndPlay("tut1");
        hSpeechMC->INTERROG_STAGE_1 = false;
    }
    if (readOut->VIS && hSpeechMC->INTERROG_STAGE_3) {
        hSpeechMC->gotoAndPlay("tut3");
        hSpeechMC->INTERROG_STAGE_3 = false;
    }
}

void Level27::onReload() { arrowButForReload->setVisible(false); }

}  // namespace levels
