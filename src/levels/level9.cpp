#include "levels/level9.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "content/requirement.h"
#include "events/game_event.h"
#include "game/utilities.h"
#include "levels/dead_face.h"
#include "levels/placed_scene.h"
#include "main/ach.h"
#include "main/sound_classes.h"
#include "main/sounds.h"
#include "objects/gut_bursts.h"
#include "platform/core/class_registry.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/input/mouse_event.h"
#include "platform/input/multitouch.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"
#include "tween/vars.h"

namespace levels {

namespace {

const platform::RegisterClass<Level9> registerLevel9("Level9");

// Named children of the scene that the level looks up itself (the placed clips come from the
// parameter table).
const std::vector<std::string> kViewChildren = {
    "censMC", "censMC2", "txtL9H1", "txtL9H2", "txtL9H3", "bloodL9MC", "bloodGroundL9MC", "bodyPart1", "bodyPart2",
    "heroSpeechPanelMC", "butBer1", "butBer2", "ropePeg1", "ropePeg2", "handRope1MC", "handRope2MC", "hitArea1B", "hitArea2B", "hitArea1A",
    "hitArea2A", "dragArea1", "dragArea2", "cutOn", "belly", "belly2", "bellyPart1", "bellyPart2", "neck",
    "tree1Part1Img", "tree1Part2Img", "tree1Part3Img", "tree1Part4Img", "tree2Part1Img", "tree2Part2Img",
    "tree2Part3Img", "tree2Part4Img", "tree1BlockTop", "tree2BlockTop", "tree1BlockBottom", "tree2BlockBottom",
    "tree1BlockMid1", "tree1BlockMid2", "tree2BlockMid1", "tree2BlockMid2"};

const int kRopeTextures[] = {1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                             24, 25, 26, 27, 28, 29, 30, 31, 32};

content::Requirement sceneRequirement() {
    content::Requirement r = placedSceneRequirement("Level9", kViewChildren, Level9::placedClipNames());
    for (int n : kRopeTextures) r.instances.push_back("ropeText" + std::to_string(n));
    return r;
}
const content::RegisterRequirement sceneNeeds(sceneRequirement());
const content::RegisterRequirement faceNeeds({.symbol = "level9Body_headLev9",
                                              .instances = deadFaceInstances(),
                                              .labels = {},
                                              .minimumFrames = 1,
                                              .declaredBy = "levels::Level9"});
const content::RegisterRequirement hintNeeds(
    {.symbol = "level9ZoneHint", .instances = {}, .labels = {}, .minimumFrames = Level9::kAnswerHintFrame, .declaredBy = "levels::Level9"});

// The six drawn ropes: two fixed ends (size 5 on the peg ropes, 3 elsewhere), then the free
// points; constraints run through the points in order and close on the second fixed end.
struct DrawnRope {
    double firstX, firstY;  // a fixed end at a constant place (-1: at a clip, set by the caller)
    std::vector<std::pair<double, double>> points;
    bool pegRope;
};

}  // namespace

Level9::Level9() {
    ropeLoop = platform::make<FadingLoop>(platform::make<main::ropeStretchBirchS>());
    mission = platform::make<MissionLifeCycle>(*this, events::GameEvent::LEVEL_7_PASSED);
    applyPlacedParameters();
}

void Level9::create() {
    platform::Multitouch::setInputMode(platform::MultitouchInputMode::TOUCH_POINT);
    ROPE_REMOVE = INTERROG_STAGE_1 = INTERROG_STAGE_2 = HAND_1_DRAG = HAND_2_DRAG = false;
    kit::World::create();
    // No body of this level is pulled by touch.
    stopListening(this, platform::MouseEvent::MOUSE_DOWN, platform::listener(static_cast<kit::World*>(this), &kit::World::handleDragStart));
    addView();
    addButtonActions();
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &Level9::parseInput), false, 10);
    listenWhileVisible(this, platform::Event::EXIT_FRAME, platform::listener(this, &Level9::showAfterStep));
}

