/*
 * Simulates a pickup roped to a captive, where the pull on his waist joint moves a dialogue
 * forward or tears him apart. The pedal handlers set UP and DOWN, and parseInput() turns them into
 * wheel spin each frame, after it has moved the drawn ropes, applied the dialogue rules and
 * measured the pull. showAfterStep() and the two step listeners then correct the drawing without
 * touching the bodies. A tear, a wheel on the torso or a wheel on the head leads to ending(),
 * which chooses the mission's outcome; MAN_DIE keeps it from being chosen twice.
 */
#include "levels/level7.h"

#include <algorithm>
#include <optional>

#include "content/requirement.h"
#include "events/game_event.h"
#include "facts/level7.h"
#include "game/utilities.h"
#include "kit/physics_events.h"
#include "levels/dead_face.h"
#include "levels/placed_scene.h"
#include "main/sound_classes.h"
#include "main/sounds.h"
#include "objects/gut_bursts.h"
#include "objects/head_burst.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "platform/display/symbol.h"
#include "platform/input/mouse_event.h"
#include "platform/input/multitouch.h"
#include "platform/services/capabilities.h"
#include "shapes/primitives.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

namespace {

const platform::RegisterClass<Level7> registerLevel7("Level7");

const std::vector<std::string> kViewChildren = {
    "censMC", "censMC2", "blood1L1MC", "blood2L1MC", "blood3L1MC", "blood1GroundL1MC", "blood2GroundL1MC",
    "spineHealthBarMC", "spineHealthBarImgMC", "heroSpeechPanelMCL7", "buttonGroupTwoMC", "carBody", "carWheel1",
    "carWheel2", "bodyB", "bodyT", "headLev7", "footB1", "footB2L7", "jHead", "jMouseAnim1", "jropeCarBase", "jropeCar",
    "jRopeMan", "jrope", "jBody", "jBody1", "jBody2", "jBodyBot1", "jBodyBot2", "jFootPos1", "jFootPos2",
    "bPartSpriteMC", "bBPartSpriteMC", "fPartSpriteMC", "ropeText1", "ropeText2", "ropeText3", "ropeText4",
    "ropeText5", "ropeText6", "ropeText7", "ropeTextBody"};

// The captive's clips: his bodies and the pieces stretched between them.
const char* const kCaptiveClips[] = {"headLev7", "bodyT",   "bodyB",   "armB1",         "armT1",          "armB2L7",
                                     "armT2L7",  "footB1",  "footT1",  "foot1",         "footB2L7",       "footT2L7",
                                     "foot2",    "bPartSpriteMC", "bBPartSpriteMC", "fPartSpriteMC"};

const content::RegisterRequirement sceneNeeds(placedSceneRequirement("Level7", kViewChildren, Level7::placedClipNames()));
// Names inside a nested symbol are declared for that symbol: the pedals are reached through
// buttonGroupTwo, the meter's indicator through hBar and the hole through the head.
const content::RegisterRequirement pedalNeeds({.symbol = "level7Pedals",
                                               .instances = {"breakBut", "gasBut", "breakButImg", "gasButImg"},
                                               .labels = {},
                                               .minimumFrames = 1,
                                               .declaredBy = "levels::Level7"});
const content::RegisterRequirement meterNeeds({.symbol = "level7TensionMeter",
                                               .instances = {"spineHBarIndicatorMC"},
                                               .labels = {},
                                               .minimumFrames = 1,
                                               .declaredBy = "levels::Level7"});
const content::RegisterRequirement headNeeds(
    {.symbol = "circleHead", .instances = {"holeHB"}, .labels = {}, .minimumFrames = 1, .declaredBy = "levels::Level7"});
const content::RegisterRequirement faceNeeds({.symbol = "level7Body_headLev7",
                                              .instances = deadFaceInstances(),
                                              .labels = {},
                                              .minimumFrames = 1,
                                              .declaredBy = "levels::Level7"});

// A contact counts as a wheel's when the other fixture's user data is a circleDyn. Nothing ties it
// to the two car wheels, so another body given that shape would count as well.
bool isWheelCircle(kit::ContactEvent& event) {
    kit::FixtureRecord* other = event.otherRecord();
    return other && platform::as<shapes::circleDyn>(other->m_userData.lock());
}

// The wheels' spin is written as an angular impulse that wakes nothing; a sleeping wheel is
// woken only to take a spin other than its zero.
void writeSpin(kit::PhysicsWorld& physics, b2Body* wheel, double omega) {
    // driveWheels() tests the driven wheel but not the follower, so a missing body has to be
    // accepted here.
    if (!wheel) return;
    if (!wheel->IsAwake()) {
        // Box2D zeroes the velocity of a body it puts to sleep. A car at rest with no pedal
        // pressed therefore reads 0, and this call, made each frame, lets it sleep on.
        if (omega == 0) return;
        wheel->SetAwake(true);
    }
    physics.setAngularVelocityQuietly(wheel, static_cast<float>(omega));
}

}  // namespace

