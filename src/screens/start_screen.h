#pragma once
// StartScreen: the main menu. New game (straight away without a saved campaign, else through
// the new-game warning), continue, the extra campaign (through its entry screens), the credits
// and three outside pages. Starting covers the menu with black, pauses the music and sends the
// start command and "hideStartScreen" one second later. ENTER works as the new-game button
// while the menu is on the stage and not covered by another screen.

#include "game/screen_interfaces.h"
#include "main/cookie.h"
#include "platform/display/movie_clip.h"
#include "platform/display/sprite.h"
#include "platform/input/keyboard_event.h"
#include "platform/saves/shared_object.h"
#include "platform/services/navigate_to_url.h"

namespace screens {

class StartScreen : public platform::Sprite, public game::BlackCoverScreen, public game::StartScreenApi {
public:
    static constexpr std::uint32_t kEnterKey = 13;

    StartScreen();

    platform::Ref<platform::Sprite> view;
    platform::Ref<platform::MovieClip> startButton;
    platform::Ref<platform::MovieClip> continueButton;
    platform::Ref<platform::MovieClip> creditsButton;
    platform::Ref<platform::MovieClip> publisherButton;
    platform::Ref<platform::MovieClip> dlcButton;
    platform::Ref<platform::SharedObject> shared;
    platform::Ref<platform::SharedObject> sharedDLC;
    platform::Ref<platform::URLRequest> goMain;
    platform::Ref<platform::MovieClip> blackScreen;
    std::unique_ptr<main::Cookie> myCookieRate;
    platform::Ref<platform::MovieClip> facebookButton;
    platform::Ref<platform::MovieClip> twitterButton;
    platform::Ref<platform::URLRequest> goFacebook;
    platform::Ref<platform::URLRequest> goTwitter;

    void init();
    void addView();
    void clearBlackScreen() override;
    void checkButtons() override;
    void addButtonActions();
    void addKeyListeners();
    void reportKeyDown(platform::KeyboardEvent& event);
    void handlePublisher(platform::Event& event);
    void handleFacebook(platform::Event& event);
    void handleTwitter(platform::Event& event);
    void handleDLC(platform::Event& event);
    void loadLevelContDLC();
    void handleCredits(platform::Event& event);
    void handleContinue(platform::Event& event);
    void loadLevelCont();
    void handleStart(platform::Event& event);
    void loadLevelStart();

    std::string className() const override { return "StartScreen"; }

private:
    bool campaignSaved() const;
    // True when a visible screen lies above the menu (the cutscene screen counts while shown).
    bool isCovered() const;
    void removeKeyListeners();
    void startPending(void (StartScreen::*loader)());
    platform::WeakRef<platform::Stage> keyStage_;
};

}  // namespace screens
