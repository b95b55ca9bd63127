/*
 * Runs a crane level in which the player swings a two-part arm, switches a magnet on to pull and
 * weld a car, and wins by dropping it on the fall sensor out of a guard's notice. Buttons and
 * contacts mostly just set flags; parseInput() turns them into forces, motor speeds and the
 * guard's reaction before each physics step, and showAfterStep() redraws the chains after it.
 * Contact handlers put off work on the weld and the struck guard until the time step is over.
 * Endings come through delayed calls, and KILL_3 (lost) and KILL_4 (won) let only one through.
 */
#include "levels/level8.h"

#include "content/requirement.h"
#include "events/game_event.h"
#include "game/utilities.h"
#include "levels/placed_scene.h"
#include "main/sound_classes.h"
#include "main/sounds.h"
#include "objects/quest_cars.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "platform/input/mouse_event.h"
#include "platform/input/multitouch.h"
#include "platform/services/capabilities.h"
#include "shapes/primitives.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

namespace {

const platform::RegisterClass<Level8> registerLevel8("Level8");

// The head must stay last, because addView() takes rigBodies.back() as headB.
const char* const kRigBodies[] = {"armT2", "armB2", "armT1", "armB1", "footB2", "footT2", "footB1",
                                  "footT1", "foot1", "foot2", "bodyT", "bodyB", "head"};

// These are the direct children that addView() looks up by name, so a lookup added there needs its
// name here too. Clips nested in others, such as hitAreaMagnet or animManL8, do not belong in this
// list.
const std::vector<std::string> kViewChildren = {
    "censMC", "censMC2", "txtL8", "heroDieMC", "craneJoyHorMC", "craneJoyVerMC", "jScrapCar1", "jScrapCar2", "magnetMC",
    "carBMWmc", "scrapHand1", "scrapHand2", "seeAreaMC", "carBMWWheel1", "carBMWWheel2", "ancJoint", "magnetExtraJoint1",
    "magnetExtraJoint2", "butDown", "butUp", "butRight", "butLeft", "magnetOn", "animMan", "sigaFallL8", "torchFallL8",
    "splashAnMC", "sensFall", "chainText1", "chainText2", "chainText3", "chainText4", "chainText5", "chainText6",
    "chainText7", "chainText8"};

const content::RegisterRequirement sceneNeeds(placedSceneRequirement("Level8", kViewChildren, Level8::placedClipNames()));
// Two frames are needed because onMagnetToggleClick() shows frame 1 for off and frame 2 for on.
const content::RegisterRequirement switchNeeds({.symbol = "Tamsel2CS6_fla::buttonMagnet_781",
                                                .instances = {},
                                                .labels = {},
                                                .minimumFrames = 2,
                                                .declaredBy = "levels::Level8"});
// watch() jumps to Shoot and handleFallContact() to LookDown, while siga gives the place where its
// falling copy starts.
const content::RegisterRequirement guardNeeds({.symbol = "Tamsel2CS6_fla::mainAnim1Lev8_132",
                                               .instances = {"siga"},
                                               .labels = {"Shoot", "LookDown"},
                                               .minimumFrames = 230,
                                               .declaredBy = "levels::Level8"});

// Gives null when the contact has no other record or when that record's owner is already gone,
// since the record holds its owner only weakly.
platform::Ref<platform::Object> ownerOf(kit::ContactEvent& event) {
    kit::FixtureRecord* other = event.otherRecord();
    return other ? other->m_userData.lock() : nullptr;
}

template <class T>
bool is(const platform::Ref<platform::Object>& owner) {
    return platform::as<T>(owner) != nullptr;
}

}  // namespace

Level8::Level8() {
    // This joint has no type or bodies yet; createMagnetWeld() fills them in each time the car is
    // caught.
    jointR = platform::make<kit::Joint>();
    motorLoop = platform::make<FadingLoop>(platform::make<main::magnetMoveS>());
    mission = platform::make<MissionLifeCycle>(*this, events::GameEvent::LEVEL_19_PASSED);
    scale = 30;  // what the loader gives every level; a level shown alone (--scene) gets it too
    applyPlacedParameters();
}