void Level9::addView() {
    cens = getChildByName("censMC");
    cens2 = getChildByName("censMC2");
    if (cens) cens->setVisible(false);
    if (cens2) cens2->setVisible(false);
    txtL13MC = getChildByName("txtL9H1");
    txtL13H2MC = getChildByName("txtL9H2");
    txtL13H3MC = child<platform::MovieClip>("txtL9H3");
    txtL13MC->setVisible(false);
    txtL13H2MC->setVisible(false);
    txtL13H3MC->stop();
    txtL13H3MC->setVisible(false);

    ropeLoop->start();
    mission->showHud();

    bloodLev9MC = child<platform::MovieClip>("bloodL9MC");
    bloodGroundLev9MC = child<platform::MovieClip>("bloodGroundL9MC");
    for (const auto& blood : {bloodLev9MC, bloodGroundLev9MC}) {
        blood->stop();
        blood->setVisible(false);
    }
    bodyPart1Body = child<kit::BodyShape>("bodyPart1");
    bodyPart2Body = child<kit::BodyShape>("bodyPart2");
    bodyPart1Body->setVisible(false);
    bodyPart2Body->setVisible(false);
    hSpeechMC = child<panels::heroSpeechPanel>("heroSpeechPanelMC");
    butBerOne = child<kit::BodyShape>("butBer1");
    butBerTwo = child<kit::BodyShape>("butBer2");
    ropePeg1 = getChildByName("ropePeg1");
    ropePeg2 = getChildByName("ropePeg2");
    hand1Rope = child<platform::MovieClip>("handRope1MC");
    hand2Rope = child<platform::MovieClip>("handRope2MC");
    hand1Rope->stop();
    hand2Rope->stop();
    hitAreaOneB = getChildByName("hitArea1B");
    hitAreaTwoB = getChildByName("hitArea2B");
    hitAreaOneA = getChildByName("hitArea1A");
    hitAreaTwoA = getChildByName("hitArea2A");
    dragArea1MC = child<platform::Sprite>("dragArea1");
    dragArea2MC = child<platform::Sprite>("dragArea2");
    hand1Rope->setX(dragArea1MC->x());
    hand2Rope->setX(dragArea2MC->x());
    dragArea1MC->setAlpha(0);
    dragArea2MC->setAlpha(0);
    dragArea1MC->addEventListener(platform::TouchEvent::TOUCH_BEGIN, platform::listener(this, &Level9::startMoveHand1));
    dragArea2MC->addEventListener(platform::TouchEvent::TOUCH_BEGIN, platform::listener(this, &Level9::startMoveHand2));
    for (const auto& area : {hitAreaOneB, hitAreaTwoB, hitAreaOneA, hitAreaTwoA}) area->setVisible(false);
    buttonForShoot = getChildByName("cutOn");
    dragTreeJointOne = child<kit::Joint>("dragTreeJoint1");
    dragTreeJointTwo = child<kit::Joint>("dragTreeJoint2");
    treeJointTopOne = child<kit::Joint>("treeJointTop1");
    treeJointTopTwo = child<kit::Joint>("treeJointTop2");
    treeJointMidTwoOne = child<kit::Joint>("treeJointMidTwo1");
    treeJointMidOneOne = child<kit::Joint>("treeJointMidOne1");
    treeJointBottomOne = child<kit::Joint>("treeJointBottom1");
    treeJointMidTwoTwo = child<kit::Joint>("treeJointMidTwo2");
    treeJointMidOneTwo = child<kit::Joint>("treeJointMidOne2");
    treeJointBottomTwo = child<kit::Joint>("treeJointBottom2");
    bellyMC = getChildByName("belly");
    belly2MC = getChildByName("belly2");
    for (const auto& belly : {bellyMC, belly2MC}) {
        belly->setCacheAsBitmap(true);
        belly->setCacheAsBitmapMatrix(platform::Matrix());
    }
    bellyPart1MC = getChildByName("bellyPart1");
    bellyPart2MC = getChildByName("bellyPart2");
    bellyPart1MC->setVisible(false);
    bellyPart2MC->setVisible(false);
    neckMC = getChildByName("neck");
    treeOneImages.clear();
    treeTwoImages.clear();
    for (int part = 1; part <= 4; ++part) {
        treeOneImages.push_back(getChildByName("tree1Part" + std::to_string(part) + "Img"));
        treeTwoImages.push_back(getChildByName("tree2Part" + std::to_string(part) + "Img"));
    }
    ropeTextures.assign(33, nullptr);
    for (int n : kRopeTextures) ropeTextures[n] = child<platform::Sprite>("ropeText" + std::to_string(n));
    jointArmT1L9 = child<kit::Joint>("jArmT1L9");
    jointArmT2L9 = child<kit::Joint>("jArmT2L9");
    jointFootB1L9 = child<kit::Joint>("jFootB1L9");
    jointFootB2L9 = child<kit::Joint>("jFootB2L9");
    jointHeadL9 = child<kit::Joint>("jHeadL9");
    jointBodyL9 = child<kit::Joint>("jBodyL9");
    jointArm1L9 = child<kit::Joint>("jArm1L9");
    jointArm2L9 = child<kit::Joint>("jArm2L9");
    jointFoot1L9 = child<kit::Joint>("jFoot1L9");
    jointFoot2L9 = child<kit::Joint>("jFoot2L9");
    bodyBorderOne = child<kit::BodyShape>("bodyBorder1");
    bodyBorderTwo = child<kit::BodyShape>("bodyBorder2");
    treeOneBlockTop = child<kit::BodyShape>("tree1BlockTop");
    treeTwoBlockTop = child<kit::BodyShape>("tree2BlockTop");
    treeOneBlockBottom = child<kit::BodyShape>("tree1BlockBottom");
    treeTwoBlockBottom = child<kit::BodyShape>("tree2BlockBottom");
    treeOneBlockMid1 = child<kit::BodyShape>("tree1BlockMid1");
    treeOneBlockMid2 = child<kit::BodyShape>("tree1BlockMid2");
    treeTwoBlockMid1 = child<kit::BodyShape>("tree2BlockMid1");
    treeTwoBlockMid2 = child<kit::BodyShape>("tree2BlockMid2");
    head = child<kit::BodyShape>("headLev9");
    holeHMC = head->getChildByName("holeHB");
    if (holeHMC) holeHMC->setVisible(false);
    buildRopes();
}