Level7::Level7() {
    driveLoop = platform::make<FadingLoop>(platform::make<main::carLoop>());
    ropeLoop = platform::make<FadingLoop>(platform::make<main::ropeStretchLoop>());
    mission = platform::make<MissionLifeCycle>(*this, events::GameEvent::LEVEL_14_PASSED);
    // A light ragdoll between a post and a heavy pickup: with the toolkit's 10 iterations the
    // joints give like rubber and the waist never feels the pull.
    velocityIterations = kVelocityIterations;
    scale = 30;  // what the loader gives every level; a level shown alone (--scene) gets it too
    applyPlacedParameters();
}

void Level7::create() {
    const int wide = platform::Capabilities::screenResolutionX();
    // Decided by the width alone, 768 or 1536; IPHONE5_MODE looks only at the height.
    IPAD_MODE = wide == 768 || wide == 1536;
    IPHONE5_MODE = platform::Capabilities::screenResolutionY() == 1136;
    platform::Multitouch::setInputMode(platform::MultitouchInputMode::TOUCH_POINT);
    // The progress of tear, death and dialogue is cleared before the world is created and the
    // frame listeners are added.
    CHANGE_ROPE = DELETE_ROPE = MAN_DIE = HEAD_EXPLOS = GET_INFORMATION = false;
    READY_RESPOND = READY_RESPOND_TRIG = READY_RESPOND2 = READY_RESPOND_TRIG2 = READY_RESPOND3 = READY_RESPOND_TRIG3 = false;
    // The base call comes first because stopListening() below can only take off a listener that
    // has already been added.
    kit::World::create();
    // No body of this level is pulled by touch.
    stopListening(this, platform::MouseEvent::MOUSE_DOWN,
                  platform::listener(static_cast<kit::World*>(this), &kit::World::handleDragStart));
    addView();
    addButtonActions();
    // Listeners with a higher priority run first. At 10 this one comes before those at the default
    // 0, so spin and tears are in place before the physics step; the -20 further down puts the
    // drawing corrections after the clips' -10.
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &Level7::parseInput), false, 10);
    listenWhileVisible(this, platform::Event::EXIT_FRAME, platform::listener(this, &Level7::showAfterStep));
    // After the clips followed their bodies (-10).
    listenWhileVisible(this, kit::StepEvent::STEP, platform::listener(this, &Level7::drawHeadOnNeck), false, -20);
    listenWhileVisible(this, kit::StepEvent::STEP, platform::listener(this, &Level7::drawFarLegLifted), false, -20);
}

