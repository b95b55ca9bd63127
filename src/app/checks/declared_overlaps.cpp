#include "app/checks/overlap_check.h"

#include <string>

namespace app {

namespace {

// Written last in a row whose pieces only the played runs see (DeclaredOverlap::playedOnly).
constexpr bool kPlayedOnly = true;

// Rows of one screen: `one` against each of `others`, for one reason.
void addRows(std::vector<DeclaredOverlap>& table, const std::string& screen, const std::string& one,
             const std::vector<std::string>& others, const std::string& reason, bool playedOnly = false) {
    for (const auto& other : others) table.push_back({screen, one, other, reason, playedOnly});
}

std::vector<DeclaredOverlap> buildTable() {
    std::vector<DeclaredOverlap> table = {
        {"Level20", "switchBut", "papPhoneNumbMC", "the note comes up after the light is on: the switch has done its work"},
        {"Level20", "phoneBut2", "aimBut", "they take turns: the mobile's button goes when the rifle's comes"},
        // The hub's two rooms share one stage: the hall shows the next-room arrow and the daughter's
        // call, the study its arrows, the star and the task.
        {"Level28", "arrowBut1MC", "arrowButAchMC", "hall and study: never shown together"},
        {"Level28", "arrowBut1MC", "heroTaskTalkingMC", "hall and study: never shown together"},
        {"Level28", "arrowBut1MC", "daughterTalkingMC", "the hall's arrow is hidden while the daughter's call runs"},
        {"Level28", "arrowButAchMC", "daughterTalkingMC", "hall and study: never shown together"},
        {"Level28", "heroTaskTalkingMC", "daughterTalkingMC", "hall and study: never shown together"},
        {"Level28", "heroTaskTalkingMC", "skipButton", "the daughter's call and its buttons run in the hall only"},
        {"Level28", "heroTaskTalkingMC", "phoneBut", "the daughter's call and its buttons run in the hall only"},
        {"Level28", "heroTaskTalkingMC", "arrowBut3MC",
         "the task's box spans its bubble and the man below it; the back arrow stands clear of both, in the gap "
         "beside him and under the bubble"},
        // Plates drawn under the controls they hold.
        {"Level10", "butPanelGreenImg", "leftBut", "the green plate is drawn under the arrows it holds"},
        {"Level10", "butPanelGreenImg", "rightBut", "the green plate is drawn under the arrows it holds"},
        {"Level23", "coinSide1MC", "coinSide2MC", "the coin's two faces: one shows at a time as it turns"},
    };
    // The read-out's holder stands at the top right as authored; the code moves it onto the head the
    // cross-hair rests on before it shows it.
    const std::string readOut = "the read-out is shown only once the code has moved it onto the head under the cross-hair";
    addRows(table, "Level5", "aimInfo", {"windIc", "pauseButton"}, readOut);
    addRows(table, "Level12", "aimInfo", {"windIc", "pauseButton", "phoneL12"}, readOut);
    addRows(table, "Level20", "aimInfo", {"windMC", "pauseButton", "phoneL20"}, readOut);
    addRows(table, "Level27", "aimInfo", {"tutTalkingMC"}, readOut);
    addRows(table, "Level31", "aimInfo", {"windIc"}, readOut);
    // Level 20's mobile phone is worked before the rifle comes: the rifle's controls show only after
    // the calls, when the mobile phone has left the room.
    addRows(table, "Level20", "phoneL20", {"killBut", "reloadBut", "windMC"},
            "the rifle comes after the calls, when the mobile phone has left the room");
    // The home phone is a screen of its own, with a shade over the whole stage.
    const std::string homePhone = "the home phone's screen shades the room and takes every tap until it is hung up";
    // The carried phone's picture in the hand: drawn keys, none live. It lies exactly under the working
    // keypad while the phone is up, is seen alone only while the phone slides, and so meets what the
    // keypad meets.
    const std::string picture = "the phone's picture only slides; raised, the keypad over it is what the player works";
    addRows(table, "Level4", "picture", {"phoneL4"}, picture);
    addRows(table, "Level12", "picture", {"phoneL12"}, picture);
    addRows(table, "Level28", "picture", {"phoneL1"}, picture);
    addRows(table, "Level20", "picture", {"phoneL20", "aimInfo", "killBut", "reloadBut", "windMC"}, picture);
    for (const char* piece : {"hPhoneDiskMC", "butCall", "butBackspace"})
        addRows(table, "Level20", piece, {"phoneL20", "reloadBut", "killBut"}, homePhone);
    for (const char* piece : {"hPhoneDiskMC", "butCall"}) addRows(table, "Level20", piece, {"picture"}, homePhone);
    // The dial turns under the finger (a handle, no piece): its finger holes are no controls of
    // their own, so nothing of it is compared with them.
    addRows(table, "Level20", "hPhoneDiskMC", {"phoneTalkingMC"},
            "the call's bubble lies on the home phone's base below the dial; its words and the holes stay clear");
    // The cross-promotion card the hub lays over the hall at some campaign steps, until the player
    // closes it with its own button or follows its link: made by the code, it is seen in play only.
    const std::string card = "the cross-promotion card lies over the hall until the player closes it or follows its link";
    addRows(table, "Level28", "arrowBut1MC", {"appButton", "\"Our other sniper game. Free on the store!\""},
            card, kPlayedOnly);
    // Level 32's gunman shoots first: the hero's blood laid over the scene takes the taps of the
    // rifle's controls, which have nothing left to do.
    addRows(table, "Level32", "bloodAnimHero", {"reloadBut", "killBut"},
            "the hero is shot: the level is lost and the rifle's controls are done with", kPlayedOnly);
    // The end of the mission.
    addRows(table, "Level8", "heroDieMC", {"magnetOn", "butUp", "butDown", "butLeft", "butRight", "pauseButton"},
            "the hero's death plays over the ended scene, when no control is live");
    return table;
}

}  // namespace

// Every overlap the content means, in one place. A row names the screen, the two pieces (instance
// names, else symbols, else texts in quotes) and why a player still reads and taps each of them.
const std::vector<DeclaredOverlap>& declaredOverlaps() {
    static const std::vector<DeclaredOverlap> table = buildTable();
    return table;
}

}  // namespace app