void Level8::create() {
    IPHONE5_MODE = platform::Capabilities::screenResolutionY() == 1136;
    platform::Multitouch::setInputMode(platform::MultitouchInputMode::TOUCH_POINT);
    BOOL_BUTT_UP = BOOL_BUTT_DOWN = BOOL_BUTT_LEFT = BOOL_BUTT_RIGHT = false;
    BOOL_MOVING = BOOL_MOVING2 = BOOL_MAGNET_ON = BOOL_MAGNET = BOOL_MAGNET_BODY = BOOL_ROPE_JOINT = false;
    // The car counts as inside the watched area from the start, until an end contact with
    // seeAreaMC says otherwise. The crane's own flag, SEE_MAGNET, starts the other way round and
    // waits for a begin contact.
    SEE_CAR = true;
    SEE_MAGNET = BOOL_SHOOT_ANIM = MAN_DEATH = KILL_3 = KILL_4 = false;
    kit::World::create();
    // No body of this level is pulled by touch.
    stopListening(this, platform::MouseEvent::MOUSE_DOWN,
                  platform::listener(static_cast<kit::World*>(this), &kit::World::handleDragStart));
    addView();
    addButtonActions();
    // The raised priority puts parseInput() ahead of ordinary listeners for the same event, so the
    // pull and the motor speeds it sets are in place for the step that follows.
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &Level8::parseInput), false, 10);
    listenWhileVisible(this, platform::Event::EXIT_FRAME, platform::listener(this, &Level8::showAfterStep));
}