// Binds the scene's children and sets their first state. The order at the end matters:
// buildRopes() needs the rope joints and ropeTextures bound, and it takes its depth from the hull
// after the wheels have been moved.
void Level7::addView() {
    cens = getChildByName("censMC");
    cens2 = getChildByName("censMC2");
    cens->setVisible(false);
    cens2->setVisible(false);
    // Both loops are started here; pedals and tension later only fade them, except that the tear
    // stops the rope's channel.
    driveLoop->start();
    ropeLoop->start();
    blood1Lev1MC = child<platform::MovieClip>("blood1L1MC");
    blood2Lev1MC = child<platform::MovieClip>("blood2L1MC");
    blood3Lev1MC = child<platform::MovieClip>("blood3L1MC");
    blood1GroundLev1MC = child<platform::MovieClip>("blood1GroundL1MC");
    blood2GroundLev1MC = child<platform::MovieClip>("blood2GroundL1MC");
    for (const auto& blood : {blood1Lev1MC, blood2Lev1MC, blood3Lev1MC, blood1GroundLev1MC, blood2GroundLev1MC}) {
        blood->stop();
        blood->setVisible(false);
    }
    hBar = getChildByName("spineHealthBarMC");
    hBarIndicator = platform::as<platform::DisplayObjectContainer>(hBar)->getChildByName("spineHBarIndicatorMC");
    hBarImg = getChildByName("spineHealthBarImgMC");
    hSpeechMC = child<panels::heroSpeechPanelLev7>("heroSpeechPanelMCL7");
    buttonGroupTwo = child<platform::Sprite>("buttonGroupTwoMC");
    buttonForBreak = buttonGroupTwo->child<platform::Sprite>("breakBut");
    buttonForGas = buttonGroupTwo->child<platform::Sprite>("gasBut");
    // Alpha 0 hides the touch areas but keeps them open to touches, which an invisible object
    // would not get. The separate Img clips show the pedals.
    buttonForBreak->setAlpha(0);
    buttonForGas->setAlpha(0);
    buttonForBreakImg = buttonGroupTwo->child<platform::MovieClip>("breakButImg");
    buttonForGasImg = buttonGroupTwo->child<platform::MovieClip>("gasButImg");
    buttonGroupTwo->setScaleY(game::Utilities::_dpiFinal);
    buttonGroupTwo->setScaleX(game::Utilities::_dpiFinal);
    buttonGroupTwo->setX(buttonGroupTwo->x() + game::Utilities::_buttOffsetX);
    carBodyMC = child<kit::BodyShape>("carBody");
    carWheel1MC = child<kit::BodyShape>("carWheel1");
    carWheel2MC = child<kit::BodyShape>("carWheel2");
    for (const auto& car : {carBodyMC, carWheel1MC, carWheel2MC}) shapes::cacheAsBitmapAtOwnScale(*car);
    bodyBottom = child<kit::BodyShape>("bodyB");
    // Both halves of the torso share a handler, as a wheel on either has the same result; the head
    // has its own because it bursts.
    listenWhileVisible(bodyBottom.get(), kit::ContactEvent::BEGIN_CONTACT, platform::listener(this, &Level7::handleContactBodyB));
    bodyTop = child<kit::BodyShape>("bodyT");
    listenWhileVisible(bodyTop.get(), kit::ContactEvent::BEGIN_CONTACT, platform::listener(this, &Level7::handleContactBodyB));
    head = child<kit::BodyShape>("headLev7");
    holeHMC = head->getChildByName("holeHB");
    holeHMC->setVisible(false);
    listenWhileVisible(head.get(), kit::ContactEvent::BEGIN_CONTACT, platform::listener(this, &Level7::handleContactHead));
    footBottom1 = child<kit::BodyShape>("footB1");
    footBottom2 = child<kit::BodyShape>("footB2L7");
    farLeg = {footBottom2, child<kit::BodyShape>("footT2L7"), child<kit::BodyShape>("foot2")};
    jointHead = child<kit::Joint>("jHead");
    jointMouseAnim1 = child<kit::Joint>("jMouseAnim1");
    jointRopeCarBase = child<kit::Joint>("jropeCarBase");
    jointRopeCar = child<kit::Joint>("jropeCar");
    jointRopeMan = child<kit::Joint>("jRopeMan");
    jointRopeManBase = child<kit::Joint>("jrope");
    jointBody = child<kit::Joint>("jBody");
    jointBody1 = child<kit::Joint>("jBody1");
    jointBody2 = child<kit::Joint>("jBody2");
    jointBodyBot1 = child<kit::Joint>("jBodyBot1");
    jointBodyBot2 = child<kit::Joint>("jBodyBot2");
    jointFoot1 = child<kit::Joint>("jFootPos1");
    jointFoot2 = child<kit::Joint>("jFootPos2");
    bodyPartSpriteMC = getChildByName("bPartSpriteMC");
    bodyBottomPartSpriteMC = getChildByName("bBPartSpriteMC");
    footPartSpriteMC = getChildByName("fPartSpriteMC");
    drawWheelsInFront();
    // Emptied first so that the index matches the link in buildRopes(): the first link gets
    // ropeText1 and the seventh ropeText7.
    ropeTextures.clear();
    for (int n = 1; n <= 7; ++n) ropeTextures.push_back(child<platform::Sprite>("ropeText" + std::to_string(n)));
    ropeTextBodyMC = getChildByName("ropeTextBody");
    buildRopes();
    mission->showHud();
}

