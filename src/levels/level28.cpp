/*
 * Runs the room the player comes back to between missions. checkLevel and checkPerson store the
 * counts of levels passed and persons bought; create then builds the view, with music and intro
 * picked by the levels count. Arrow 1 turns to the other side of the room and starts the talk for
 * the step, arrow 3 turns back, and arrow 2 sends the map's show and hide commands, then opens the
 * map screen. Talks and map buttons come from two tables indexed by levels passed, read through
 * hubTalkAt and mapCommandsAt.
 */
#include "levels/level28.h"

#include <array>

#include "Tamsel2CS6_fla/timeline_clip.h"
#include "content/requirement.h"
#include "events/game_event.h"
#include "game/game_logic.h"
#include "game/physics_game.h"
#include "levels/hub_settings.h"
#include "main/music_env.h"
#include "main/sounds.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"

namespace levels {

using events::GameEvent;
using platform::MouseEvent;
using platform::MovieClip;

namespace {

const platform::RegisterClass<Level28> registerLevel28("Level28");

// The talk segments end on these stops; the blood mark rests on frame 1 until the hub moves it.
const Tamsel2CS6_fla::RegisterClipRows hubRows({
    {"heroTaskTalking_1076",
     {{15, Tamsel2CS6_fla::ClipAction::stop()}, {29, Tamsel2CS6_fla::ClipAction::stop()},
      {38, Tamsel2CS6_fla::ClipAction::stop()}, {47, Tamsel2CS6_fla::ClipAction::stop()},
      {59, Tamsel2CS6_fla::ClipAction::stop()}, {69, Tamsel2CS6_fla::ClipAction::stop()},
      {78, Tamsel2CS6_fla::ClipAction::stop()}, {87, Tamsel2CS6_fla::ClipAction::stop()},
      {96, Tamsel2CS6_fla::ClipAction::stop()}, {103, Tamsel2CS6_fla::ClipAction::stop()},
      {109, Tamsel2CS6_fla::ClipAction::stop()}}},
    {"bloodFinalHome_1074", {{1, Tamsel2CS6_fla::ClipAction::stop()}}},
});

// The talk clip's labels are those of kTalks, so a new talk needs its label in both. Its 109
// frames reach the last stop registered above; the blood mark needs 2, as arrow 1 sends it to
// frame 2 and arrow 3 back to frame 1.
const content::RegisterRequirement hubNeeds[] = {
    content::RegisterRequirement({.symbol = "Level28",
                                  .instances = {"moneyTxt", "skipButton", "phoneL1", "cellphoneAnimMC",
                                                "papPhoneNumbMCAnim", "daughterTalkingMC", "heroTaskTalkingMC",
                                                "phoneBut", "arrowBut1MC", "arrowBut2MC", "arrowBut3MC",
                                                "arrowButAchMC", "roomBack1MC", "roomBack2MC", "MenuBut",
                                                "bloodFinH", "rateParcMC"},
                                  .labels = {},
                                  .minimumFrames = 1,
                                  .declaredBy = "Level28"}),
    content::RegisterRequirement({.symbol = "Tamsel2CS6_fla::heroTaskTalking_1076",
                                  .instances = {},
                                  .labels = {"level1", "level2", "level3", "level6", "level7", "level11", "level15",
                                             "level19", "level21"},
                                  .minimumFrames = 109,
                                  .declaredBy = "Level28"}),
    content::RegisterRequirement({.symbol = "Tamsel2CS6_fla::bloodFinalHome_1074",
                                  .instances = {},
                                  .labels = {},
                                  .minimumFrames = 2,
                                  .declaredBy = "Level28"}),
};


// The index is the count of levels passed, and the label does not follow from it: entry 6 plays
// "level6", but entry 10 plays "level11" and entry 12 "level7". An entry without a label means no
// talk at that step.
constexpr std::array<HubTalk, Level28::kLastStep + 1> kTalks{{
    {"level1", nullptr}, {"level2", nullptr}, {"level3", nullptr}, {}, {}, {}, {"level6", nullptr}, {}, {}, {},
    {"level11", nullptr}, {}, {"level7", "Racing aviable"}, {}, {"level15", "Before XGames"}, {}, {}, {},
    {"level19", "Before Port"}, {}, {"level21", "Show screen -End Game-"},
}};

// One step of the map: the buttons always shown, then a mission shown only at an exact count of
// persons bought (persons < 0: none).
struct MapRow {
    std::vector<const char*> shown;
    const char* mission = nullptr;
    std::int32_t persons = -1;
};

// Row n serves n levels passed; the mission number does not follow from n. Row 2 shows the shop
// and adds mission 6 at exactly 1 person bought, so with 0 or 2 the shop stands alone. A mission
// that needs no count, like 15 in row 7, sits in the shown list instead. The rows are built once,
// at the first call.
const std::vector<MapRow>& mapRows() {
    constexpr const char* shop = GameEvent::SHOW_LEVEL_25;
    constexpr const char* weapons = GameEvent::SHOW_LEVEL_26;
    constexpr const char* casino = GameEvent::SHOW_LEVEL_CASINO;
    constexpr const char* race = GameEvent::SHOW_LEVEL_RACE;
    static const std::vector<MapRow> rows{
        {{"showLevel1"}},
        {{"showLevel2"}},
        {{shop}, "showLevel6", 1},
        {{weapons}},
        {{shop}, "showLevel4", 3},
        {{shop}, "showLevel13", 4},
        {{shop, casino}, "showLevel9", 5},
        {{weapons, casino, "showLevel15"}},
        {{shop, weapons, casino}, "showLevel5", 6},
        {{shop, weapons, casino}, "showLevel18", 7},
        {{weapons, casino, "showLevel16"}},
        {{shop, weapons, casino}, "showLevel3", 8},
        {{shop, weapons, casino, race}, "showLevel12", 9},
        {{shop, weapons, casino, race}, "showLevel7", 10},
        {{weapons, casino, race, "showLevel11"}},
        {{shop, weapons, casino, race}, "showLevel20", 11},
        {{shop, weapons, casino, race}, "showLevel14", 12},
        {{shop, weapons, casino, race}, "showLevel10", 13},
        {{weapons, casino, race, "showLevel8"}},
        {{shop, weapons, casino, race}, "showLevel19", 14},
    };
    return rows;
}

// Equal to Level26::kTutorialStep, the step at which the weapon shop runs its tutorial. Moving one
// without the other would part the map from that tutorial.
constexpr std::int32_t kScopeStep = 3;

}  // namespace

// A step outside the table and a step without a label both come back as nullopt, so the caller
// needs just one test.
std::optional<HubTalk> hubTalkAt(std::int32_t step) {
    if (step < 0 || step > Level28::kLastStep) return std::nullopt;
    const HubTalk& talk = kTalks[static_cast<std::size_t>(step)];
    if (!talk.label) return std::nullopt;
    return talk;
}

// Returns the map messages in the order they must be sent: the hiding first, then what the step
// shows. At step 4 with 3 persons that is HIDE_ALL_LEVELS, SHOW_LEVEL_25, "showLevel4"; with 2
// persons the mission is left out. A step outside the table gives an empty list, without even the
// hiding.
std::vector<std::string> mapCommandsAt(std::int32_t step, std::int32_t personBuy, bool secondScopeBought) {
    const auto& rows = mapRows();
    if (step < 0 || step >= static_cast<std::int32_t>(rows.size())) return {};
    const MapRow& row = rows[static_cast<std::size_t>(step)];
    std::vector<std::string> commands{GameEvent::HIDE_ALL_LEVELS};
    commands.insert(commands.end(), row.shown.begin(), row.shown.end());
    if (row.mission && personBuy == row.persons) commands.emplace_back(row.mission);
    if (step == kScopeStep) {
        // The weapon shop comes first; the information shop replaces it once the second scope
        // is bought, and mission 17 joins it once the second person is.
        if (personBuy == 2) {
            // The second hide cancels the weapon shop already in the list, so the order counts:
            // sent in turn, the five messages leave the information shop and mission 17. With 1
            // person and no second scope neither case applies, and the weapon shop stays.
            commands.insert(commands.end(), {GameEvent::HIDE_ALL_LEVELS, GameEvent::SHOW_LEVEL_25, "showLevel17"});
        } else if (personBuy == 1 && secondScopeBought) {
            commands.insert(commands.end(), {GameEvent::HIDE_ALL_LEVELS, GameEvent::SHOW_LEVEL_25});
        }
    }
    return commands;
}

Level28::Level28() {
    phoneNumber = kDaughterNumber;
    goAppstore = platform::make<platform::URLRequest>(kGameStorePage);
    goAppsQuorvel = platform::make<platform::URLRequest>(kOtherGameStorePage);
}

void Level28::checkPerson(std::int32_t personBuy) {
    platform::trace("Person buy" + std::to_string(personBuy));
    _personBuy = personBuy;
}

// addView picks the music and the intro by this count, so it has to be set before create runs.
void Level28::checkLevel(std::int32_t levelPassed) {
    platform::trace("Level passed" + std::to_string(levelPassed));
    _levelPassed = levelPassed;
}

// addView comes before addButtonActions, which adds its listeners to the children that addView has
// looked up.
void Level28::create() {
    World::create();
    send(GameEvent::HIDE_HUD);
    addView();
    addButtonActions();
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &Level28::parseInput), false, 10);
}

