#pragma once
// PlayerNotice: a line the player must read whatever is on screen (for example that progress is
// not being saved). post() writes it on standard error at once, so a headless run prints it, and
// the next frame of the stage shows it above everything: a small dark panel in the top layer of
// the display list, for kShowMs. The panel takes no pointer input, so it never steals a tap from
// the game. Notices posted while one shows wait their turn.
//
// The panel is sized from its text as drawn (TextField::measureText, the renderer's own measure
// once the program installs it): every line shows, and no empty band is left. It stands against
// the right edge of kArea, in the band of the stage between the controls the levels keep along the
// top (the pause button and the wind read-out at the top right, the achievement pop-up, the tutor's
// and the hero's panels at the top left) and those along the bottom (FIRE and RELOAD at the bottom
// right, the race pedals), right of the shops' cards. A text that would need more than kMaxLines
// lines is shortened ("...") in the middle of its longest run without a space, the path as a rule,
// so the reason and both ends of the path still show; standard error has the whole of it.

#include <deque>
#include <string>

#include "platform/display/sprite.h"

namespace platform {

class Stage;
class TextField;

class PlayerNotice : public Sprite {
public:
    static constexpr double kShowMs = 6000;
    // The part of the stage a notice may cover.
    static constexpr double kAreaRight = 472, kAreaTop = 140, kAreaWidth = 270, kAreaHeight = 72;
    static constexpr int kMaxLines = 4;

    // Shows `words` to the player, as said above.
    static void post(const std::string& words);
    // Called by the application after each frame's steps (Stage::runFrame): puts the next waiting notice on the
    // stage, keeps the one showing above every other child, takes it down when its time is up.
    static void updateOn(Stage& stage);
    // The notice on `stage`, or null.
    static Ref<PlayerNotice> showingOn(const Stage& stage);
    // Forgets every waiting notice (tests; a new run in the same process).
    static void discardWaiting();

    explicit PlayerNotice(const std::string& words);

    const std::string& words() const { return words_; }
    // The text as shown: the words, or their shortened form when they need too many lines.
    const TextField& text() const { return *text_; }
    std::string className() const override { return "PlayerNotice"; }

private:
    static std::deque<std::string>& waiting();

    std::string words_;
    Ref<TextField> text_;
    double shownAt_ = 0;
};

}  // namespace platform