// Backed onto the captive, the pickup rests a wheel on his chest: the wheels are drawn in front
// of his clips (the hull stays behind him). Only the drawing order changes: the bodies were made
// in the scene's order, which the pulls that tear him depend on.
void Level7::drawWheelsInFront() {
    // Highest child index among the captive's clips, or -1 if none is found, in which case the
    // order is left alone.
    int front = -1;
    for (const char* part : kCaptiveClips)
        if (auto clip = getChildByName(part)) front = std::max(front, getChildIndex(clip));
    if (front < 0) return;
    // Moving a wheel up shifts the clips in between down by one. With front 12 and a wheel at 5,
    // the clips at 6 to 12 go to 5 to 11 and the wheel takes 12, just above the front clip. A
    // wheel already in front stays where it is.
    for (const auto& wheel : {carWheel1MC, carWheel2MC})
        if (getChildIndex(wheel) < front) setChildIndex(wheel, front);
}

// Builds the ropes that are seen, in a small particle world apart from the Box2D one. They follow
// the joint clips and do not pull on anything; the tension comes from the Box2D joints.
void Level7::buildRopes() {
    // A second build empties the previous rope world before it is replaced.
    if (w) w->clearEverything();
    w = platform::make<Flave::FlaveWorld>();
    w->clipBounds = platform::Rectangle(-50, 0, 580, 255);
    w->consIterations = 2;
    w->iterations = 1;
    w->grav = Flave::Vector2(0, 0.45);
    // One below the hull's index, so the ropes end up behind the hull and also behind the clip
    // that was directly under it: with the hull at 10 they take 9, that clip moves to 10 and the
    // hull to 11.
    addChildAt(w, getChildIndex(carBodyMC) - 1);
    auto at = [this](const platform::Ref<kit::Joint>& clip, bool fixedEnd) {
        return w->addParticle(clip->x(), clip->y(), fixedEnd, 5, 30);
    };
    std::vector<platform::Ref<Flave::Particle>> p;
    p.push_back(at(jointRopeCarBase, true));
    for (const auto& [x, y] : facts::level7::carRopePoints) p.push_back(w->addParticle(x, y, false, 3, 30));
    p.push_back(at(jointRopeCar, true));
    p.push_back(at(jointRopeManBase, true));
    for (const auto& [x, y] : facts::level7::handRopePoints) p.push_back(w->addParticle(x, y, false, 3, 30));
    p.push_back(at(jointRopeMan, true));
    // Indices into p. The car rope runs from 0 to 4 over three loose points and the hand rope from
    // 5 to 8 over two; no link joins 4 and 5, so they stay separate. This relies on carRopePoints
    // holding three points and handRopePoints two: another count would shift the ends.
    const std::pair<int, int> links[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {5, 6}, {6, 7}, {7, 8}};
    for (std::size_t i = 0; i < std::size(links); ++i) {
        auto c = w->addConstraint(p[links[i].first], p[links[i].second], -1, 0.5, false);
        c->setSprite(ropeTextures[i], true, true);
        c->holdSpriteWidth();  // a fixed picture
    }
    // The ends that have to follow their joints, by particle index. Particle 5 is fixed too but
    // has no pin, so it stays where jointRopeManBase stood when the ropes were built.
    pins_ = {{0, jointRopeCarBase, 0, 0}, {4, jointRopeCar, 0, 0}, {8, jointRopeMan, 0, 0}};
}

void Level7::addButtonActions() {
    using platform::TouchEvent;
    // TOUCH_OVER and TOUCH_OUT make sliding count: a finger that moves from one pedal to the other
    // lets go of the first and presses the second without being lifted.
    for (const char* press : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_OVER}) {
        buttonForGas->addEventListener(press, platform::listener(this, &Level7::handleGas));
        buttonForBreak->addEventListener(press, platform::listener(this, &Level7::handleBreak));
    }
    for (const char* release : {TouchEvent::TOUCH_END, TouchEvent::TOUCH_OUT}) {
        buttonForGas->addEventListener(release, platform::listener(this, &Level7::unhandleGas));
        buttonForBreak->addEventListener(release, platform::listener(this, &Level7::unhandleBreak));
    }
}

