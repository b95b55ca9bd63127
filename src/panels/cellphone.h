#pragma once
// cellphone: the mobile phone keypad that four levels carry. The player types the number on
// the level's note and presses Call; a right number leads, after the level's own delay, to
// the level's callPhone(), a wrong one shows a failed call and reopens the keypad six seconds
// later. After a right number the keypad stays closed for the rest of the level.
//
// The level sets levelParent to itself (a PhoneHost); the panel chooses the follow-up of a
// right number by the level's class name. Its delayed steps and its call timer are cancelled
// when the panel leaves the stage, so nothing runs against a level that is gone.

#include <array>
#include <string>

#include "platform/display/movie_clip.h"
#include "platform/display/text_field.h"
#include "platform/events/timer.h"
#include "platform/input/mouse_event.h"

namespace panels {

class PhoneHost;

class cellphone : public platform::MovieClip {
public:
    cellphone();
    ~cellphone() override;

    // The hosting level, held weakly: the level holds the panel as its child.
    platform::WeakRef<platform::Object> levelParent;
    bool CALL_RIGHT = false;
    bool ENTER_DIAL = true;
    int countLimit = 2;
    int minutes = 0;
    int seconds = 0;
    std::string secStr;
    std::string minStr;

    std::array<platform::Ref<platform::MovieClip>, 10> digitButtons;
    platform::Ref<platform::MovieClip> buttonStar;
    platform::Ref<platform::MovieClip> buttonSharp;
    platform::Ref<platform::MovieClip> buttonCall;
    platform::Ref<platform::MovieClip> buttonBackspace;
    platform::Ref<platform::MovieClip> menuMC;
    platform::Ref<platform::TextField> phoneNumber;
    platform::Ref<platform::TextField> timeNumber;
    platform::Ref<platform::DisplayObject> contentMask;
    platform::Ref<platform::Timer> updateTimer;

    void addView();
    void update();
    void completeF();
    void addButtonActions();
    void handleButton0(platform::MouseEvent&) { pressKey(0); }
    void handleButton1(platform::MouseEvent&) { pressKey(1); }
    void handleButton2(platform::MouseEvent&) { pressKey(2); }
    void handleButton3(platform::MouseEvent&) { pressKey(3); }
    void handleButton4(platform::MouseEvent&) { pressKey(4); }
    void handleButton5(platform::MouseEvent&) { pressKey(5); }
    void handleButton6(platform::MouseEvent&) { pressKey(6); }
    void handleButton7(platform::MouseEvent&) { pressKey(7); }
    void handleButton8(platform::MouseEvent&) { pressKey(8); }
    void handleButton9(platform::MouseEvent&) { pressKey(9); }
    void handleButtonStar(platform::MouseEvent&) { pressKey(kStar); }
    void handleButtonSharp(platform::MouseEvent&) { pressKey(kSharp); }
    void handleButtonCall(platform::MouseEvent& event);
    void hideSpeech();
    void hideSpeechOriginal();
    void hideSpeechExpl();
    void hideSpeech2();
    void startSpeech();
    void handleButtonBackspace(platform::MouseEvent& event);

    std::string className() const override { return "cellphone"; }

private:
    static constexpr int kStar = 10;
    static constexpr int kSharp = 11;
    void pressKey(int key);
    platform::MovieClip& keyClip(int key) const;
    PhoneHost& host() const;
    void scheduleFollowUp(const std::string& hostClass);
    void handleRemovedFromStage(platform::Event& event);
};

}  // namespace panels
