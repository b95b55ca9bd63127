/*
 * Plays a coin toss whose winner is drawn before the coin moves. addView() draws the face and sets
 * WIN from the bet, so the bet flag must be set before create() runs. From then on the physics
 * settles two things: whether the toss counts, and which of two overlay clips shows the drawn
 * face. The contact handler records that the coin met the finger and the table, parseInput() waits
 * for it to come to rest, and checkCoinSide() shows the face and counts the result.
 */
#include "levels/level23.h"

#include <cstdlib>

#include "content/requirement.h"
#include "events/game_event.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "shapes/primitives.h"

namespace levels {

namespace {

const platform::RegisterClass<Level23> registerLevel23("Level23");

const content::RegisterRequirement coinTableNeeds({.symbol = "Level23",
                                                   .instances = {"handStat", "fingerCasino", "tableCasino",
                                                                 "__id744_", "__id745_", "__id746_", "__id747_",
                                                                 "coinCasino", "__id748_", "__id749_", "__id750_",
                                                                 "__id751_", "__id752_", "__id753_", "__id754_",
                                                                 "__id755_", "__id756_", "__id757_", "__id758_",
                                                                 "__id759_", "__id760_", "__id761_", "coinCasIconMC",
                                                                 "restBut", "tutorCoinMC"},
                                                   .labels = {},
                                                   .minimumFrames = 1,
                                                   .declaredBy = "Level23"});

const objects::ParameterValues kStatic{{"type", "Static"}};

}  // namespace

// Expects degrees from -180 to 180: -178 gives 2 and 90 gives none, while 355 would give none
// although the coin lies flat. The 5 degree margin allows for a coin that settles slightly tilted.
std::optional<int> coinOverlayAt(std::int32_t degrees) {
    const std::int32_t a = std::abs(degrees);
    if (a <= 5) return 1;
    if (a >= 175 && a <= 180) return 2;
    return std::nullopt;
}

Level23::Level23() : CasinoTable({events::GameEvent::SHOW_CASINO_SCREEN2_WIN, events::GameEvent::SHOW_CASINO_SCREEN2_LOSE}, "tutorCoin") {
    applyPlacedParameters();
}

void Level23::applyPlacedParameters() {
    auto body = [this](const char* name, const objects::ParameterValues& values) {
        objects::assignBodyParameters(child<kit::BodyShape>(name), values);
    };
    body("handStat", kStatic);
    // Box2D normally sweeps fast dynamic bodies against static ones only. The bullet flag on
    // finger and coin adds the sweep between moving bodies, so a quick flick cannot jump through
    // the coin within one step.
    body("fingerCasino", {{"bullet", true}, {"type", "Dynamic"}});
    body("tableCasino", kStatic);
    for (const char* name : {"__id744_", "__id745_", "__id746_"}) body(name, kStatic);
    objects::assignJointParameters(
        child<kit::Joint>("__id747_"),
        objects::jointValues({.instance = "__id747_", .type = "Revolute", .target1Name = "handStat",
                              .target2Name = "fingerCasino", .enableLimit = true, .lowerLimit = -0.1, .upperLimit = 2.0,
                              .other = {{"enableMotor", true}, {"spring", true}, {"springConstant", 12.0},
                                        {"springDamping", 0.65}, {"frequencyHz", 15.0}, {"dampingRatio", 3.0}}}));
    // With dragging off, the player cannot pick the coin up and has to move it with the finger.
    body("coinCasino", {{"allowDragging", false}, {"bullet", true}, {"density", 0.5}, {"type", "Dynamic"}});
    // The temporary string lives until the end of the full call, so the pointer stays valid while
    // body() uses it.
    for (int id = 748; id <= 761; ++id) body(("__id" + std::to_string(id) + "_").c_str(), kStatic);
}

void Level23::create() {
    World::create();
    addView();
    // Follows addView(), which finds the restart button that this call attaches a listener to.
    addButtonActions();
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &Level23::parseInput), false, 10);
}

void Level23::destroy() { World::destroy(); }

