#pragma once
// Level28: the player's home between missions. Two views of one room: the first on arrival,
// the second (through arrow 1) where the hero talks about the next task and arrow 2 opens the
// level map with exactly the buttons of the campaign step. Money, home button and the blood mark
// of the ending belong to both views. The hub also hosts the daughter's phone call after the
// training range, the rating prompt with its gift (level28_calls.cpp) and the cross-promotion
// panel.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/level_interfaces.h"
#include "kit/world.h"
#include "levels/full_app_pellow.h"
#include "main/cookie.h"
#include "panels/carried_phone.h"
#include "panels/cellphone.h"
#include "panels/daughter_talking.h"
#include "panels/phone_host.h"
#include "platform/display/text_field.h"
#include "platform/input/mouse_event.h"
#include "platform/saves/shared_object.h"
#include "platform/services/navigate_to_url.h"

namespace levels {

// The talking clip's label in room 2 at a campaign step, and the trace written before it.
struct HubTalk {
    const char* label = nullptr;
    const char* trace = nullptr;
};
std::optional<HubTalk> hubTalkAt(std::int32_t step);

// The commands arrow 2 sends before "showLevelScreen", in order, for a campaign step, the
// number of persons bought and whether the second scope was bought. Empty from step 20 on.
std::vector<std::string> mapCommandsAt(std::int32_t step, std::int32_t personBuy, bool secondScopeBought);

class Level28 : public kit::World,
                public game::PersonAwareLevel,
                public game::ProgressAwareLevel,
                public game::HubLevel,
                public panels::PhoneHost,
                public panels::DaughterCallHost {
public:
    static constexpr std::int32_t kLastStep = 20;
    static constexpr std::int32_t kGift = 500;
    // The phone animation rests raised on this frame and lowered on the last.
    static constexpr int kPhoneUp = 28;
    static constexpr int kPhoneDown = 55;

    Level28();

    panels::CarriedPhone phone{{.raisedFrame = kPhoneUp, .loweredFrame = kPhoneDown, .buttonOncePerTap = true}};

    bool& PHONE = phone.out;
    bool& PHONE_VIS = phone.keypadDue;
    bool& PHONE_SWITCH = phone.buttonShown;
    bool SKIP_DAUGHTER = false;
    std::int32_t _personBuy = 0;
    std::int32_t _levelPassed = 0;

    platform::Ref<platform::MovieClip> paperPhoneMC;
    platform::Ref<platform::MovieClip>& paperPhoneMCAnim = phone.noteSlide;
    platform::Ref<panels::cellphone>& cellphoneMC = phone.keypad;
    platform::Ref<platform::MovieClip>& cellphoneMCAnim = phone.phoneSlide;
    platform::Ref<panels::daughterTalking> hSpeechMC;
    platform::Ref<platform::MovieClip> hTalkingMC;
    platform::Ref<platform::MovieClip>& buttonForPhone = phone.button;
    platform::Ref<platform::DisplayObject> buttonArrow1, buttonArrow2, buttonArrow3, arrowButAch;
    platform::Ref<platform::DisplayObject> roomBackOneMC, roomBackTwoMC;
    platform::Ref<platform::DisplayObject> levelButtonHomeMC;
    platform::Ref<platform::MovieClip> bloodFinHMC;
    platform::Ref<platform::DisplayObject> rateParc;
    platform::Ref<platform::MovieClip> backButton;
    platform::Ref<platform::TextField> moneyTxt;
    std::optional<main::Cookie> myCookie, myCookieRate;
    platform::Ref<platform::SharedObject> shared, sharedOptions;
    platform::Ref<platform::Sprite> rateScreenMC;
    platform::Ref<fullAppPellow> fullAppScreenPellow;
    platform::Ref<platform::URLRequest> goAppstore, goAppsQuorvel;

    void create() override;
    void destroy() override;
    void addView();
    void addButtonActions();
    void updateMoneyTxt();
    void checkPerson(std::int32_t personBuy) override;
    void checkLevel(std::int32_t levelPassed) override;
    void intro1Finished();
    void callPhone() override;
    void endTalking() override;

    void handleArrow1(platform::MouseEvent& event);
    void handleArrow2(platform::MouseEvent& event);
    void handleArrow3(platform::MouseEvent& event);
    void handleArrowAch(platform::MouseEvent& event);
    void handleHomeButton(platform::MouseEvent& event);
    void handlePhone(platform::MouseEvent& event);
    void handleCloseButton(platform::MouseEvent& event);
    void handleRateParc(platform::MouseEvent& event);
    void parseInput(platform::Event& event);
    void handleYesRate(platform::MouseEvent& event);
    void handleNoRate(platform::MouseEvent& event);
    void handleLaterRate(platform::MouseEvent& event);
    void createPellowScopeScreen();
    void handleGoAppstorePellow(platform::MouseEvent& event);
    void handleCloseFullAppPellow(platform::MouseEvent& event);

    std::string className() const override { return "Level28"; }

private:
    void send(const std::string& type);
    // The rating prompt and the cross-promotion panel, opened on entry when due.
    void offerRatingAndPromotion();
    void openRatePrompt();
    void closeRatePrompt();
    void closePellowScreen();
    // True when the loader holding the hub has the second scope bought.
    bool secondScopeBought() const;
};

}  // namespace levels
