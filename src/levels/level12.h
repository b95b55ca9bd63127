#pragma once
// Level 12: four bikers wait on their motorcycles; only the second is the target. The note by
// the phone gives his number: a call makes his phone ring ("Ring"), and he answers it. One shot
// decides: a hit on his head completes the mission, a hit on another biker's head or a miss
// fails it; whoever was not hit rides off. Outcomes come 1 s after the shot, the end screens
// 5 s after the outcome; the first result is the one the shell gets.

#include <array>
#include <string>

#include "facts/level12.h"
#include "kit/body_shape.h"
#include "levels/effect_on_body_part.h"
#include "levels/sniper_level.h"
#include "panels/carried_phone.h"
#include "panels/cellphone.h"
#include "panels/phone_host.h"
#include "panels/phone_note_pages.h"
#include "platform/input/mouse_event.h"

namespace levels {

class Level12 : public SniperLevel, public panels::PhoneHost {
public:
    static constexpr double kOutcomeDelay = 1;  // from the shot to its outcome
    static constexpr double kEndDelay = 5;      // from the outcome to the end screen
    static constexpr int kPhoneInHandFrom = facts::level12::phoneInHand[0];  // of the target's drawing
    static constexpr int kPhoneInHandTo = facts::level12::phoneInHand[1];
    static constexpr int kPhoneUp = 28, kPhoneDown = 55;  // the phone's slide rests raised, lowered
    static constexpr int kTarget = 2;
    static constexpr int kNotePage = 2;  // the page of the phone note that shows this level's number
    static constexpr const char* kPhoneNumber = panels::phoneNoteNumber(kNotePage);

    Level12();

    // A biker's parts: the rig, its drawing and head area, its ride-off clip, its motorcycle
    // overlay and its thirteen bodies in the order they are woken (the motorcycle last).
    struct Biker {
        platform::Ref<platform::MovieClip> rig;
        platform::Ref<platform::MovieClip> drawing;
        platform::Ref<platform::Sprite> headArea;
        platform::Ref<platform::MovieClip> ride;
        platform::Ref<platform::Sprite> overlay;
        std::array<platform::Ref<kit::BodyShape>, 13> bodies;
        const platform::Ref<kit::BodyShape>& head() const { return bodies[11]; }
        const platform::Ref<kit::BodyShape>& moto() const { return bodies[12]; }
    };

    panels::CarriedPhone phone{{.raisedFrame = kPhoneUp, .loweredFrame = kPhoneDown, .buttonOncePerTap = true}};

    bool& PHONE = phone.out;
    bool& PHONE_VIS = phone.keypadDue;
    bool& PHONE_SWITCH = phone.buttonShown;
    bool KILL_2 = false;
    std::array<bool, 4> MAN_ACTIVE{};  // MAN_ACTIVE1 .. MAN_ACTIVE4

    std::array<Biker, 4> bikers;
    platform::Ref<platform::MovieClip> bikersFrontBackMC;
    platform::Ref<platform::MovieClip> bloodLev12MC;
    platform::Ref<EffectOnBodyPart> bloodOnHead_ = platform::make<EffectOnBodyPart>();  // the splash follows the head
    platform::Ref<platform::MovieClip> phoneFallL12MC;
    platform::Ref<panels::cellphone>& cellphoneMC = phone.keypad;
    platform::Ref<platform::MovieClip>& cellphoneMCAnim = phone.phoneSlide;
    platform::Ref<platform::MovieClip>& buttonForPhone = phone.button;
    platform::Ref<platform::MovieClip>& paperPhoneMCAnim = phone.noteSlide;
    platform::Ref<platform::MovieClip> paperPhoneMC;

    void create() override;

    // The outcome of a hit on biker 1..4 (also the story buttons' "shootBut1".."shootBut4").
    void afterShoot(int biker);
    // A miss: all four ride off and the mission fails.
    void afterRunAll();
    // The target's phone rings (the call button, or the phone panel after a right number).
    void afterCall();
    void callPhone() override { afterCall(); }

    void handlePhone(platform::MouseEvent& e);
    void handleShoot1(platform::MouseEvent&) { afterShoot(1); }
    void handleShoot2(platform::MouseEvent&) { afterShoot(2); }
    void handleShoot3(platform::MouseEvent&) { afterShoot(3); }
    void handleShoot4(platform::MouseEvent&) { afterShoot(4); }
    void handleRun1(platform::MouseEvent&);
    void handleRun2(platform::MouseEvent&);
    void handleCall(platform::MouseEvent&) { afterCall(); }

    std::string className() const override { return "Level12"; }

protected:
    void addLevelView() override;
    void onShot(const platform::Point& p) override;
    void beforeFrame() override;
    // The result shows over the forecourt: a phone still up is put away.
    void onEnd() override { phone.stow(); }

private:
    // The delayed outcomes (one callable per biker, so each can be told apart).
    void afterShoot1() { afterShoot(1); }
    void afterShoot2() { afterShoot(2); }
    void afterShoot3() { afterShoot(3); }
    void afterShoot4() { afterShoot(4); }
    void stopEveryRider();
    platform::Point onLevel(const platform::DisplayObject& clip, const platform::MovieClip& rig) const;
};

}  // namespace levels