void Level28::destroy() { World::destroy(); }

void Level28::addView() {
    shared = platform::SharedObject::getLocal("savegame");
    sharedOptions = platform::SharedObject::getLocal("options");
    if (_levelPassed == kLastStep) {
        main::musicEnv::fadeTo("final");
        main::musicEnv::vol = 1;
    } else {
        main::musicEnv::fadeTo("map");
        main::musicEnv::vol = 0.6;
    }
    closeRatePrompt();
    moneyTxt = child<platform::TextField>("moneyTxt");
    updateMoneyTxt();
    backButton = child<MovieClip>("skipButton");
    backButton->setVisible(false);
    myCookie.emplace("countForAch");
    myCookieRate.emplace("rate");
    cellphoneMC = child<panels::cellphone>("phoneL1");
    phone.attach(*this);
    cellphoneMCAnim = child<MovieClip>("cellphoneAnimMC");
    cellphoneMCAnim->stop();
    paperPhoneMCAnim = child<MovieClip>("papPhoneNumbMCAnim");
    paperPhoneMCAnim->stop();
    paperPhoneMC = paperPhoneMCAnim->child<MovieClip>("papPhoneNumbMC");
    paperPhoneMC->gotoAndStop(kDaughterNotePage);
    hSpeechMC = child<panels::daughterTalking>("daughterTalkingMC");
    hSpeechMC->hideButtons();
    // The level holds the panel through hSpeechMC, so the way back is a weak reference; a strong
    // one would make a circle that keeps both alive.
    hSpeechMC->levelParent = platform::WeakRef<platform::Object>(this);
    hTalkingMC = child<MovieClip>("heroTaskTalkingMC");
    hTalkingMC->stop();
    hTalkingMC->setVisible(false);
    buttonForPhone = child<MovieClip>("phoneBut");
    buttonForPhone->setVisible(false);
    buttonArrow1 = getChildByName("arrowBut1MC");
    buttonArrow2 = getChildByName("arrowBut2MC");
    buttonArrow3 = getChildByName("arrowBut3MC");
    arrowButAch = getChildByName("arrowButAchMC");
    // The view starts on the first side of the room, with arrow 1 as the way over. The arrows
    // hidden here belong to the other side, where handleArrow1 shows them.
    for (const auto& arrow : {buttonArrow2, buttonArrow3, arrowButAch}) arrow->setVisible(false);
    roomBackOneMC = getChildByName("roomBack1MC");
    roomBackTwoMC = getChildByName("roomBack2MC");
    levelButtonHomeMC = getChildByName("MenuBut");
    bloodFinHMC = child<MovieClip>("bloodFinH");
    bloodFinHMC->setVisible(false);
    rateParc = getChildByName("rateParcMC");
    rateParc->setVisible(false);
    hSpeechMC->stop();
    hSpeechMC->setVisible(false);
    // The flag is cleared after use, so intro1Finished runs for one build of the view. It comes
    // after the clips have been looked up and hidden.
    if (INTRO1_FINISHED) {
        intro1Finished();
        INTRO1_FINISHED = false;
    }
    offerRatingAndPromotion();
    switch (_levelPassed) {
    case 13: send(GameEvent::SHOW_INTRO_4); break;
    case 16: send(GameEvent::SHOW_INTRO_5); break;
    case kLastStep:
        send(GameEvent::SHOW_INTRO_6);
        levelButtonHomeMC->setVisible(true);
        bloodFinHMC->setVisible(true);
        break;
    default: break;
    }
}