// --- pedals ---

void Level7::handleGas(platform::TouchEvent&) {
    // Only the flag is kept; driveWheels() raises the spin step by step for as long as it is set.
    // The press sound plays once per press, while the loop fades in and holds until the release.
    UP = true;
    buttonForGasImg->gotoAndStop(2);
    carWheel1MC->setAwake(true);
    main::sounds::PlaySnd("carGas", 0.3, nullptr);
    driveLoop->fadeTo(1, 1);
}

void Level7::unhandleGas(platform::TouchEvent&) {
    buttonForGasImg->gotoAndStop(1);
    UP = false;
    driveLoop->fadeTo(0, 0.3);
}

void Level7::handleBreak(platform::TouchEvent&) {
    // Works like the gas with the opposite spin, but leaves driveLoop alone.
    DOWN = true;
    buttonForBreakImg->gotoAndStop(2);
    carWheel2MC->setAwake(true);
    main::sounds::PlaySnd("carGasReverse", 1, nullptr);
}

void Level7::unhandleBreak(platform::TouchEvent&) {
    buttonForBreakImg->gotoAndStop(1);
    DOWN = false;
}

// --- every frame ---

void Level7::parseInput(platform::Event&) {
    // Advances the loose rope points once per frame. The pins are set after the drawing here;
    // showAfterStep() draws again with the ends in place.
    w->Step();
    w->Draw();
    pinRopes(*w, pins_);
    placeKnot();

    // Runs before readinessRules(), so a flag set from this frame's pull is acted on in the next
    // frame.
    dialogueRules();

    // The waist is measured only while it holds: the block removes the joint and sets DELETE_ROPE,
    // which keeps it from running again.
    if (!DELETE_ROPE) {
        // Box2D expects the inverse time step here and multiplies the joint's last impulse by it.
        // Passing 1 gives the impulse of one step instead of a force: 600 N over a step of 1/30 s
        // reads as 20. Another step length would shift the readings against the thresholds.
        if (b2Joint* waist = jointBody->b2joint().get()) reactionJoint = kit::V2::fromB2(waist->GetReactionForce(1));
        if (tension() >= kTear) {
            main::sounds::PlaySnd("carBodyExpl", 1, nullptr);
            if (ropeLoop->channel) ropeLoop->channel->stop();
            // Must come before the joint is removed, since it places the blood at jointBody.
            createGuts();
            jointBody->remove();
            jointMouseAnim1->remove();
            bodyPartSpriteMC->setVisible(false);
            DELETE_ROPE = true;
        }
    }
    // Done once, in the first frame after create() has cleared the flag.
    if (!CHANGE_ROPE) {
        setRopeMaxLength(*jointRopeCarBase, kFootRopeMetres);
        CHANGE_ROPE = true;
    }
    // Read again after the tear test, so sound, readiness and meter all use the same figure for
    // this frame.
    const double f = tension();
    // The latch starts the fade-in once per crossing of the threshold. A pull exactly at
    // kStretchSound already counts as stretched.
    if (f >= kStretchSound && !ROPE_STRETCH_S) {
        ROPE_STRETCH_S = true;
        ropeLoop->fadeTo(1, 1);
    } else if (f < kStretchSound) {
        ROPE_STRETCH_S = false;
        ropeLoop->fadeTo(0, 0.3);
    }
    readinessRules(f);
    driveWheels();
    drawPieces();
    // Five units of the bar per unit of pull: 12 puts the indicator at 60, and from 20 upwards it
    // stays at 100.
    hBarIndicator->setX(std::clamp(f * 5, 0.0, 100.0));
}

// This frame's handler runs before the physics step, so what it draws trails the bodies by the
// step and the rope anchors by one more. After the step the ropes, their knot and the pieces are
// drawn again from the clips where the bodies now stand, so the ropes shown tie the parts shown.
void Level7::showAfterStep(platform::Event&) {
    if (!w) return;
    pinRopes(*w, pins_);
    // Draws without another Step(), so the loose points do not advance twice in a frame.
    w->Draw();
    placeKnot();
    drawPieces();
}

