#pragma once
// IntroScreen: the cutscene player, made once by the shell and shown again for every cutscene.
// It adds the cutscene clip (and, with censorship on, its overlay) below its skip button and
// closes the cutscene at the clip's end frame or on a tap on skip. Only a cutscene watched to
// its end is recorded in "countForAch" (0-6) or "countForDLC" (7-9) and, the first time,
// advances "cinema" (1-6) or "cop1" (7-9). Closing sends "closeScreen" and then the commands
// that lead on from that cutscene.

#include <memory>
#include <optional>

#include "game/screen_interfaces.h"
#include "main/cookie.h"
#include "platform/display/movie_clip.h"
#include "platform/display/sprite.h"

namespace screens {

// What one cutscene is and where it leads.
struct CutsceneRow {
    int number = 0;
    const char* clip = "";
    const char* overlay = nullptr;  // shown with censorship on; null: none
    int endFrame = 0;
    const char* store = nullptr;  // where a watch to the end is recorded; null: nowhere
    const char* achievement = nullptr;
    const char* musicBefore = nullptr;
    double volumeBefore = 0;
    std::vector<const char*> commandsAfter;
    const char* musicAfter = nullptr;
    double volumeAfter = 0;
};

class IntroScreen : public platform::Sprite, public game::IntroScreenApi {
public:
    static constexpr int kCreditsNumber = 99;
    static constexpr int kOpeningSkipFrame = 96;
    static constexpr double kSlowFrameRate = 12;
    static constexpr double kFrameRate = 24;

    IntroScreen();

    int level = 0;
    platform::Ref<platform::Sprite> view;
    platform::Ref<platform::MovieClip> backButton;
    platform::Ref<platform::MovieClip> introMC;
    platform::Ref<platform::MovieClip> censorMC;
    std::unique_ptr<main::Cookie> myCookie;
    std::unique_ptr<main::Cookie> myCookieDLC;

    void init();
    void addView();
    void addButtonActions();
    void showIntro(std::int32_t n) override;
    void stopIntro() override;
    void handleCloseButton(platform::Event& event);
    void handleClose();
    void onEnterFrame();

    // The row of cutscene n, or null for a number that is not a cutscene.
    static const CutsceneRow* row(int n);

    std::string className() const override { return "IntroScreen"; }

private:
    // Stops and removes the cutscene clip and its overlay; true if a clip was there.
    bool dropClips();
    void recordWatched(const CutsceneRow& cutscene);
};

}  // namespace screens