void Level8::addView() {
    cens = getChildByName("censMC");
    cens2 = getChildByName("censMC2");
    txtL13MC = getChildByName("txtL8");
    for (const auto& hidden : {cens, cens2, txtL13MC}) hidden->setVisible(false);
    motorLoop->start();
    heroDie = child<platform::MovieClip>("heroDieMC");
    heroDie->stop();
    craneJoyHor = child<panels::craneJoystick>("craneJoyHorMC");
    craneJoyVer = child<panels::craneJoystickVer>("craneJoyVerMC");
    craneJoyHor->setLevelParent(platform::Ref<platform::Object>(this));
    craneJoyVer->setLevelParent(platform::Ref<platform::Object>(this));
    jointScrapCar1 = child<kit::Joint>("jScrapCar1");
    jointScrapCar2 = child<kit::Joint>("jScrapCar2");
    magnetMCBody = child<kit::BodyShape>("magnetMC");
    carBMW = child<kit::BodyShape>("carBMWmc");
    scrapHand1Body = child<kit::BodyShape>("scrapHand1");
    scrapHand2Body = child<kit::BodyShape>("scrapHand2");
    seeAreaBody = child<kit::BodyShape>("seeAreaMC");
    carBMWWheelOne = child<kit::BodyShape>("carBMWWheel1");
    carBMWWheelTwo = child<kit::BodyShape>("carBMWWheel2");
    for (const auto& moving : {magnetMCBody, carBMW, scrapHand1Body, scrapHand2Body, carBMWWheelOne, carBMWWheelTwo})
        shapes::cacheAsBitmapAtOwnScale(*moving);
    ancJointMC = child<kit::Joint>("ancJoint");
    magnetExtraJoint1MC = child<kit::Joint>("magnetExtraJoint1");
    magnetExtraJoint2MC = child<kit::Joint>("magnetExtraJoint2");
    using kit::ContactEvent;
    listenWhileVisible(magnetMCBody.get(), ContactEvent::BEGIN_CONTACT, platform::listener(this, &Level8::handleMagnetContact));
    listenWhileVisible(magnetMCBody.get(), ContactEvent::END_CONTACT, platform::listener(this, &Level8::handleMagnetEndContact));
    listenWhileVisible(seeAreaBody.get(), ContactEvent::BEGIN_CONTACT, platform::listener(this, &Level8::handleSeeAreaContact));
    listenWhileVisible(seeAreaBody.get(), ContactEvent::END_CONTACT, platform::listener(this, &Level8::handleSeeAreaEndContact));
    // The wheels are bodies of their own, so they need the listener as well: a wheel that strikes
    // the guard kills him just as the car's body does.
    for (const auto& car : {carBMW, carBMWWheelOne, carBMWWheelTwo})
        listenWhileVisible(car.get(), ContactEvent::BEGIN_CONTACT, platform::listener(this, &Level8::handleBMWContact));
    hitAreaMagnetMC = magnetMCBody->getChildByName("hitAreaMagnet");
    hitAreaMagnetMC->setVisible(false);
    buttonDown = child<platform::Sprite>("butDown");
    buttonUp = child<platform::Sprite>("butUp");
    buttonRight = child<platform::Sprite>("butRight");
    buttonLeft = child<platform::Sprite>("butLeft");
    buttonOnMagnet = child<platform::MovieClip>("magnetOn");
    animationMan = child<platform::MovieClip>("animMan");
    animationManMain = animationMan->child<platform::MovieClip>("animManL8");
    sigaMC = animationManMain->getChildByName("siga");
    sigaFallL8MC = child<platform::MovieClip>("sigaFallL8");
    sigaFallL8MC->stop();
    torchFallL8MC = child<platform::MovieClip>("torchFallL8");
    torchFallL8MC->stop();
    splashAn = child<platform::MovieClip>("splashAnMC");
    splashAn->stop();
    // One offset spreads the controls apart: with 40, the horizontal stick moves 40 to the left,
    // while the vertical stick and the magnet switch move 40 to the right.
    const double offset = game::Utilities::_buttOffsetX;
    buttonOnMagnet->setX(buttonOnMagnet->x() + offset);
    craneJoyHor->setX(craneJoyHor->x() - offset);
    craneJoyVer->setX(craneJoyVer->x() + offset);
    // Emptied first so that a second create() does not leave the old bodies in the list and double
    // its length.
    rigBodies.clear();
    for (const char* name : kRigBodies) rigBodies.push_back(animationMan->child<kit::BodyShape>(name));
    headB = rigBodies.back();
    holeHMC = headB->getChildByName("holeHB");
    holeHMC->setVisible(false);
    seeAreaImg = animationMan->getChildByName("seeAreaImgMC");
    // The guard is shown as a drawing while he lives; showManHit() hides the drawing and shows
    // these bodies in its place.
    for (const auto& body : rigBodies) body->setVisible(false);
    sensorFall = child<kit::BodyShape>("sensFall");
    listenWhileVisible(sensorFall.get(), ContactEvent::BEGIN_CONTACT, platform::listener(this, &Level8::handleFallContact));
    addChild(jointR);
    mission->showHud();
    ropeTextures.clear();
    for (int n = 1; n <= 8; ++n) {
        // chainText1 lands in slot 0, which is why buildChains() subtracts 1 from its sprite
        // numbers.
        ropeTextures.push_back(child<platform::Sprite>("chainText" + std::to_string(n)));
        shapes::cacheAsBitmapAtOwnScale(*ropeTextures.back());
    }
    // This comes last because it reads the three end joints, the magnet's place among the children
    // and the eight link sprites, all bound above.
    buildChains();
}

// Builds two chains of four links that share their top particle. Particle 0 sits at ancJointMC; 1
// to 3 lead to 4 on the magnet's first joint, and 5 to 7 lead to 8 on its second. pinChains()
// relies on these numbers, so the order of the push_back calls must not change. Any earlier rope
// world is cleared first.
void Level8::buildChains() {
    if (w) w->clearEverything();
    w = platform::make<Flave::FlaveWorld>();
    w->clipBounds = platform::Rectangle(-200, -200, 880, 520);
    w->consIterations = 2;
    w->iterations = 1;
    w->grav = Flave::Vector2(0, 0.15);
    // The chains go below the magnet and also below the clip just under it. With the magnet at
    // index 10 they are inserted at 9, which moves the old clip 9 to 10 and the magnet to 11. The
    // magnet must therefore not be the lowest child.
    addChildAt(w, getChildIndex(magnetMCBody) - 1);
    auto end = [this](const platform::Ref<kit::Joint>& clip) { return w->addParticle(clip->x(), clip->y(), true, 5, 30); };
    std::vector<platform::Ref<Flave::Particle>> p;
    p.push_back(end(ancJointMC));
    for (auto [x, y] : {std::pair{181.0, 101.0}, {175.0, 110.0}, {168.0, 119.0}}) p.push_back(w->addParticle(x, y, false, 3, 30));
    p.push_back(end(magnetExtraJoint1MC));
    for (auto [x, y] : {std::pair{195.0, 101.0}, {200.0, 110.0}, {208.0, 119.0}}) p.push_back(w->addParticle(x, y, false, 3, 30));
    p.push_back(end(magnetExtraJoint2MC));
    // Creation order and the link sprite of each (chainText numbers).
    const struct {
        int a, b, sprite;
    } links[] = {{1, 2, 3}, {3, 4, 1}, {0, 1, 4}, {2, 3, 2}, {5, 6, 5}, {7, 8, 7}, {0, 5, 6}, {6, 7, 8}};
    for (const auto& link : links) {
        auto c = w->addConstraint(p[link.a], p[link.b], -1, 0.5, false);
        // The first entry, {1, 2, 3}, ties the particles that start at (181, 101) and (175, 110)
        // and gives them ropeTextures[2], which is chainText3.
        c->setSprite(ropeTextures[link.sprite - 1], false, false);
    }
}