// The head rope's far end is a fixed point, placed taut in line with the neck. A pull of the
// pickup drags the neck away from that point, and the rope and the neck then fight over a head a
// twentieth of the torso's mass: the solver gives at the neck and the head body trails behind
// the shoulders. That fight is part of the pull the waist feels, so the bodies are left to it
// (moving the head or paying out the rope would change which jerks tear the captive); only the
// head's clip, once the clips have followed their bodies, is drawn where the neck holds it.
void Level7::drawHeadOnNeck(platform::Event&) {
    // The head is gone after a burst and the neck may have no Box2D joint; in both cases there is
    // nothing to correct.
    if (!head || !jointHead) return;
    b2Joint* neck = jointHead->b2joint().get();
    if (!neck) return;
    // Distance in metres between the two points the neck should hold together. Adding it to the
    // clip lays the head's anchor on the torso's; at a scale of 30, a gap of 0.1 m moves the clip
    // 3 pixels.
    const b2Vec2 gap = neck->GetAnchorA() - neck->GetAnchorB();
    // A gap up to Box2D's own joint tolerance is normal and not worth a correction.
    if (gap.Length() <= b2_linearSlop) return;
    head->setX(head->x() + gap.x * scale);
    head->setY(head->y() + gap.y * scale);
}

// Like the head, only the far leg's clips move, once they have followed their bodies: the bodies
// lie where the scene made them.
void Level7::drawFarLegLifted(platform::Event&) {
    // Smaller y is higher on the screen. The lift is relative, so it relies on the clips having
    // just been put back on their bodies; otherwise it would add up from step to step.
    for (const auto& part : farLeg)
        if (part) part->setY(part->y() - kFarLegLift);
}

void Level7::placeKnot() {
    ropeTextBodyMC->setX(jointRopeCarBase->x());
    ropeTextBodyMC->setY(jointRopeCarBase->y());
}

void Level7::dialogueRules() {
    auto& panel = *hSpeechMC;
    // Copied once from the panel, so the trace is written a single time.
    if (!GET_INFORMATION && panel.GET_INFORMATION) {
        GET_INFORMATION = true;
        platform::trace("Level7", "the captive told everything");
    }
    // After a death the panel plays one of the ending comments, and a rule firing now would jump
    // away from it.
    if (MAN_DIE) return;
    struct Rule {
        bool ready;
        bool opened;
        bool& latch;
        const char* label;
        bool stop;
    };
    // ready and opened are copies taken when the table is built, while latch refers to the panel's
    // own field. A jump made by one rule can therefore close or open a later rule's latch in the
    // same pass, but not change its other two conditions.
    const Rule rules[] = {
        {READY_RESPOND, panel.INTERROG_STEP_1, panel.INTERROG_STAGE_1_INTRO, "quest2_intro", false},
        {READY_RESPOND_TRIG, panel.STOP_STEP_1, panel.INTERROG_STAGE_1, "quest2", true},
        {READY_RESPOND2, panel.INTERROG_STEP_2, panel.INTERROG_STAGE_2_INTRO, "quest4Intro", false},
        {READY_RESPOND_TRIG2, panel.STOP_STEP_2, panel.INTERROG_STAGE_2, "quest4Intro2", false},
        {READY_RESPOND3, panel.INTERROG_STEP_3, panel.INTERROG_STAGE_3_INTRO, "quest5Intro", false},
        {READY_RESPOND_TRIG3, panel.STOP_STEP_3, panel.INTERROG_STAGE_3, "quest5Intro2", false},
    };
    for (const Rule& rule : rules) {
        // A rule needs the pull, the panel's step and an open latch. READY_RESPOND with
        // INTERROG_STEP_1 and INTERROG_STAGE_1_INTRO plays "quest2_intro"; the latch is then
        // closed, so the label is not restarted in every frame the pull lasts.
        if (!rule.ready || !rule.opened || !rule.latch) continue;
        if (rule.stop) panel.gotoAndStop(rule.label);
        else panel.gotoAndPlay(rule.label);
        rule.latch = false;
        platform::trace("Level7", rule.label);
    }
}