void Level9::buildRopes() {
    if (w) w->clearEverything();
    w = platform::make<Flave::FlaveWorld>();
    w->clipBounds = platform::Rectangle(-50, 0, 580, 300);
    w->consIterations = 2;
    w->iterations = 1;
    w->grav = Flave::Vector2(0, 0.45);
    for (const auto& clip : std::vector<platform::Ref<platform::DisplayObject>>{w, cens, cens2})
        if (clip) addChildAt(clip, getChildIndex(hand1Rope) - 1);

    struct Rope {
        std::optional<std::pair<double, double>> firstAt;  // a fixed end at a constant place
        platform::Ref<platform::DisplayObject> firstClip, secondClip;
        std::vector<std::pair<double, double>> points;
        double endSize;
        bool fromSecond;  // the chain runs from the second fixed end through the points to the first
    };
    // The free points of ropes 5 and 6 run from the captive out to birch 2, those of ropes 3 and
    // 4 from birch 1 in to the captive: each chain starts at the end its first point lies by.
    const Rope ropes[] = {
        {std::pair{101.0, 315.0}, nullptr, treeJointTopOne,
         {{112, 171}, {112, 194}, {111, 221}, {109, 246}, {105, 274}, {101, 297}}, 5, true},
        {std::pair{391.0, 315.0}, nullptr, treeJointTopTwo,
         {{381, 171}, {381, 194}, {382, 221}, {384, 246}, {387, 274}, {392, 297}}, 5, true},
        {std::nullopt, treeOneBlockTop, jointArmT1L9, {{134, 131}, {153, 134}, {172, 136}, {192, 139}}, 3, false},
        {std::nullopt, treeOneBlockBottom, jointFootB1L9, {{144, 220}, {163, 221}, {182, 223}}, 3, false},
        {std::nullopt, treeTwoBlockTop, jointArmT2L9, {{318, 143}, {338, 138}, {357, 134}}, 3, true},
        {std::nullopt, treeTwoBlockBottom, jointFootB2L9, {{301, 230}, {319, 227}, {336, 224}, {354, 221}}, 3, true},
    };
    pins_.clear();
    for (const Rope& rope : ropes) {
        int first = int(w->parts.size());
        auto at = [](const platform::Ref<platform::DisplayObject>& clip) {
            return clip ? std::pair{clip->x(), clip->y()} : std::pair{0.0, 0.0};
        };
        auto [x0, y0] = rope.firstAt ? *rope.firstAt : at(rope.firstClip);
        auto [x1, y1] = at(rope.secondClip);
        auto firstEnd = w->addParticle(x0, y0, true, rope.endSize, 30);
        auto secondEnd = w->addParticle(x1, y1, true, rope.endSize, 30);
        std::vector<platform::Ref<Flave::Particle>> chain{rope.fromSecond ? secondEnd : firstEnd};
        for (auto [x, y] : rope.points) chain.push_back(w->addParticle(x, y, false, 3, 30));
        chain.push_back(rope.fromSecond ? firstEnd : secondEnd);
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) w->addConstraint(chain[i], chain[i + 1]);
        if (rope.firstClip) pins_.push_back({first, rope.firstClip, 0, 0});
        pins_.push_back({first + 1, rope.secondClip, 0, 0});
    }
    // The peg ropes' lower ends hang 300 px under the drag areas.
    pins_.insert(pins_.begin(), {0, dragArea1MC, 0, 300});
    pins_.insert(pins_.begin() + 2, {8, dragArea2MC, 0, 300});
    for (std::size_t i = 0; i < w->cons.size(); ++i) {
        if (i + 1 >= ropeTextures.size() || !ropeTextures[i + 1]) continue;
        w->cons[i]->setSprite(ropeTextures[i + 1], true, true);
        w->cons[i]->holdSpriteWidth();  // a fixed picture
    }
}

