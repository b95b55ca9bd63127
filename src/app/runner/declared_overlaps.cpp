#include "app/runner/overlap_check.h"

namespace app {

// Every overlap the content means, in one place. A row names the screen ("*" for any), the two
// pieces (instance names; "*" for any piece) and why a player still reads and taps each of them.
const std::vector<DeclaredOverlap>& declaredOverlaps() {
    static const std::vector<DeclaredOverlap> table = {
        // Shown for a moment over whatever the scope is on.
        {"*", "aimInfo", "*", "the aim read-out shows over a head only while the cross-hair rests on it"},
        // Level 20's mobile phone is worked before the rifle comes: the rifle's controls show only
        // after the calls, when the mobile phone has left the room.
        {"Level20", "phoneL20", "killBut", "the rifle comes after the calls, when the mobile phone has left the room"},
        {"Level20", "phoneL20", "reloadBut", "the rifle comes after the calls, when the mobile phone has left the room"},
        {"Level20", "phoneL20", "windMC", "the rifle comes after the calls, when the mobile phone has left the room"},
        {"Level20", "switchBut", "papPhoneNumbMC", "the note comes up after the light is on: the switch has done its work"},
        // The home phone is a screen of its own, with a shade over the whole stage.
        {"Level20", "butCall", "*", "the home phone's screen shades the room and takes every tap until it is hung up"},
        {"Level20", "butBackspace", "*", "the home phone's screen shades the room and takes every tap until it is hung up"},
        {"Level20", "hPhoneDiskMC", "*", "the home phone's screen shades the room and takes every tap until it is hung up"},
        {"Level20", "phoneBut2", "aimBut", "they take turns: the mobile's button goes when the rifle's comes"},
        // The carried phone's picture in the hand: drawn keys, none live; it lies under the working
        // keypad while the phone is up and is seen alone only while it slides.
        {"Level4", "hand", "*", "the phone's picture only slides; the keypad over it is what the player works"},
        {"Level12", "hand", "*", "the phone's picture only slides; the keypad over it is what the player works"},
        {"Level20", "hand", "*", "the phone's picture only slides; the keypad over it is what the player works"},
        {"Level28", "hand", "*", "the phone's picture only slides; the keypad over it is what the player works"},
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
        {"Level22", "hudSprite", "pauseButton", "the race HUD's box spans from its plate at the top left to its pedals at "
                                                "the bottom right; the pause button stands between them, on neither"},
        {"Level23", "coinSide1MC", "coinSide2MC", "the coin's two faces: one shows at a time as it turns"},
        // The end of the mission.
        {"Level8", "heroDieMC", "*", "the hero's death plays over the ended scene, when no control is live"},
    };
    return table;
}

}  // namespace app
