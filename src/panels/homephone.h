#pragma once
// homephone: the house telephone of the dark-house mission. The player turns the rotary dial
// by dragging a finger hole clockwise onto the finger stop and letting go (the digit of the
// grabbed hole is dialled only when it reached the stop), then presses call: the main number
// connects at once, any other number is reported wrong three seconds later. The dial turns back
// over a second, during which presses on it are ignored.
//
// homephoneTalking: the conversation clip of those calls: the mobile call up to frame 208, the
// right person from "quest1" to 253, a wrong number from "quest2" to 293, and "blankFrame".

#include <array>
#include <optional>
#include <string>

#include "panels/phone_note_pages.h"
#include "platform/display/movie_clip.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/input/mouse_event.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"

namespace panels {

// The note page of the home phone's mission: the number on it connects the home phone, and the
// mobile phone of the same mission dials it too.
inline constexpr int kHomephoneNotePage = 3;
inline constexpr const char* kHomephoneMainNumber = phoneNoteNumber(kHomephoneNotePage);

// What the hosting level offers the home phone.
class HomephoneHost {
public:
    virtual ~HomephoneHost() = default;
    bool CALL_HOMEPHONE = false;
    virtual void callHomephoneMain() = 0;
    virtual void callHomephoneWrong() = 0;
};

// The dial angle of a point offset (dx, dy) from the wheel's centre: grows counter-clockwise on
// screen, in (0, 360]; a point on the line to the right of the centre gives 360.
double dialAngle(double dx, double dy);
// The relative turn (as the tween engine's relative text) that brings `rotation` to `target`
// in the given direction, never by the shorter way round the other side.
std::string rotationChange(double rotation, double target, bool clockwise);

class homephone : public platform::Sprite {
public:
    static constexpr double kMaxTurn = 330;

    homephone();
    ~homephone() override;

    platform::WeakRef<platform::Object> levelParent;
    bool ROTATION_REV = false;
    bool PHONE_DIAL_SOUND = false;
    platform::Ref<platform::TextField> phoneNumber;
    platform::Ref<platform::Sprite> spinningWheelMC, spinningWheelMCImg, spinningWheelMarkMC;
    // The holes of the digits 1 .. 9 and 0, in that order.
    std::array<platform::Ref<platform::Sprite>, 10> holes;
    platform::Ref<platform::MovieClip> buttonCall, buttonBackspace;
    platform::Ref<platform::Sprite> numMCForHit;
    double oldRotation = 0;
    double ax = 0, ay = 0, bx = 0, by = 0;
    double thetaA = 0, thetaB = 0, delTheta = 0, newTheta = 0;
    std::string direction;
    platform::Ref<platform::Sound> phoneDialSound, phoneDialReverseSound;
    platform::Ref<platform::SoundChannel> phoneDialSoundChannel, phoneDialReverseSoundChannel;

    void addView();
    void addButtonActions();
    void onRemovedFromStage(platform::Event& event);
    void handleButtonCall(platform::MouseEvent& event);
    void callPhoneWrong();
    void handleButtonBackspace(platform::MouseEvent& event);
    void erasePhone();
    void dragger(platform::MouseEvent& event);
    void myFunctionStart();
    void myFunctionComplete();
    void checkDirection();
    void onEnterFrame(platform::Event& event);

    bool dragging() const { return static_cast<bool>(dragStage_.lock()); }

    std::string className() const override { return "homephone"; }

private:
    // The touch point relative to the wheel's centre, in the wheel's parent space.
    platform::Point offsetFromWheel(const platform::MouseEvent& event) const;
    void press(const platform::MouseEvent& event);
    void move(const platform::MouseEvent& event);
    void letGo();
    void endDrag();
    // The hosting level, kept alive for the call; a missing or foreign one is a null reference.
    platform::Ref<platform::Object> hostLevel() const;

    platform::WeakRef<platform::Stage> dragStage_;
};

class homephoneTalking : public platform::MovieClip {
public:
    homephoneTalking();
    bool INTERROG_STEP_1 = false;
    std::string className() const override { return "homephoneTalking"; }
};

}  // namespace panels