void Level9::addButtonActions() {
    buttonForShoot->addEventListener(platform::TouchEvent::TOUCH_TAP, platform::listener(this, &Level9::handleShoot));
}

// --- dragging ---

void Level9::startMoveHand1(platform::TouchEvent& event) {
    if (touchMoveID != 0 || !stage()) return;
    touchMoveID = event.touchPointID;
    dragStage_ = stage();
    stage()->addEventListener(platform::TouchEvent::TOUCH_END, platform::listener(this, &Level9::stopMoveHand1));
    ropeLoop->fadeTo(1, 0.3);
    HAND_1_DRAG = true;
    dragArea1MC->startTouchDrag(touchMoveID, false, platform::Rectangle(facts::level9::dragArea1X, kDragY, facts::level9::dragReach, 0));
}

void Level9::startMoveHand2(platform::TouchEvent& event) {
    if (touchMoveID_2 != 0 || !stage()) return;
    touchMoveID_2 = event.touchPointID;
    dragStage_ = stage();
    stage()->addEventListener(platform::TouchEvent::TOUCH_END, platform::listener(this, &Level9::stopMoveHand2));
    ropeLoop->fadeTo(1, 0.3);
    HAND_2_DRAG = true;
    dragArea2MC->startTouchDrag(touchMoveID_2, false, platform::Rectangle(facts::level9::dragArea2X, kDragY, -facts::level9::dragReach, 0));
}

void Level9::endDrag(int& touchId, bool& dragging, const platform::Ref<platform::Sprite>& area,
                     void (Level9::*handler)(platform::TouchEvent&)) {
    int id = touchId;
    touchId = 0;
    if (auto onStage = dragStage_.lock())
        onStage->removeEventListener(platform::TouchEvent::TOUCH_END, platform::listener(this, handler));
    ropeLoop->fadeTo(0, 0.3);
    dragging = false;
    if (area) area->stopTouchDrag(id);
}

