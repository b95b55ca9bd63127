/*
 * Plays a dice throw against an opponent's total that is drawn and displayed before the player
 * acts. The three dice wait in a glass at random angles until a tap on the shoot button removes
 * the lid and wakes them. A contact handler notes that a die reached the table, and parseInput()
 * waits until all three bodies sleep. checkDiceSide() then turns the resting angles into faces and
 * compares the sums; a tie or an unreadable die leads to a restart instead of a result.
 */
#include "levels/level24.h"

#include <cmath>
#include <cstdlib>

#include "content/requirement.h"
#include "events/game_event.h"
#include "kit/physics_events.h"
#include "main/sounds.h"
#include "misc/util.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/core/math.h"
#include "platform/core/trace.h"
#include "platform/input/multitouch.h"
#include "shapes/primitives.h"

namespace levels {

namespace {

const platform::RegisterClass<Level24> registerLevel24("Level24");

const content::RegisterRequirement diceTableNeeds[] = {
    content::RegisterRequirement({.symbol = "Level24",
                                  .instances = {"__id764_", "__id765_", "__id766_", "tableCasino", "dice1Casino",
                                                "dice2Casino", "dice3Casino", "__id767_", "__id768_", "glBody",
                                                "opponentScore", "playerCasinoScore", "restBut", "shootBut",
                                                "tutorDiceMC"},
                                  .labels = {},
                                  .minimumFrames = 1,
                                  .declaredBy = "Level24"}),
    content::RegisterRequirement({.symbol = "Tamsel2CS6_fla::armCasinoAnim_992",
                                  .instances = {},
                                  .labels = {},
                                  .minimumFrames = 36,
                                  .declaredBy = "Level24"}),
};

const objects::ParameterValues kStatic{{"type", "Static"}};
// The bullet flag makes Box2D sweep a die against other moving bodies too, so fast dice do not
// pass through each other. Dragging is off so that the player cannot turn a die by hand.
const objects::ParameterValues kDie{{"allowDragging", false}, {"bullet", true}, {"type", "Dynamic"}};

}  // namespace

// The weights add up to 30.016. Totals 5 to 8 hold 23 of that, about 77 percent, and totals of 10
// or more about 10 percent. An 18 comes up about once in 5000 draws and can be tied but not
// beaten. Totals 4 and 17 are not in the table.
const WeightedTable& opponentScoreTable() {
    static const WeightedTable table{{3, 3},    {5, 6},     {6, 6},    {7, 6},     {8, 5},     {9, 1},     {10, 0.9},
                                     {11, 0.85}, {12, 0.7}, {13, 0.35}, {14, 0.15}, {15, 0.05}, {16, 0.01}, {18, 0.006}};
    return table;
}

// Two drawings are in use: the first die has its own, and the second and third share the other. At
// 90 degrees the first die shows 6 and at -90 it shows 1. An angle outside the four windows, such
// as 45, gives none.
std::optional<std::int32_t> dieFaceAt(bool firstDie, std::int32_t degrees) {
    // Faces at opposite angles add up to 7 on both drawings.
    if (std::abs(degrees) <= 5) return firstDie ? 4 : 6;
    // The absolute value is needed because an upside-down die can rest at 178 as well as at -178.
    if (std::abs(degrees) >= 175 && std::abs(degrees) <= 180) return firstDie ? 3 : 1;
    if (degrees >= -95 && degrees <= -85) return firstDie ? 1 : 3;
    if (degrees >= 85 && degrees <= 95) return firstDie ? 6 : 4;
    return std::nullopt;
}

// Unlike dieFaceAt(), this gives a face for a tilted die too, by rounding to the nearest quarter
// turn. For the first die, 130 degrees is 1.44 quarters, rounds to 1 and gives face 6 at 90. An
// angle of 200 rounds to 2, folds to -2 and gives face 3 at -180.
DieTop dieTopAt(bool firstDie, double degrees) {
    auto quarter = static_cast<std::int32_t>(std::lround(degrees / 90.0)) % 4;
    if (quarter > 1) quarter -= 4;
    if (quarter < -2) quarter += 4;
    const std::int32_t resting = quarter * 90;
    // After the folding, quarter lies between -2 and 1, so resting is -180, -90, 0 or 90.
    // dieFaceAt() has a face for each of these, which is why the optional can be read without a
    // test; widening the range would break that.
    return {*dieFaceAt(firstDie, resting), resting};
}

Level24::Level24() : CasinoTable({events::GameEvent::SHOW_CASINO_SCREEN_WIN, events::GameEvent::SHOW_CASINO_SCREEN_LOSE}, "tutorDice") {
    applyPlacedParameters();
}

void Level24::applyPlacedParameters() {
    auto body = [this](const char* name, const objects::ParameterValues& values) {
        objects::assignBodyParameters(child<kit::BodyShape>(name), values);
    };
    body("__id764_", kStatic);
    body("__id765_", kStatic);
    // The joint slides along the vertical axis, one unit at most in either direction.
    objects::assignJointParameters(child<kit::Joint>("__id766_"),
                                   objects::jointValues({.instance = "__id766_", .type = "Prismatic", .target1Name = "",
                                                         .target2Name = "", .enableLimit = true, .lowerLimit = -1,
                                                         .upperLimit = 1, .other = {{"axisX", 0.0}, {"axisY", 1.0}}}));
    body("tableCasino", kStatic);
    body("dice1Casino", kDie);
    body("dice2Casino", kDie);
    body("dice3Casino", kDie);
    body("__id767_", kStatic);
    body("__id768_", kStatic);
}

void Level24::create() {
    // The shoot button listens for TOUCH_TAP, which needs touch point input.
    platform::Multitouch::setInputMode(platform::MultitouchInputMode::TOUCH_POINT);
    World::create();
    addView();
    addButtonActions();
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &Level24::parseInput), false, 10);
    // After the clips have followed their bodies (priority -10), so the faces match this step.
    listenWhileVisible(this, kit::StepEvent::STEP, platform::listener(this, &Level24::followDiceFaces), false, -15);
}

