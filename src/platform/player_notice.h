#pragma once
// PlayerNotice: a line the player must read whatever is on screen (for example that progress is
// not being saved). post() writes it on standard error at once, so a headless run prints it, and
// the next frame of the stage shows it above everything: a small dark panel at the top of the
// stage, in the top layer of the display list, for kShowMs. The panel takes no pointer input, so
// it never steals a tap from the game. Notices posted while one shows wait their turn.

#include <deque>
#include <string>

#include "platform/sprite.h"

namespace platform {

class Stage;
class TextField;

class PlayerNotice : public Sprite {
public:
    static constexpr double kShowMs = 6000;
    static constexpr double kMargin = 8;

    // Shows `words` to the player, as said above.
    static void post(const std::string& words);
    // Called by Stage::runFrame after the frame's steps: puts the next waiting notice on the
    // stage, keeps the one showing above every other child, takes it down when its time is up.
    static void updateOn(Stage& stage);
    // The notice on `stage`, or null.
    static Ref<PlayerNotice> showingOn(const Stage& stage);
    // Forgets every waiting notice (tests; a new run in the same process).
    static void discardWaiting();

    PlayerNotice(const std::string& words, double stageWidth);

    const std::string& words() const { return words_; }
    std::string className() const override { return "PlayerNotice"; }

private:
    static std::deque<std::string>& waiting();

    std::string words_;
    double shownAt_ = 0;
};

}  // namespace platform