void Level9::stopMoveHand1(platform::TouchEvent& event) {
    if (event.touchPointID != touchMoveID) return;
    endDrag(touchMoveID, HAND_1_DRAG, dragArea1MC, &Level9::stopMoveHand1);
}

void Level9::stopMoveHand2(platform::TouchEvent& event) {
    if (event.touchPointID != touchMoveID_2) return;
    endDrag(touchMoveID_2, HAND_2_DRAG, dragArea2MC, &Level9::stopMoveHand2);
}

// --- every frame ---

bool Level9::inPairA() const {
    return dragArea1MC->hitTestObject(hitAreaTwoA) && dragArea2MC->hitTestObject(hitAreaOneA);
}

bool Level9::inPairB() const {
    return dragArea1MC->hitTestObject(hitAreaTwoB) && dragArea2MC->hitTestObject(hitAreaOneB);
}

void Level9::parseInput(platform::Event&) {
    if (!ROPE_REMOVE) {
        if (HAND_1_DRAG) {
            butBerOne->setX(dragArea1MC->x() + kPegOffset);
            butBerOne->syncTransform();
        }
        if (HAND_2_DRAG) {
            butBerTwo->setX(dragArea2MC->x() - kPegOffset);
            butBerTwo->syncTransform();
        }
    }
    // The knot drawn on a rope's end stands where its drag area holds the end (the rope is pinned
    // to the area), the body cut or not, however the area was moved: the unseen area stays on the
    // knot the player grabs, and so does the rope peg under it.
    hand1Rope->setX(dragArea1MC->x());
    hand2Rope->setX(dragArea2MC->x());
    ropePeg1->setX(dragArea1MC->x());
    ropePeg2->setX(dragArea2MC->x());
    interrogationRules();
    drawArt();
    w->Step();
    w->Draw();
    pinRopes(*w, pins_);
}

// This frame's handler runs before the physics step, so what it draws trails the bodies by the
// step and the rope anchors by one more. After the step the art and the ropes are drawn again
// from the clips where the bodies now stand, so the ropes shown tie the birches and limbs shown.
void Level9::showAfterStep(platform::Event&) {
    if (!w) return;
    drawArt();
    pinRopes(*w, pins_);
    w->Draw();
}

void Level9::interrogationRules() {
    // The pairs' hit tests only once the panel waits for them.
    if (hSpeechMC->INTERROG_STEP_2 && inPairA()) INTERROG_STAGE_1 = true;
    if (hSpeechMC->INTERROG_STEP_3 && inPairB()) INTERROG_STAGE_2 = true;
    if (hSpeechMC->INTERROG_STEP_1 && hSpeechMC->INTERROG_STEP_2 && INTERROG_STAGE_1 && hSpeechMC->INTERROG_STAGE_1) {
        main::sounds::PlaySnd("birchBend", 1, nullptr);
        hSpeechMC->gotoAndPlay("quest3_Intro");
        txtL13H3MC->setVisible(false);
        hSpeechMC->INTERROG_STAGE_1 = false;
    }
    if (hSpeechMC->INTERROG_STEP_3 && INTERROG_STAGE_2 && hSpeechMC->INTERROG_STAGE_2) {
        main::sounds::PlaySnd("birchBend", 1, nullptr);
        hSpeechMC->gotoAndPlay("quest4_Intro");
        txtL13H3MC->setVisible(false);
        hSpeechMC->INTERROG_STAGE_2 = false;
    }
    leadHint();
}

