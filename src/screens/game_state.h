#pragma once
// What the screens read and write of the shell's game state (GameLogic) and settings (Utilities):
// the player's money, which campaign is played, the skip button's offset on the tall phone and
// the censorship option. Screens reach them only through here.

#include <cstdint>

namespace screens {

class GameState {
public:
    // The player's money (64-bit signed: a bet is never compared against a wrapped value).
    static std::int64_t money();
    static void setMoney(std::int64_t value);
    // True while the main campaign is played, false in the extra campaign.
    static bool inMainCampaign();
    static void setInMainCampaign(bool value);
    // Points added to the skip button's x (44 on the 1136-high phone, else 0).
    static double buttonOffsetX();
    static void setButtonOffsetX(double value);
    // The censorship option: the cutscene overlays show only when it is on.
    static bool censor();
    static void setCensor(bool value);
};

}  // namespace screens