// Turns the pull into a sequence of pulled, then released. Reaching kReady sets the ready flag,
// and only a later fall to kReleased trades it for the TRIG flag; in between nothing changes, so a
// wavering pull does not flip the flags.
void Level7::readinessRules(double f) {
    if (!READY_RESPOND && f >= kReady) READY_RESPOND = true;
    if (READY_RESPOND && f <= kReleased && !READY_RESPOND_TRIG) {
        READY_RESPOND = false;
        READY_RESPOND_TRIG = true;
    }
    // The same sequence for the later steps, except that a pull counts only once the panel has
    // opened the step. The first stage above has no such condition.
    auto persuasion = [f](bool opened, bool& ready, bool& released) {
        if (!ready && opened && f >= kReady) ready = true;
        if (ready && opened && f <= kReleased && !released) {
            ready = false;
            released = true;
        }
    };
    persuasion(hSpeechMC->INTERROG_STEP_2, READY_RESPOND2, READY_RESPOND_TRIG2);
    persuasion(hSpeechMC->INTERROG_STEP_3, READY_RESPOND3, READY_RESPOND_TRIG3);
}

// Works out one spin from the driven wheel and gives it to both, so the follower turns alike. With
// no pedal pressed the driven wheel's own speed is written back unchanged.
void Level7::driveWheels() {
    b2Body* driven = carWheel2MC->b2body().get();
    b2Body* follower = carWheel1MC->b2body().get();
    if (!driven) return;
    double v = driven->GetAngularVelocity();
    if (UP) {
        // Gas first drops any backward spin, so the car does not have to run it down: from -3 the
        // speed goes to 0 and then up by one increment.
        v = std::max(v, 0.0);
        // The last increment is cut at the limit: with a limit of 10 and an increment of 0.5, 9.8
        // becomes 10. A wheel already turning faster is left as it is, not slowed.
        if (v <= maxWheelSpeed) v = std::min(maxWheelSpeed, v + wheelSpeedInc);
    }
    // Tested after UP, so with both pedals down the brake wins: the gain from the gas is cut back
    // to 0 and one increment backwards remains.
    if (DOWN) {
        v = std::min(v, 0.0);
        if (v >= -maxWheelSpeed) v = std::max(-maxWheelSpeed, v - wheelSpeedInc);
    }
    writeSpin(*physics(), driven, v);
    writeSpin(*physics(), follower, v);
}

// Stretches the torso, lower body and leg pieces between their pairs of joint clips. It runs
// before and after the physics step, so it must depend on nothing but the current positions.
void Level7::drawPieces() {
    stretchBetween(bodyPartSpriteMC.get(), jointBody1.get(), jointBody2.get());
    stretchBetween(bodyBottomPartSpriteMC.get(), jointBodyBot1.get(), jointBodyBot2.get());
    stretchBetween(footPartSpriteMC.get(), jointFoot1.get(), jointFoot2.get());
    // Each censor clip follows its own joint clip, so after a tear the two can move apart with the
    // halves.
    if (cens->visible()) {
        cens->setX(jointBody1->x());
        cens->setY(jointBody1->y());
    }
    if (cens2->visible()) {
        cens2->setX(jointBody2->x());
        cens2->setY(jointBody2->y());
    }
}

// --- deaths ---

void Level7::handleContactBodyB(kit::ContactEvent& event) {
    if (!isWheelCircle(event)) return;
    platform::trace("Level7", "a wheel on the torso");
    // Contacts are reported during the Box2D step, when the world is locked and no joint may be
    // destroyed, so the death is put off until the step is over. The captured reference keeps the
    // level alive until then.
    if (!MAN_DIE) doOutsideTimeStep([self = platform::Ref<Level7>(this)] { self->handleBodyCollide(); });
}

void Level7::handleContactHead(kit::ContactEvent& event) {
    if (!isWheelCircle(event)) return;
    platform::trace("Level7", "a wheel on the head");
    // Tests HEAD_EXPLOS and not MAN_DIE: the head of a captive who is already dead can still
    // burst.
    if (HEAD_EXPLOS) return;
    // Set now: a second wheel contact in the same step must not queue a second burst.
    HEAD_EXPLOS = true;
    doOutsideTimeStep([self = platform::Ref<Level7>(this)] { self->handleHeadCollide(); });
}

void Level7::handleBodyCollide() {
    // Both torso halves can queue this in the same step, before MAN_DIE is set; the second call
    // ends here.
    if (MAN_DIE) return;
    jointMouseAnim1->remove();
    ending();
}

