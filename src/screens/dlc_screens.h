#pragma once
// The extra campaign's entry screens, each bound to its own library symbol (the art and the
// named buttons come with the object): dlcScreen1 continues or restarts the extra campaign,
// dlcScreen2 asks the player to rate the game first, dlcScreen3 says the main campaign must be
// finished first. Every button plays "click2".

#include <memory>

#include "game/screen_interfaces.h"
#include "main/cookie.h"
#include "platform/display/movie_clip.h"
#include "platform/display/sprite.h"
#include "platform/services/navigate_to_url.h"

namespace screens {

class dlcScreen1 : public platform::Sprite, public game::BlackCoverScreen {
public:
    dlcScreen1();

    platform::Ref<platform::MovieClip> noButtonRate;   // continue, "resumeButton"
    platform::Ref<platform::MovieClip> yesButtonRate;  // start over, "newButton"
    platform::Ref<platform::MovieClip> blackScreen;

    void clearBlackScreen() override;
    void addView();
    void addButtonActions();
    void handleNewGame(platform::Event& event);
    void loadLevelStart();
    void handleContinueGame(platform::Event& event);
    void loadLevelCont();

    std::string className() const override { return "dlcScreen1"; }

private:
    void startPending(void (dlcScreen1::*loader)());
};

class dlcScreen2 : public platform::Sprite {
public:
    dlcScreen2();

    platform::Ref<platform::MovieClip> noButtonRate;   // close, "playAgainButton"
    platform::Ref<platform::MovieClip> yesButtonRate;  // rate, "resumeButton"
    std::unique_ptr<main::Cookie> myCookieRate;
    platform::Ref<platform::URLRequest> goAppstore;

    void addView();
    void addButtonActions();
    void handleYes(platform::Event& event);
    void handleClose(platform::Event& event);

    std::string className() const override { return "dlcScreen2"; }
};

class dlcScreen3 : public platform::Sprite {
public:
    dlcScreen3();

    platform::Ref<platform::MovieClip> yesButtonRate;  // close, "resumeButton"

    void addView();
    void addButtonActions();
    void handleClose(platform::Event& event);

    std::string className() const override { return "dlcScreen3"; }
};

}  // namespace screens