void Level23::addView() {
    setUpTutorial("tutorCoinMC");
    buttonForRestart = getChildByName("restBut");
    buttonForRestart->setVisible(false);
    bodyFinger = child<kit::BodyShape>("fingerCasino");
    bodyCoin = child<kit::BodyShape>("coinCasino");
    cacheAsBitmap(*bodyFinger);
    cacheAsBitmap(*bodyCoin);
    coinSide1 = bodyCoin->child<platform::MovieClip>("coinSide1MC");
    coinSide2 = bodyCoin->child<platform::MovieClip>("coinSide2MC");
    coinSide1->setVisible(false);
    coinSide2->setVisible(false);
    coinCasIcon = child<platform::MovieClip>("coinCasIconMC");
    coinCasIcon->stop();
    listenWhileVisible(bodyCoin.get(), kit::ContactEvent::BEGIN_CONTACT, platform::listener(this, &Level23::handleContactCoin));
    // The face is drawn now: the side bet on comes up four times in five.
    if (COIN1_SEL) {
        coinCasIcon->gotoAndStop(2);
        // Weights 1 and 4 give a 1 four times in five, and 1 is the winning value for this bet.
        // The icon's frame 2 matches the overlay frame that a drawn 1 shows later.
        opponentScoreVar = pseudoRandom({{0, 1}, {1, 4}});
        WIN = opponentScoreVar == 1;
    } else if (COIN2_SEL) {
        coinCasIcon->gotoAndStop(1);
        // The mirror case: weights 4 and 1 favour 0, which wins here and matches the icon's frame
        // 1. With neither bet flag set there is no draw and WIN stays false.
        opponentScoreVar = pseudoRandom({{0, 4}, {1, 1}});
        WIN = opponentScoreVar == 0;
    }
    rememberTutorial();
}

void Level23::addButtonActions() {
    // The cast makes the listener's object type match the class that declares the inherited
    // handler.
    buttonForRestart->addEventListener(platform::MouseEvent::CLICK, platform::listener(static_cast<CasinoTable*>(this), &CasinoTable::handleRestart));
}

void Level23::handleContactCoin(kit::ContactEvent& event) {
    kit::FixtureRecord* record = event.otherRecord();
    platform::Ref<platform::Object> other = record ? record->m_userData.lock() : nullptr;
    if (platform::as<shapes::boxDyn>(other)) {
        platform::trace("FingerCoin");
        // This flag and TABLE_COIN are never cleared in this class, so one touch counts for the
        // rest of the toss.
        FINGER_COIN = true;
    }
    if (platform::as<shapes::boxSens1>(other)) {
        platform::trace("TableCoin");
        TABLE_COIN = true;
    }
}

void Level23::parseInput(platform::Event&) {
    SLEEP_COIN = bodyCoin->b2body()->IsAwake();
    // Before the flick a coin may already be asleep without having touched the table, which the
    // next test would take for a failed toss.
    if (!FINGER_COIN) return;
    if (!TABLE_COIN && !SLEEP_COIN && !resultCounted()) {
        platform::trace("restart");
        restartLevel();
    }
    // CHECK_COIN_SIDE limits the reading to one frame; a resting coin would otherwise be counted
    // again on every following frame.
    if (TABLE_COIN && !SLEEP_COIN && !CHECK_COIN_SIDE) {
        platform::trace(std::to_string(restingDegrees(*bodyCoin)));
        checkCoinSide();
        CHECK_COIN_SIDE = true;
    }
}

void Level23::checkCoinSide() {
    const std::int32_t a = restingDegrees(*bodyCoin);
    const auto overlay = coinOverlayAt(a);
    platform::trace(std::to_string(a));
    if (!overlay) {
        platform::trace("Restart");
        restartLevel();
        return;
    }
    platform::trace("coinSide");
    const auto& side = *overlay == 1 ? coinSide1 : coinSide2;
    side->setVisible(true);
    // Clip frames count from 1, so a drawn 0 shows frame 1 and a drawn 1 shows frame 2 on either
    // overlay. A coin resting at 179 degrees after a draw of 1 shows frame 2 of coinSide2: the
    // angle picks the clip, not the face.
    side->gotoAndStop(opponentScoreVar + 1);
    platform::trace(WIN ? "Win" : "Lose");
    countResult(WIN);
}

}  // namespace levels