void Level8::addButtonActions() {
    using platform::MouseEvent;
    buttonDown->addEventListener(MouseEvent::MOUSE_DOWN, platform::listener(this, &Level8::handleButtonDown));
    buttonDown->addEventListener(MouseEvent::MOUSE_UP, platform::listener(this, &Level8::unhandleButtonDown));
    buttonUp->addEventListener(MouseEvent::MOUSE_DOWN, platform::listener(this, &Level8::handleButtonUp));
    buttonUp->addEventListener(MouseEvent::MOUSE_UP, platform::listener(this, &Level8::unhandleButtonUp));
    buttonRight->addEventListener(MouseEvent::MOUSE_DOWN, platform::listener(this, &Level8::handleButtonRight));
    buttonRight->addEventListener(MouseEvent::MOUSE_UP, platform::listener(this, &Level8::unhandleButtonRight));
    buttonLeft->addEventListener(MouseEvent::MOUSE_DOWN, platform::listener(this, &Level8::handleButtonLeft));
    buttonLeft->addEventListener(MouseEvent::MOUSE_UP, platform::listener(this, &Level8::unhandleButtonLeft));
    buttonOnMagnet->addEventListener(platform::TouchEvent::TOUCH_TAP, platform::listener(this, &Level8::onMagnetToggleClick));
}

// --- controls ---

void Level8::handleButtonUp(platform::Event&) { BOOL_BUTT_UP = true; }
void Level8::unhandleButtonUp(platform::Event&) { BOOL_BUTT_UP = false; }
void Level8::handleButtonDown(platform::Event&) { BOOL_BUTT_DOWN = true; }
void Level8::unhandleButtonDown(platform::Event&) { BOOL_BUTT_DOWN = false; }
void Level8::handleButtonLeft(platform::Event&) { BOOL_BUTT_LEFT = true; }
void Level8::unhandleButtonLeft(platform::Event&) { BOOL_BUTT_LEFT = false; }
void Level8::handleButtonRight(platform::Event&) { BOOL_BUTT_RIGHT = true; }
void Level8::unhandleButtonRight(platform::Event&) { BOOL_BUTT_RIGHT = false; }

// Switching off breaks the weld and clears BOOL_ROPE_JOINT, so the magnet can pull and catch again
// later. Switching on makes no weld by itself: parseInput() starts pulling, and the weld waits for
// a begin contact with the car in handleMagnetContact().
void Level8::onMagnetToggleClick(platform::TouchEvent&) {
    main::sounds::PlaySnd("controlPanClick", 1, nullptr);
    if (BOOL_MAGNET_ON) {
        BOOL_MAGNET_ON = false;
        BOOL_ROPE_JOINT = false;
        jointR->destroy();
        buttonOnMagnet->gotoAndStop(1);
    } else {
        BOOL_MAGNET_ON = true;
        buttonOnMagnet->gotoAndStop(2);
    }
}

// --- every frame ---

int Level8::watchFrame() const { return animationManMain ? animationManMain->currentFrame() : 0; }