void Level28::addButtonActions() {
    using platform::listener;
    buttonForPhone->addEventListener(MouseEvent::CLICK, listener(this, &Level28::handlePhone));
    buttonArrow1->addEventListener(MouseEvent::CLICK, listener(this, &Level28::handleArrow1));
    buttonArrow2->addEventListener(MouseEvent::CLICK, listener(this, &Level28::handleArrow2));
    buttonArrow3->addEventListener(MouseEvent::CLICK, listener(this, &Level28::handleArrow3));
    arrowButAch->addEventListener(MouseEvent::CLICK, listener(this, &Level28::handleArrowAch));
    backButton->addEventListener(MouseEvent::CLICK, listener(this, &Level28::handleCloseButton));
    levelButtonHomeMC->addEventListener(MouseEvent::CLICK, listener(this, &Level28::handleHomeButton));
    rateParc->addEventListener(MouseEvent::CLICK, listener(this, &Level28::handleRateParc));
}

void Level28::updateMoneyTxt() { moneyTxt->setText(std::to_string(game::GameLogic::_money) + "$"); }

void Level28::handleArrow1(MouseEvent&) {
    main::sounds::PlaySnd("click2");
    bloodFinHMC->gotoAndStop(2);
    backButton->setVisible(false);
    roomBackOneMC->setVisible(false);
    buttonArrow1->setVisible(false);
    buttonArrow3->setVisible(true);
    arrowButAch->setVisible(true);
    // The parcel shows when "rateAppYes" has been saved but "parcelRateApp" has not. Both keys are
    // looked up at each turn, not once when the view is built.
    if (myCookieRate->isKeyExist("rateAppYes") && !myCookieRate->isKeyExist("parcelRateApp")) rateParc->setVisible(true);
    // At kLastStep arrow 2 stays hidden, since the map table has no row for that step.
    if (_levelPassed <= kLastStep - 1) buttonArrow2->setVisible(true);
    if (auto talk = hubTalkAt(_levelPassed)) {
        if (talk->trace) platform::trace(talk->trace);
        hTalkingMC->setVisible(true);
        hTalkingMC->gotoAndPlay(talk->label);
    }
}

