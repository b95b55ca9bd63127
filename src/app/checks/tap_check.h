#pragma once
// The controls of a running display list and what a player meets tapping them.
//
// A control is what the game wires a tap to: a button of the runtime, or an object with a
// listener of a press, a release or a tap (mouse or touch). What it shows is read from the pixels
// it leaves on the stage, drawn alone through the transforms, colour transforms and masks of the
// clips holding it; where it shows, it is tapped through the stage's own pointer routing (the
// target search a press runs), at every point of a grid over it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/checks/stage_layout.h"

namespace platform {
class DisplayObject;
class Stage;
}  // namespace platform

namespace render {
class Renderer;
}  // namespace render

namespace app {

// How the game wires a tap to `object` itself (not through a clip holding it): not at all, to a
// press only (a listener of a press or a release: a handle dragged or turned, or a button held
// down), or to a tap (a button of the runtime, a listener of a click or a tap).
enum class Wiring { None, Press, Tap };
Wiring wiringOf(const platform::DisplayObject& object);
inline bool wiredForTaps(const platform::DisplayObject& object) { return wiringOf(object) != Wiring::None; }
// Whether an object wired for taps lies inside `object` (a bar or list of controls: they are the
// controls, not it).
bool holdsWiredControl(const platform::DisplayObject& object);

// One place where what the player sees of a control and what a tap does there disagree.
struct TapFinding {
    enum class Kind {
        TakenBy,          // drawn there, but a tap there goes to `taker`, drawn over it
        NotTappable,      // drawn there, but a tap there passes it by, to what lies under it
        NotDrawn,         // it shows nothing (or a speck), yet a tap at the point reaches it
    };
    Kind kind = Kind::TakenBy;
    double x = 0, y = 0;
    const platform::DisplayObject* taker = nullptr;  // the target the routing found (the stage: nothing)
    const platform::DisplayObject* shape = nullptr;  // what took the tap: the drawing under the point
    // Why the taker shows nothing at the point ("" when it shows): "hidden", "at alpha 0", "at
    // zero scale", "masked out" (it, or a clip holding it) or "it draws nothing there".
    std::string unseen;
    double drawnArea = 0;  // NotDrawn: the square points it shows
};

class ControlProbe {
public:
    ControlProbe(double stageWidth, double stageHeight);
    ~ControlProbe();
    ControlProbe(const ControlProbe&) = delete;
    ControlProbe& operator=(const ControlProbe&) = delete;

    // Taps `control` at the points of a grid over `box` (its box in view) where it shows, and
    // names each taker once (the first point it takes); when it shows nothing, the first point of
    // the grid a tap reaches it at. Nothing found: every point where it shows reaches it.
    std::vector<TapFinding> probe(platform::Stage& stage, const platform::DisplayObject& control, const layout::Box& box);

    // The square points `object` shows (pixels at least settings::kSeenOpacity opaque) within
    // `box`, drawn alone as the stage shows it.
    double shownArea(const platform::DisplayObject& object, const layout::Box& box);

private:
    // Whether the object shownArea() drew last shows at the stage point x, y (inside its box).
    bool shownAt(double x, double y) const;
    // Whether it shows all round the point, settings::kTapEdge points each way.
    bool solidAt(double x, double y) const;

    std::unique_ptr<render::Renderer> renderer_;
    double width_, height_;
};

// Why the player does not see `object` at a stage point, or "" when nothing hides it: "hidden",
// "at alpha 0", "at zero scale" or "masked out" (it, or a clip holding it).
std::string unseenAt(const platform::DisplayObject& object, double x, double y);

}  // namespace app