// Order matters at the end: driveArms() sets BOOL_MOVING and BOOL_MOVING2, and watch() reads them
// straight after, so the guard judges this frame's movement and not the last one's.
void Level8::parseInput(platform::Event&) {
    if (cens2->visible()) {
        // The head's position is relative to animationMan, so the parent's is added to get level
        // coordinates: a head at (10, -40) in a figure at (300, 200) puts the overlay at (310,
        // 160).
        cens2->setX(headB->x() + animationMan->x());
        cens2->setY(headB->y() + animationMan->y());
    }
    // The hit test is read only while the magnet pulls (switched on, not yet welded to the car);
    // nothing between here and the pull changes either switch.
    const bool pulling = BOOL_MAGNET_ON && !BOOL_ROPE_JOINT;
    if (pulling) BOOL_MAGNET = hitAreaMagnetMC->hitTestObject(carBMW);
    w->Step();
    w->Draw();
    pinChains();
    if (pulling && BOOL_MAGNET) {
        b2Body* car = carBMW->b2body().get();
        b2Body* magnet = magnetMCBody->b2body().get();
        // The force is proportional to the vector between the two centres, so at 2 m it is twice
        // as strong as at 1 m. Applied at the car's centre of mass it adds no spin, and the last
        // argument wakes a sleeping car, which would otherwise ignore it.
        if (car && magnet) car->ApplyForce(kPull * (magnet->GetWorldCenter() - car->GetWorldCenter()), car->GetWorldCenter(), true);
    }
    // Both clips restart together so that the guard's drawing and the figure carrying it stay in
    // step. The test is for this exact frame, so a sequence played from a later frame is not
    // pulled back.
    if (animationManMain->currentFrame() == kLoopEnd) {
        animationMan->gotoAndPlay(1);
        animationManMain->gotoAndPlay(1);
    }
    driveArms();
    watch();
}

void Level8::pinChains() {
    // The numbers 0, 4 and 8 are the shared top and the two lower ends, in the order buildChains()
    // adds the particles.
    pinRopes(*w, {{0, ancJointMC, 0, 0}, {4, magnetExtraJoint1MC, 0, 0}, {8, magnetExtraJoint2MC, 0, 0}});
}

// This frame's handler runs before the physics step, so the chains it draws trail the crane's tip
// and the magnet by the step and their ends by one more. After the step the chains are drawn
// again from the joints where the arm and the magnet now stand, so the chains shown tie the parts shown.
void Level8::showAfterStep(platform::Event&) {
    if (!w) return;
    pinChains();
    w->Draw();
}

void Level8::driveArms() {
    // Once the guard shoots or a result has been sent, the buttons no longer matter. MAN_DEATH is
    // not tested, so after a hit the crane still answers until gameOverScreen() sets KILL_3.
    if (BOOL_SHOOT_ANIM || KILL_3 || KILL_4) {
        motorLoop->fadeTo(0, 0.3);
        jointScrapCar1->setMotorSpeed(0);
        BOOL_MOVING = false;
        jointScrapCar2->setMotorSpeed(0);
        BOOL_MOVING2 = false;
        return;
    }
    // Each rule that applies starts its own fade; the newest takes the volume over, so the
    // second arm's rules, which run last, decide whether the motor is heard.
    const double boom = scrapHand1Body->rotation();
    auto drive = [this](kit::Joint& pivot, double speed, bool& moving) {
        motorLoop->fadeTo(speed == 0 ? 0 : 1, speed == 0 ? 0.3 : 1);
        pivot.setMotorSpeed(speed);
        // The flag follows the commanded speed, not the arm's real motion, and is what watch()
        // takes as a moving crane.
        moving = speed != 0;
    };
    // Rules run in order and a later one overrides an earlier one. With both buttons held and the
    // boom at 50, down is applied and then up, so up wins; in the same way left wins over right.
    // The zero rule for an arm needs both of its buttons released.
    if (BOOL_BUTT_DOWN && boom < 80) drive(*jointScrapCar1, kArmSpeed, BOOL_MOVING);
    if (BOOL_BUTT_UP && boom > 20) drive(*jointScrapCar1, -kArmSpeed, BOOL_MOVING);
    if (!BOOL_BUTT_DOWN && !BOOL_BUTT_UP) drive(*jointScrapCar1, 0, BOOL_MOVING);
    if (BOOL_BUTT_RIGHT) drive(*jointScrapCar2, -kArmSpeed, BOOL_MOVING2);
    if (BOOL_BUTT_LEFT) drive(*jointScrapCar2, kArmSpeed, BOOL_MOVING2);
    if (!BOOL_BUTT_RIGHT && !BOOL_BUTT_LEFT) drive(*jointScrapCar2, 0, BOOL_MOVING2);
}