// The zone hint leads from the start: until pair A is seen it names the rope pegs and the marks
// A, then at once the marks B, through the third question and the wait for them; with the pegs
// on those marks before the panel waits for them, it says to pick his answers meanwhile. Pair B
// seen, the last two questions play (a cut before the fourth step loses): with the pegs on a
// pair's marks it says to pick his answers, moved off, it names the marks B again. From the pick
// of his last answer, while his last lines still play, it tells what is left: the cut while both
// pegs lie on a pair's marks, else the marks B (the areas stay where the fingers left them).
void Level9::leadHint() {
    if (cut_) return;
    const bool onAPair = inPairA() || inPairB();
    int frame = 0;
    if (hSpeechMC->questionsDone()) {
        frame = onAPair ? kCutHintFrame : 2;
        hSpeechMC->INTERROG_STAGE_3 = false;
    } else if (hSpeechMC->INTERROG_STAGE_1) {
        frame = inPairA() && !hSpeechMC->INTERROG_STEP_2 ? kAnswerHintFrame : 1;
    } else if (hSpeechMC->INTERROG_STAGE_2) {
        frame = inPairB() && !hSpeechMC->INTERROG_STEP_3 ? kAnswerHintFrame : 2;
    } else {
        frame = onAPair ? kAnswerHintFrame : 2;
    }
    txtL13H3MC->setVisible(true);
    if (txtL13H3MC->currentFrame() != frame) txtL13H3MC->gotoAndStop(frame);
}

void Level9::drawArt() {
    auto topTurn = [](platform::DisplayObject* top, const platform::DisplayObject* below) {
        if (!top || !below) return;
        double r = below->rotation();
        top->setRotation(r + 30 * std::cos(r * std::numbers::pi / 180));
    };
    placeBetween(treeOneImages[0].get(), treeJointBottomOne.get(), treeOneBlockMid1.get());
    placeBetween(bellyMC.get(), jointBodyL9.get(), jointHeadL9.get());
    placeBetween(bellyPart1MC.get(), jointFoot1L9.get(), jointArm1L9.get());
    placeBetween(bellyPart2MC.get(), jointFoot2L9.get(), jointArm2L9.get());
    if (cens && cens->visible()) {
        cens->setX(bellyPart1MC->x());
        cens->setY(bellyPart1MC->y());
        cens->setRotation(bellyPart1MC->rotation() + 30);
        cens2->setX(bellyPart2MC->x());
        cens2->setY(bellyPart2MC->y());
        cens2->setRotation(bellyPart2MC->rotation() - 30);
    }
    placeBetween(belly2MC.get(), jointBodyL9.get(), jointArm2L9.get());
    placeBetween(treeOneImages[1].get(), treeOneBlockMid1.get(), treeOneBlockMid2.get());
    placeBetween(treeOneImages[2].get(), treeOneBlockMid2.get(), treeOneBlockTop.get());
    placeBetween(treeOneImages[3].get(), treeOneBlockTop.get(), nullptr);
    topTurn(treeOneImages[3].get(), treeOneImages[2].get());
    placeBetween(treeTwoImages[0].get(), treeJointBottomTwo.get(), treeTwoBlockMid1.get());
    placeBetween(treeTwoImages[1].get(), treeTwoBlockMid1.get(), treeTwoBlockMid2.get());
    placeBetween(treeTwoImages[2].get(), treeTwoBlockMid2.get(), treeTwoBlockTop.get());
    placeBetween(treeTwoImages[3].get(), treeTwoBlockTop.get(), nullptr);
    topTurn(treeTwoImages[3].get(), treeTwoImages[2].get());
}

// --- the cut ---

void Level9::handleShoot(platform::Event&) {
    if (cut_) return;  // the button hides itself; a tap already queued changes nothing
    cut_ = true;
    txtL13H3MC->setVisible(false);
    if (inPairA() || inPairB()) tearingCut();
    else plainCut();
}

void Level9::cutPegRopes() {
    // Removing index 6 closes the gap, so index 12 is then what was constraint 13.
    if (w->cons.size() > 6) w->removeConstraint(w->cons[6]);
    if (w->cons.size() > 12) w->removeConstraint(w->cons[12]);
}

