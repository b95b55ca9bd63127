#pragma once
// Level 20: the dark house. From his room the player switches off the light and drags the
// curtain open (either first), tries the mobile phone (no connection), then calls the number on
// the note with the home phone: that call is a checkpoint, so a later load of the level starts at
// the home phone. Putting the home phone down brings the rifle; six seconds after it is raised
// the light comes on in man 1's room and he starts his animation: a hit on his head completes the
// mission, a hit on man 2 or 3 fails it, so does a miss while he talks on the phone (he runs) and
// his animation reaching frame 198. The first result wins; the timeout watches only while no
// shot has been resolved.

#include <array>
#include <string>

#include "kit/body_shape.h"
#include "levels/sniper_level.h"
#include "panels/carried_phone.h"
#include "panels/cellphone.h"
#include "panels/homephone.h"
#include "panels/phone_host.h"
#include "physics/curtains.h"
#include "platform/display/stage.h"

namespace levels {

// The number on the note's page that Level 20 shows: its mobile phone and its home phone dial it.
inline constexpr const char* kLevel20PhoneNumber = panels::kHomephoneMainNumber;

class Level20 : public SniperLevel, public panels::PhoneHost, public panels::HomephoneHost {
public:
    static constexpr double kOutcomeDelay = 0.5;   // from a shot to its outcome
    static constexpr double kEndDelay = 3;         // from an outcome (or the timeout) to the result
    static constexpr double kTargetDelay = 6;      // from raising the rifle to man 1's light
    static constexpr double kHomephoneDelay = 1.5;  // the mobile phone slides out first
    static constexpr int kTimeoutFrame = 198;      // man 1 has left

    Level20();

    void create() override;
    void destroy() override;
    std::string className() const override { return "Level20"; }

    // The mobile phone; its button's frame follows it at every rest.
    panels::CarriedPhone cellPhone{{.raisedFrame = 28, .loweredFrame = 55, .buttonOncePerTap = false}};

    // --- the mission's state ---
    bool LIGHT_OFF = false;
    bool LIGHT_SWITCH_TRIG = false;
    bool CURTAINS_OPEN_TRIG = false;
    bool& CELLPHONE = cellPhone.out;
    bool& CELLPHONE_VIS = cellPhone.keypadDue;
    bool CELLPHONE_DONT_WORK = false;
    bool CELLPHONE_OUT = false;
    bool PHONE = false;
    bool PHONE_VIS = false;
    bool AIM_IN = true;
    bool AIM_OUT = false;
    bool LOSE_TRIG = false;
    bool KILL_1 = false, KILL_2 = false, KILL_3 = false;
    // Man k (1..3) has been aimed at since the read-out was last hidden.
    bool aimed(int man) const { return aimedSinceHide(static_cast<std::size_t>(man - 1)); }

    platform::Ref<panels::homephoneTalking> hSpeechMC;
    platform::Ref<physics::Curtains> _curtain;
    platform::Ref<platform::MovieClip> phoneFallLev20MC;
    platform::Ref<platform::MovieClip> arrowAnim, arrow2Anim, arrow3Anim;
    platform::Ref<platform::Sprite> roomDarkMC, hRoomDarkMC;
    platform::Ref<platform::Sprite> brokWind1MC, brokWind2MC, brokWind3MC;
    platform::Ref<panels::cellphone>& cellphoneMC = cellPhone.keypad;
    platform::Ref<platform::MovieClip>& cellphoneMCAnim = cellPhone.phoneSlide;
    platform::Ref<platform::MovieClip>& paperPhoneMCAnim = cellPhone.noteSlide;  // the home phone moves it too
    platform::Ref<platform::MovieClip> paperPhoneMC;
    platform::Ref<platform::MovieClip>& buttonForPhone2 = cellPhone.button;
    platform::Ref<platform::MovieClip> buttonForPhone;
    platform::Ref<panels::homephone> phoneMC;
    platform::Ref<platform::MovieClip> phoneMCAnim;
    platform::Ref<platform::Sprite> buttonForShoot1, buttonForShoot2, buttonForShoot3, buttonForRun1;
    platform::Ref<platform::Sprite> buttonForAim, buttonForSwitch;
    platform::Ref<platform::MovieClip> animationMan1MC, animationMan2MC, animationMan3MC;
    platform::Ref<platform::MovieClip> animationManMain, animationManMain2, animationManMain3;
    platform::Ref<platform::Sprite> headAreaMC, headAreaMC2, headAreaMC3;
    // The bodies in the order a hit shows them, the head first.
    std::vector<platform::Ref<kit::BodyShape>> man1Bodies, man2Bodies, man3Bodies;
    platform::Ref<kit::BodyShape> headB, headBM2, headBM3;

    // --- the room and the phones ---
    void onSwitchToggleClick(platform::Event& e);
    void handlePhone(platform::Event& e);
    void handlePhone2(platform::Event& e);
    void hideSpeech();  // slides the home phone in
    void homephoneSwitchBut();
    void callPhone() override;
    void callHomephoneMain() override;
    void callHomephoneWrong() override;
    void callHomephone();

    // --- the rifle and the outcomes ---
    void handleAim(platform::Event& e);
    void aimIn() { AIM_OUT = true; }
    void aimOut();
    void startMoving();
    void afterShoot();
    void afterShoot2();
    void afterShoot3();
    void afterShootMiss();
    void handleShoot1(platform::Event&) { afterShoot(); }
    void handleShoot2(platform::Event&) { afterShoot2(); }
    void handleShoot3(platform::Event&) { afterShoot3(); }
    void handleRun1(platform::Event&);
    void hideAimInfo() { SniperLevel::hideSpeech(); }
    // The man-1 timeout, 3 s after he reached frame 198: fails unless a shot was resolved since.
    void timeoutReached();
    // Whether the curtain covers a stage point (its cloth or pegs).
    bool curtainCovers(const platform::Point& p) const;

protected:
    void addLevelView() override;
    void onShot(const platform::Point& p) override;
    void beforeFrame() override;
    // The result shows over the room: a mobile phone still up is put away.
    void onEnd() override { cellPhone.stow(); }
    void onFrame() override;

private:
    void addCurtain();
    void findMen();
    void applyCheckpoint();
    void slideHomephoneIn();
    void putCellphoneAway();
    void endPhoneChain();
    void phoneSteps();
    void wake(const platform::Ref<kit::BodyShape>& head);
};

}  // namespace levels