void Level24::destroy() { World::destroy(); }

void Level24::addView() {
    setUpTutorial("tutorDiceMC");
    opponentScoreVar = pseudoRandom(opponentScoreTable());
    opponentScoreTxt = child<platform::TextField>("opponentScore");
    opponentScoreTxt->setText(std::to_string(opponentScoreVar));
    playerCasinoScoreTxt = child<platform::TextField>("playerCasinoScore");
    bodyGlass = child<kit::BodyShape>("glBody");
    bodyGlassTop = bodyGlass->child<kit::BodyShape>("topGlass");
    armCasinoMC = bodyGlass->child<platform::MovieClip>("armCasino");
    armCasinoMC->stop();
    cacheAsBitmap(*bodyGlass);
    buttonForShoot = getChildByName("shootBut");
    buttonForRestart = getChildByName("restBut");
    buttonForRestart->setVisible(false);
    bodyDice1 = child<kit::BodyShape>("dice1Casino");
    bodyDice2 = child<kit::BodyShape>("dice2Casino");
    bodyDice3 = child<kit::BodyShape>("dice3Casino");
    for (const auto& die : dice()) cacheAsBitmap(*die);
    // The bodies are made after this set-up, at these angles.
    for (const auto& die : dice()) die->setRotation(platform::math::round(platform::math::random() * 360 - 180));
    // Has to follow the random turn above, because it picks the faces from the rotation. The
    // angles are whole degrees from -180 to 180.
    showTopFaces();
    for (const auto& die : dice()) {
        listenWhileVisible(die.get(), kit::ContactEvent::BEGIN_CONTACT, platform::listener(this, &Level24::handleContactDice));
    }
    rememberTutorial();
}

void Level24::addButtonActions() {
    buttonForShoot->addEventListener(platform::TouchEvent::TOUCH_TAP, platform::listener(this, &Level24::handleShoot));
    buttonForRestart->addEventListener(platform::MouseEvent::CLICK,
                                       platform::listener(static_cast<CasinoTable*>(this), &CasinoTable::handleRestart));
}