void Level9::tearingCut() {
    if (game::Utilities::_CENSOR) {
        cens->setVisible(true);
        cens2->setVisible(true);
    }
    main::sounds::PlaySnd("carBodyExpl", 1, nullptr);
    buttonForShoot->setVisible(false);
    hSpeechMC->gotoAndPlay("comment_end");
    hand1Rope->play();
    hand2Rope->play();
    bellyMC->setVisible(false);
    belly2MC->setVisible(false);
    bellyPart1MC->setVisible(true);
    bellyPart2MC->setVisible(true);
    auto guts = platform::createSymbolAs<objects::manAllGuts2>(objects::manAllGuts2::kSymbol);
    guts->setX(jointBodyL9->x());
    guts->setY(jointBodyL9->y());
    bloodLev9MC->setX(jointBodyL9->x());
    bloodLev9MC->setY(jointBodyL9->y() - 50);
    bloodLev9MC->setVisible(true);
    bloodLev9MC->play();
    bloodOnHead_->follow(bloodLev9MC, head);
    showDeadFace(*head);
    bloodGroundLev9MC->setVisible(true);
    bloodGroundLev9MC->play();
    ROPE_REMOVE = true;
    dragTreeJointOne->remove();
    dragTreeJointTwo->remove();
    jointBodyL9->remove();
    addChildAt(guts, getChildIndex(cens) - 1);
    guts->explode(platform::Point(guts->x() + 2, guts->y() + 50));

    // Torso half 1 is thrown away from a point just below and right of its clip.
    if (b2Body* half = bodyPart1Body->b2body().get()) {
        b2Vec2 centre = half->GetWorldCenter();
        double dx = centre.x - (bodyPart1Body->x() + 10) / 30, dy = centre.y - (bodyPart1Body->y() + 20) / 30;
        double length = std::hypot(dx, dy);
        if (length > 1e-4 && std::isfinite(length))
            half->ApplyLinearImpulse(b2Vec2(float(-25 * dx / length), float(-50 * dy / length)), centre, true);
    }
    if (b2Body* top = treeOneBlockTop->b2body().get()) top->ApplyLinearImpulse(b2Vec2(-110, -50), top->GetWorldCenter(), true);
    if (b2Body* top = treeTwoBlockTop->b2body().get()) top->ApplyLinearImpulse(b2Vec2(110, -46), top->GetWorldCenter(), true);
    bodyBorderOne->setMaskBits(2);
    bodyBorderTwo->setMaskBits(2);
    cutPegRopes();
    if (hSpeechMC->INTERROG_STEP_4) {
        main::ach::getAch("interrog");
        mission->scheduleComplete(kOutcomeDelay);
    } else {
        mission->scheduleFailure(kOutcomeDelay);
        tween::TweenPlus::delayedCall(kOutcomeDelay, tween::callback(this, &Level9::showHint2));
    }
}

void Level9::plainCut() {
    main::sounds::PlaySnd("ropeCut", 1, nullptr);
    buttonForShoot->setVisible(false);
    hSpeechMC->gotoAndPlay("comment_fail");
    hand1Rope->play();
    hand2Rope->play();
    cutPegRopes();
    dragTreeJointOne->remove();
    dragTreeJointTwo->remove();
    bodyBorderOne->setMaskBits(2);
    bodyBorderTwo->setMaskBits(2);
    tween::TweenPlus::delayedCall(kOutcomeDelay, tween::callback(this, &Level9::showHint1));
    mission->scheduleFailure(kOutcomeDelay);
}

void Level9::showHint1() { txtL13MC->setVisible(true); }
void Level9::showHint2() { txtL13H2MC->setVisible(true); }
void Level9::levelCompleteScreen() { mission->levelCompleteScreen(); }
void Level9::gameOverScreen() { mission->gameOverScreen(); }

void Level9::destroy() {
    if (touchMoveID) endDrag(touchMoveID, HAND_1_DRAG, dragArea1MC, &Level9::stopMoveHand1);
    if (touchMoveID_2) endDrag(touchMoveID_2, HAND_2_DRAG, dragArea2MC, &Level9::stopMoveHand2);
    if (w) w->clearEverything();
    ropeLoop->stop();
    kit::World::destroy();
}

}  // namespace levels