void Level7::handleHeadCollide() {
    if (!head) return;
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    HEAD_EXPLOS = true;
    main::sounds::PlaySnd("headExplos", 1, nullptr);
    // If he died earlier, that path has already removed this joint.
    if (!MAN_DIE) jointMouseAnim1->remove();
    auto burst = platform::createSymbolAs<objects::headFullBodyLev1>("headFullBodyLev1");
    // Position and burst are taken from the head, so all of this has to happen before it is
    // removed.
    burst->setX(head->x());
    burst->setY(head->y());
    addChildAt(burst, getChildIndex(carBodyMC) - 1);
    burst->explode(platform::Point(head->x(), head->y()));
    head->remove();
    // Tells ending() that there is no face left to change and stops drawHeadOnNeck().
    head = nullptr;
    if (!MAN_DIE) ending();
}

// Shows the blood and guts of a tear at the waist and, if he was still alive, ends the mission.
// parseInput() calls it while jointBody still exists.
void Level7::createGuts() {
    if (game::Utilities::_CENSOR) {
        cens->setVisible(true);
        cens2->setVisible(true);
    }
    const double px = jointBody->x(), py = jointBody->y();
    // Only placed here; bloodLater() shows and plays this clip 0.1 s later.
    blood1Lev1MC->setX(px);
    blood1Lev1MC->setY(py);
    // Without a y the clip keeps its own height, so the ground blood moves along the ground only.
    // With the joint at (200, 150), blood2 goes to (199, 146.5), blood3 to (209, 151) and the
    // ground clips to x 200 and 184.
    auto show = [](const platform::Ref<platform::MovieClip>& clip, double x, std::optional<double> y) {
        clip->setVisible(true);
        clip->setX(x);
        if (y) clip->setY(*y);
        clip->play();
    };
    show(blood2Lev1MC, px - 1, py - 3.5);
    show(blood3Lev1MC, px + 9, py + 1);
    show(blood1GroundLev1MC, px, std::nullopt);
    show(blood2GroundLev1MC, px - 16, std::nullopt);
    tween::TweenPlus::delayedCall(0.1, tween::callback(this, &Level7::bloodLater));
    auto guts = platform::createSymbolAs<objects::manAllGuts>(objects::manAllGuts::kSymbol);
    guts->setX(bodyPartSpriteMC->x());
    guts->setY(bodyPartSpriteMC->y());
    // Adding the guts and bursting them is kept out of the physics step. The burst point is read
    // when the callback runs, not when it is queued.
    doOutsideTimeStep([self = platform::Ref<Level7>(this), guts] {
        self->addChildAt(guts, self->getChildIndex(self->buttonGroupTwo) - 1);
        guts->explode(platform::Point(self->bodyPartSpriteMC->x(), self->bodyPartSpriteMC->y()));
    });
    // A captive already killed by a wheel can still be torn; the outcome chosen then stands.
    if (!MAN_DIE) ending();
}

void Level7::bloodLater() {
    blood1Lev1MC->setVisible(true);
    blood1Lev1MC->play();
}

// Completes the mission if the panel has set INTERROG_STEP_TRUE by the time of death and fails it
// otherwise. It has no test of its own against a second call, so callers must check MAN_DIE first.
void Level7::ending() {
    if (hSpeechMC->INTERROG_STEP_TRUE) {
        hSpeechMC->gotoAndPlay("comment_end");
        mission->scheduleComplete(kOutcomeDelay);
    } else {
        hSpeechMC->gotoAndPlay("comment_fail_dead");
        mission->scheduleFailure(kOutcomeDelay);
    }
    // Skipped when the burst of the head was the cause of death, as the head has been cleared by
    // then.
    if (head) showDeadFace(*head);
    MAN_DIE = true;
}

void Level7::levelCompleteScreen() { mission->levelCompleteScreen(); }
void Level7::gameOverScreen() { mission->gameOverScreen(); }

void Level7::destroy() {
    // The rope world exists only after buildRopes(), so a level destroyed before that has none to
    // empty.
    if (w) w->clearEverything();
    driveLoop->stop();
    ropeLoop->stop();
    kit::World::destroy();
}

}  // namespace levels