void Level24::handleShoot(platform::Event&) {
    // The lid can be taken away just once, so a second tap must not get past this line.
    if (thrown_) return;
    // The arm is a child of the glass, and a cached glass would have to be drawn into its bitmap
    // again for each frame of the arm's animation.
    bodyGlass->setCacheAsBitmap(false);
    main::sounds::PlaySnd("click1");
    platform::trace("Shoot");
    buttonForShoot->setVisible(false);
    armCasinoMC->play();
    misc::Util::remove(bodyGlassTop.get());
    thrown_ = true;
    // The dice settled on the lid and slept; with the lid gone they must fall.
    for (const auto& die : dice()) {
        // Dice left asleep would also meet the thrown and all asleep test in parseInput() and
        // restart the round before they fell. A die without a body is skipped.
        if (auto b = die->b2body()) b->SetAwake(true);
    }
}

void Level24::handleContactDice(kit::ContactEvent& event) {
    kit::FixtureRecord* record = event.otherRecord();
    platform::Ref<platform::Object> other = record ? record->m_userData.lock() : nullptr;
    if (!platform::as<shapes::boxSens1>(other)) return;
    platform::trace("TableDice");
    // One flag serves all three dice, so the first one to touch the table sets it.
    TABLE_DICE = true;
}

void Level24::showTopFaces() {
    const auto all = dice();
    for (std::size_t i = 0; i < all.size(); ++i) {
        auto face = all[i] ? all[i]->child<platform::MovieClip>("faceMC") : nullptr;
        if (!face) continue;
        const DieTop top = dieTopAt(i == 0, all[i]->rotation());
        face->gotoAndStop(top.face);
        // The face is a child of the die and turns with it, so the opposite quarter turn keeps the
        // drawing within 45 degrees of upright. A die at 93 degrees has its face turned by -90 and
        // shows it tilted by 3.
        face->setRotation(-top.quarterTurn);
    }
}

void Level24::parseInput(platform::Event&) {
    // The three SLEEP flags hold true while a die is awake, so the test below negates them.
    SLEEP_DICE1 = bodyDice1->b2body()->IsAwake();
    SLEEP_DICE2 = bodyDice2->b2body()->IsAwake();
    SLEEP_DICE3 = bodyDice3->b2body()->IsAwake();
    const bool allAsleep = !SLEEP_DICE1 && !SLEEP_DICE2 && !SLEEP_DICE3;
    // Dice asleep on the lid before the throw match neither branch, since TABLE_DICE and thrown_
    // are both still false.
    if (TABLE_DICE && allAsleep) {
        if (!CHECK_COIN_SIDE) {
            platform::trace("CheckDice");
            checkDiceSide();
        }
        // Set after the first reading whatever its outcome, so resting dice are not scored again
        // on the next frame.
        CHECK_COIN_SIDE = true;
    } else if (thrown_ && allAsleep && !CHECK_COIN_SIDE) {
        // Thrown dice that came to rest without ever touching the table: nothing can be read.
        restartLevel();
    }
}

void Level24::checkDiceSide() {
    std::int32_t* scores[] = {&score1, &score2, &score3};
    const auto all = dice();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::int32_t a = restingDegrees(*all[i]);
        platform::trace(std::to_string(a));
        if (auto face = dieFaceAt(i == 0, a)) {
            platform::trace(std::to_string(*face));
            *scores[i] = *face;
        } else {
            platform::trace("Restart");
            DICE_INCORRECT = true;
            restartLevel();
        }
    }
    // An unreadable die leaves its score variable unwritten, so a total would mix in an old value.
    if (DICE_INCORRECT) return;
    // Resting angles of 2, 91 and -179 read as 4, 4 and 1, a total of 9: that wins against 8,
    // loses against 10 and restarts against 9.
    scoreAll = score1 + score2 + score3;
    platform::trace(std::to_string(scoreAll));
    playerCasinoScoreTxt->setText(std::to_string(scoreAll));
    if (scoreAll > opponentScoreVar) {
        platform::trace("You Win");
        countResult(true);
    } else if (scoreAll < opponentScoreVar) {
        platform::trace("You Lose");
        countResult(false);
    } else {
        platform::trace("You restart");
        restartLevel();
    }
}

}  // namespace levels