void Level28::handleArrow2(MouseEvent&) {
    main::sounds::PlaySnd("click2");
    // Arrow 2 is hidden from the last step on, and that row changes no flags.
    if (_levelPassed >= kLastStep) return;
    // The list is worked out at the click, so it follows the current person count and scope flag
    // and not those from when the view was built. The map screen opens after the list has been
    // sent.
    for (const auto& command : mapCommandsAt(_levelPassed, _personBuy, secondScopeBought())) send(command);
    send(GameEvent::SHOW_LEVEL_SCREEN);
}

// Undoes handleArrow1. The talk clip is hidden but not stopped; on a step with a talk, the next
// turn starts it again from its label.
void Level28::handleArrow3(MouseEvent&) {
    main::sounds::PlaySnd("click2");
    bloodFinHMC->gotoAndStop(1);
    roomBackOneMC->setVisible(true);
    buttonArrow1->setVisible(true);
    for (const auto& hidden : {buttonArrow2, buttonArrow3, arrowButAch, rateParc}) hidden->setVisible(false);
    hTalkingMC->setVisible(false);
}

void Level28::handleArrowAch(MouseEvent&) {
    main::sounds::PlaySnd("click2");
    send(GameEvent::SHOW_ACH_SCREEN);
}

void Level28::handleHomeButton(MouseEvent&) {
    main::sounds::PlaySnd("click2");
    main::musicEnv::fadeTo("level20");
    main::musicEnv::vol = 0.7;
    send(GameEvent::SHOW_START_SCREEN);
}

// Without a loader the scope counts as not bought, which at step 3 with 1 person leaves the weapon
// shop on the map.
bool Level28::secondScopeBought() const {
    auto loader = game::PhysicsGame::of(*this);
    return loader && loader->SCOPE_TWO;
}

// The event bubbles (true) and cannot be cancelled (false), so the level's parents in the display
// list can receive it.
void Level28::send(const std::string& type) { dispatchEvent(platform::make<GameEvent>(type, true, false)); }

}  // namespace levels