void Level8::watch() {
    if (!looking()) return;
    // A crane at rest is not noticed even in view, nor is a car that the magnet neither touches
    // nor holds. Swinging an arm while a BoxCar is in the area is enough, and so is a welded car
    // in the area with the arms still.
    const bool craneSeen = (BOOL_MOVING || BOOL_MOVING2) && SEE_MAGNET;
    const bool carSeen = SEE_CAR && (BOOL_ROPE_JOINT || BOOL_MAGNET_BODY);
    if (!craneSeen && !carSeen) return;
    platform::trace("Level8", "See");
    // The condition can hold for many frames in a row, so the flag lets the animation, the sound
    // and the delayed loss start just once.
    if (!BOOL_SHOOT_ANIM) {
        animationManMain->gotoAndPlay("Shoot");
        animationMan->stop();
        tween::TweenPlus::delayedCall(kShotDelay, tween::callback(this, &Level8::gameOverScreen));
        heroDie->play();
        if (game::Utilities::_CENSOR) cens->setVisible(true);
    }
    BOOL_SHOOT_ANIM = true;
}

// --- contacts ---

void Level8::hitByRig(kit::ContactEvent& event) {
    auto owner = ownerOf(event);
    const bool body = is<shapes::boxDynX>(owner), head = is<shapes::circleHead>(owner);
    if (!body && !head) return;
    platform::trace("Level8", body ? "Body" : "Head");
    // Box2D locks its world while it reports contacts, so the change of figure waits until the
    // step is over. MAN_DEATH is set at once, so a second contact in the same step does not queue
    // it again; the captured reference keeps the level alive until then.
    if (!MAN_DEATH) doOutsideTimeStep([self = platform::Ref<Level8>(this)] { self->showManHit(); });
    MAN_DEATH = true;
}

void Level8::handleMagnetContact(kit::ContactEvent& event) {
    if (is<objects::carBMW330>(ownerOf(event))) {
        main::sounds::PlaySnd("magnetCarContact", 1, nullptr);
        platform::trace("Level8", "Magnet Contact");
        BOOL_MAGNET_BODY = true;
        // The weld cannot be made inside a contact callback, as Box2D forbids creating joints
        // during a step. BOOL_ROPE_JOINT is raised before the joint exists, so that further
        // contacts in this step ask for no second weld and parseInput() stops pulling.
        if (!BOOL_ROPE_JOINT && BOOL_MAGNET_ON) {
            platform::trace("Level8", "rope joint created");
            doOutsideTimeStep([self = platform::Ref<Level8>(this)] { self->createMagnetWeld(); });
            BOOL_ROPE_JOINT = true;
        }
    }
    // The magnet can strike the guard too, so the same contact is also tested against his body
    // parts.
    hitByRig(event);
}

void Level8::handleMagnetEndContact(kit::ContactEvent& event) {
    if (!is<objects::carBMW330>(ownerOf(event))) return;
    platform::trace("Level8", "Magnet End Contact");
    // Only the touch ends here; a weld stays until the switch is turned off, and a welded car is
    // still noticed through BOOL_ROPE_JOINT.
    BOOL_MAGNET_BODY = false;
}

// Entering the area raises no alarm by itself. It only sets half of a condition, which watch()
// joins with movement or the magnet's hold on each frame while the guard is looking.
void Level8::handleSeeAreaContact(kit::ContactEvent& event) {
    auto owner = ownerOf(event);
    if (is<objects::carBMW330>(owner)) SEE_CAR = true;
    if (is<shapes::BoxCar>(owner)) SEE_MAGNET = true;
}

