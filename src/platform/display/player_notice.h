#pragma once
// PlayerNotice: a line the player must read whatever is on screen (for example that progress is
// not being saved). post() writes it on standard error at once, so a headless run prints it, and
// the next frame of the stage shows it above everything: a small dark panel in the top layer of
// the display list, for kShowMs. The panel takes no pointer input, so it never steals a tap from
// the game. Notices posted while one shows wait their turn.
//
// The panel is sized from its text as drawn (TextField::measureText, the renderer's own measure
// once the program installs it): every line shows, and no empty band is left. A text that would
// need more than kMaxLines lines is shortened ("...") in the middle of its longest run without a
// space, the path as a rule, so the reason and both ends of the path still show; standard error
// has the whole of it.
//
// Where it stands is the application's to tell (setPlaces): a home corner, and each frame the part
// of the stage it may stand in and the boxes it must keep clear of (what the screen shows that a
// player reads or taps). It stays where it stands while that place is clear; else it takes the
// clear place nearest its home, wider (fewer lines) or narrower (more lines) when no place is clear
// at its own width. Where no place is clear it waits unseen, its time stopped, until one is.
// Without places from the application it stands at the stage's top right.
//
// The waiting notices, the one shown and the places are kept in one board for the whole process;
// discardWaiting() resets all of it.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/point.h"
#include "platform/core/rectangle.h"
#include "platform/display/sprite.h"

namespace platform {

class Stage;
class TextField;

// What a stage leaves a notice this frame.
struct NoticeRoom {
    Rectangle area;                // where it may stand (stage coordinates)
    std::vector<Rectangle> taken;  // what it must not cover
};

struct NoticePlaces {
    // The top right corner a notice stands at when that place is clear.
    Point home;
    // The room on `stage` for `notice` (which is on it), asked each frame a notice shows.
    std::function<NoticeRoom(const Stage& stage, const DisplayObject& notice)> room;
};

class PlayerNotice : public Sprite {
public:
    static constexpr double kShowMs = 6000;  // seen
    // The width a panel is made at most, unless no place is clear (then it may span the area), the
    // narrowest it is made, and the gap it keeps from what it must not cover.
    static constexpr double kMaxWidth = 270, kMinWidth = 170, kClearance = 2;
    static constexpr int kMaxLines = 4;

    // Shows `words` to the player, as said above.
    static void post(const std::string& words);
    // Called by the application after each frame's steps (Stage::runFrame): puts the next waiting notice on the
    // stage, keeps the one showing above every other child and in a clear place, takes it down when its time is up.
    static void updateOn(Stage& stage);
    // The notice on `stage`, or null.
    static Ref<PlayerNotice> showingOn(const Stage& stage);
    // Where notices stand from now on (the application, when a session starts).
    static void setPlaces(NoticePlaces places);
    // Forgets every waiting notice, the one last shown and the places (tests; a new run in the same process).
    static void discardWaiting();

    // A panel at most `width` wide (kMinWidth at least), at the stage's origin.
    explicit PlayerNotice(const std::string& words, double width = kMaxWidth);

    const std::string& words() const { return words_; }
    // The text as shown: the words, or their shortened form when they need too many lines.
    const TextField& text() const { return *text_; }
    // The panel's size, its edge line included.
    double panelWidth() const;
    double panelHeight() const;
    std::string className() const override { return "PlayerNotice"; }

private:
    // Lays the words out in a panel at most `width` wide.
    void layOut(double width);
    // Moves (and widens or narrows, when it must) the panel to a clear place of `room`; nothing when
    // it stands clear. False when no place is clear.
    bool standClear(const NoticeRoom& room, const Point& home);

    struct Layout {
        std::string text;
        double width, height;  // of the text's box
    };
    std::string words_;
    Ref<TextField> text_;
    std::map<double, Layout> layouts_;  // by the text's widest box
    double seenMs_ = 0, lastTick_ = 0;
};

}  // namespace platform
