#pragma once
// Level4: the sewer charge. A street seen from the side, a charge under a manhole and three
// cars on a timetable: car 1 halts over the charge for a while, car 2 passes, car 3 (the
// target) comes last. The player takes out the phone, dials the number on the note and the
// charge goes off two seconds after the call: catching the target completes the mission 3 s
// after the blast, catching a bystander or nothing fails it 3 s after, and the target reaching
// the escape sensor fails it at once. The first result is the one the shell gets.

#include <array>

#include "game/level_interfaces.h"
#include "kit/body_shape.h"
#include "kit/world.h"
#include "levels/mission_life_cycle.h"
#include "objects/side_view_car.h"
#include "panels/carried_phone.h"
#include "panels/cellphone.h"
#include "panels/phone_host.h"
#include "panels/phone_note_pages.h"
#include "platform/core/point.h"
#include "platform/input/mouse_event.h"

namespace levels {

// What the blast does to one body: an impulse of `strength` along the unit vector u from the
// blast point to the body's centre of mass (metres), and a torque of `torqueFactor` × ux × |uy|.
// A centre on the blast point has no direction: no impulse and no torque.
struct BlastPush {
    b2Vec2 impulse{0, 0};
    double torque = 0;
};
BlastPush blastPush(const b2Vec2& blast, const b2Vec2& centre, double strength, double torqueFactor);

class Level4 : public kit::World, public game::TitleHeldLevel, public panels::PhoneHost {
public:
    // The timetable, in seconds after startLevel.
    static constexpr double kCarOneStop = 3.7;
    static constexpr double kCarOneRestart = 10.2;
    static constexpr double kCarTwoStart = 10.4;
    static constexpr double kCarThreeStart = 14;
    static constexpr double kRestartDelay = 0.3;   // startLevel after a set-up without title card
    static constexpr double kOutcomeDelay = 3;     // from the blast to the mission's end
    static constexpr double kIphone5ButtonShift = 44;
    static constexpr int kNotePage = 1;  // the page of the phone note that shows this level's number
    static constexpr const char* kPhoneNumber = panels::phoneNoteNumber(kNotePage);

    Level4();

    panels::CarriedPhone phone{{.raisedFrame = 28, .loweredFrame = 55, .buttonOncePerTap = true}};

    bool IPHONE5_MODE = false;
    bool& PHONE = phone.out;
    bool& PHONE_VIS = phone.keypadDue;
    bool& PHONE_SWITCH = phone.buttonShown;
    bool CAR1_EXPL = false;
    bool CAR2_EXPL = false;
    bool CAR3_EXPL = false;

    platform::Ref<platform::DisplayObject> cens;
    platform::Ref<platform::DisplayObject> txtL4MC;
    platform::Ref<platform::DisplayObject> callHintMC;  // the lead: the charge goes off 2 s after the call
    platform::Ref<objects::SideViewCar> carDodgeMC;
    platform::Ref<objects::SideViewCar> carBuickMC;
    platform::Ref<objects::SideViewCar> carAudiMC;
    platform::Ref<platform::MovieClip> explosAnimMC;
    platform::Ref<platform::DisplayObject> buttonForShoot;
    platform::Ref<platform::DisplayObject> buttonForRun;
    platform::Ref<platform::MovieClip>& buttonForPhone = phone.button;
    std::array<platform::Ref<platform::DisplayObject>, 6> carButtons;  // car1Start, car1Stop, ... car3Stop
    platform::Ref<platform::DisplayObject> roadHoleMC;
    platform::Ref<platform::DisplayObject> roadFrontMC;
    platform::Ref<kit::BodyShape> groundRemoveBody;
    std::array<platform::Ref<kit::BodyShape>, 5> groundPieces;
    platform::Ref<kit::BodyShape> sensExplosBody;
    platform::Ref<panels::cellphone>& cellphoneMC = phone.keypad;
    platform::Ref<platform::MovieClip>& cellphoneMCAnim = phone.phoneSlide;
    platform::Ref<platform::MovieClip>& paperPhoneMCAnim = phone.noteSlide;
    platform::Ref<platform::MovieClip> paperPhoneMC;

    void create() override;
    void destroy() override;
    void addView();
    void addButtonActions();
    void startLevel() override;
    void parseInput(platform::Event& event);
    void handlePhone(platform::MouseEvent& event);
    void callPhone() override;
    void handleShoot(platform::MouseEvent& event);
    void handleRun(platform::MouseEvent& event);
    void afterShoot();
    void explode(const platform::Point& point);
    void carOneStart();
    void carOneStop();
    void carTwoStart();
    void carTwoStop();
    void carThreeStart();
    void carThreeStop();
    void handleCar1Start(platform::MouseEvent& event);
    void handleCar1Stop(platform::MouseEvent& event);
    void handleCar2Start(platform::MouseEvent& event);
    void handleCar2Stop(platform::MouseEvent& event);
    void handleCar3Start(platform::MouseEvent& event);
    void handleCar3Stop(platform::MouseEvent& event);
    void levelCompleteScreen();
    void gameOverScreen();

    // The shared life cycle: showHUD, the first result, the commands sent once.
    platform::Ref<MissionLifeCycle> mission;

    std::string className() const override { return "Level4"; }

private:
    void applyPlacedParameters();
    static void throwFrom(const b2Vec2& blast, kit::BodyShape& body, double strength, double torqueFactor);
};

}  // namespace levels