void Level8::handleSeeAreaEndContact(kit::ContactEvent& event) {
    auto owner = ownerOf(event);
    if (is<objects::carBMW330>(owner)) SEE_CAR = false;
    if (is<shapes::BoxCar>(owner)) SEE_MAGNET = false;
}

void Level8::handleBMWContact(kit::ContactEvent& event) { hitByRig(event); }

// Must run outside the time step. The same joint object is reused for each catch, after
// onMagnetToggleClick() has destroyed the previous weld.
void Level8::createMagnetWeld() {
    jointR->type = "Weld";
    jointR->bodyShape1 = magnetMCBody;
    jointR->bodyShape2 = carBMW;
    jointR->create();
}

void Level8::showManHit() {
    if (game::Utilities::_CENSOR) cens2->setVisible(true);
    main::sounds::PlaySnd("magnetBodyHit", 1, nullptr);
    seeAreaImg->setVisible(false);
    animationManMain->setVisible(false);
    animationManMain->stop();
    animationMan->stop();
    for (const auto& body : rigBodies) body->setVisible(true);
    sigaFallL8MC->setX(sigaMC->x() + animationMan->x());
    sigaFallL8MC->setY(sigaMC->y() + animationMan->y());
    sigaFallL8MC->play();
    torchFallL8MC->play();  // the drawing that held it is hidden
    // The loss is delayed so that the fall can be seen. MAN_DEATH is already set by then, which
    // blocks a win during the wait and makes gameOverScreen() show the text.
    tween::TweenPlus::delayedCall(kHitDelay, tween::callback(this, &Level8::gameOverScreen));
}

void Level8::handleFallContact(kit::ContactEvent& event) {
    auto owner = ownerOf(event);
    if (is<objects::carBMW330>(owner)) {
        main::sounds::PlaySnd("splashWater", 1, nullptr);
        // Starting only from frame 1 keeps a second body or a repeated contact from restarting a
        // splash in progress.
        if (splashAn->currentFrame() == 1) splashAn->play();
        // A car can touch the sensor more than once, so the guard's look down is started only if
        // he is not already in that sequence.
        if (animationManMain->currentLabel() != "LookDown") {
            animationManMain->gotoAndPlay("LookDown");
            animationMan->stop();
            sigaFallL8MC->setX(sigaMC->x() + animationMan->x());
            sigaFallL8MC->setY(sigaMC->y() + animationMan->y());
            sigaFallL8MC->play();
        }
        seeAreaImg->setVisible(false);
        // Each contact of the car queues another call, and the KILL flags drop the extra ones. If
        // the car falls first and a body part soon after, the win falls due first and stands,
        // unless MAN_DEATH was set in the meantime.
        tween::TweenPlus::delayedCall(kSplashDelay, tween::callback(this, &Level8::levelCompleteScreen));
        platform::trace("Level8", "FallCar");
    }
    if (is<shapes::boxDynX>(owner)) {
        main::sounds::PlaySnd("splashWater", 1, nullptr);
        if (splashAn->currentFrame() == 1) splashAn->play();
        tween::TweenPlus::delayedCall(kSplashDelay, tween::callback(this, &Level8::gameOverScreen));
        platform::trace("Level8", "FallMan");
    }
}

// --- results: the first to fall due is sent, the other is dropped ---

void Level8::levelCompleteScreen() {
    // The conditions are checked when the delayed call falls due, not when the car fell, so a
    // guard struck during the wait turns the win down.
    if (MAN_DEATH || KILL_4 || KILL_3) return;
    KILL_4 = true;
    mission->levelCompleteScreen();
}

void Level8::gameOverScreen() {
    // Unlike a win, a loss is not blocked by MAN_DEATH, which here only decides whether the text
    // appears. KILL_3 also stops both arms from the next frame on.
    if (KILL_3 || KILL_4) return;
    if (MAN_DEATH) txtL13MC->setVisible(true);
    KILL_3 = true;
    mission->gameOverScreen();
}

void Level8::destroy() {
    // The rope world and the motor sound are shut down first, while the clips they were set up
    // with still belong to a live level; the base class is torn down last.
    if (w) w->clearEverything();
    motorLoop->stop();
    kit::World::destroy();
}

}  // namespace levels
