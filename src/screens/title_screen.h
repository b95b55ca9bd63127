#pragma once
// TitleScreen: the card between the choice of a mission and its start. It shows the title and
// a loading bar that follows a pre-render clip of the mission's artwork playing beneath the
// art (at 48 fps, except for the training range). At the clip's last frame it sets the
// mission's music, sets 24 fps and sends "titleFinished" then "closeScreen". A card without a
// pre-render clip (an index outside 0-25) does nothing per frame; a card off the stage drops
// its frame listener.

#include "game/screen_interfaces.h"
#include "platform/display/movie_clip.h"
#include "platform/display/sprite.h"

namespace screens {

// What a title index prepares and the music it ends with.
struct TitleRow {
    const char* cacheClip;
    const char* trace;
    const char* music;  // null: the music is left alone
    double volume;
};

class TitleScreen : public platform::Sprite, public game::TitleScreenApi {
public:
    static constexpr int kTitles = 26;
    static constexpr int kTrainingIndex = 20;
    static constexpr double kPrepareFrameRate = 48;
    static constexpr double kFrameRate = 24;

    TitleScreen();

    int level = 0;
    int curFrame = 0;
    platform::Ref<platform::Sprite> view;
    platform::Ref<platform::MovieClip> titleTextMC;
    platform::Ref<platform::MovieClip> loadBarMC;
    platform::Ref<platform::MovieClip> cacheMC;

    virtual void init();
    virtual void addView();
    virtual void addButtonActions();
    void showTitle(std::int32_t index) override;
    virtual void handleClose();
    virtual void onEnterFrame();

    // The row of a title index 0-25.
    static const TitleRow& row(int index);
    // The bar frame for a clip at `current` of `total` frames: the percent played, truncated.
    static int barFrame(int current, int total);

    std::string className() const override { return "TitleScreen"; }

private:
    void leaveStage();
};

}  // namespace screens
