#pragma once
// The figures the content and layout checks judge by, each with the reason for its value. The
// checks read them from here, and a test that restates one (a case just inside or just outside
// it) names it, so a figure changed here changes what every check and test means by it.

namespace app::settings {

// Two pieces lie on each other when the box both cover is more than this many stage points wide
// and high. Boxes that only touch along an edge, or meet by the rounding of a scaled or rotated
// box, hide nothing of each other.
inline constexpr double kOverlapPoints = 1;

// A piece within this of the view's edge is inside the view: boxes measured through transforms
// round by less than this, and a piece placed on the edge is meant to stand inside it.
inline constexpr double kStageEdgeSlack = 0.01;
// A piece showing no more than this many points past the view's edge is waiting off stage (art
// that slides in later): an edge of a few points is no text or control a player reads or taps.
inline constexpr double kOffStageEdge = 4;

// The opacity from which a fill hides what lies under it: a scene seen through at a fifth of its
// strength no longer competes with what lies over it.
inline constexpr double kCoverOpacity = 0.8;

// How long a cover may hide a level's controls with nothing of its own over it, and how long a
// control may be let off the tap check because it or what lies over it is on the move: 3 s at
// the stage's 24 frames a second, longer than any fade, slide or change of screen the game makes.
// A view that stays black over a running level, or a control that stays dead, lasts longer.
inline constexpr int kSettleFrames = 72;

// A pixel of a control shows when it is at least this opaque: through less, the control is a
// ghost the player does not tell from what lies under it.
inline constexpr double kSeenOpacity = 0.25;
// A control showing fewer square points than this (a control scaled to a speck, or all but
// masked out) shows nothing a player finds to tap: a finger's tip covers some 50.
inline constexpr double kLeastControlArea = 16;

// A control is tapped where it shows this many points all round the point: a finger lands on an
// area, and an outline's fringe or a drop shadow drawn past the shape that takes taps is no
// place a player aims at.
inline constexpr double kTapEdge = 2;

// The least contrast (as luminance ratio, 1..21) a result screen's caption keeps with its plate
// once shaded: 3 to 1 is the least at which large type still reads, and the captions are large.
inline constexpr double kMinCaptionContrast = 3;
// The least opacity of a caption's plate: through a thinner one the scene behind (lit windows,
// sky) shows in the caption's letters' background, even where the contrast holds. A plate must
// cover the scene as any cover does.
inline constexpr double kMinPlateOpacity = kCoverOpacity;

// The least contrast (as luminance ratio, 1..21) a text keeps with the plate it is written on:
// the game's texts are short and large on a 480 x 320 stage, for which 3 to 1 is the least that
// still reads; a label in (nearly) its button's own colour falls far below it.
inline constexpr double kMinTextContrast = 3;
// The least size, in stage points, a text is drawn at: below 6 (15 pixels in the 1280 x 800
// window, half that on a small phone) the letters of the game's font run together.
inline constexpr double kMinTextPoints = 6;

// What the story shots count as an element seen: hiding it changes at least this many pixels of
// the frame. Fewer are the anti-aliased fringe it shares with what lies over or under it, not
// something a viewer sees.
inline constexpr int kStoryMinChangedPixels = 12;
// A pixel has changed when a channel moves by more than this (of 255): blending rounds a few
// levels differently when a layer is taken out, far under what the eye tells apart.
inline constexpr int kStoryPixelTolerance = 8;

}  // namespace app::settings
