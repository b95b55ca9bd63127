/*
 * Compares what a player sees of a control with what a tap there reaches. A control is known by
 * its listeners or its button type; ControlProbe::probe draws it alone, picks points where its
 * pixels show, asks the stage's pointer routing for the target at each, and turns wrong targets
 * into findings. One renderer image is shared: shownArea() overwrites it, while shownAt() and
 * solidAt() only read it. The control's pixels must therefore be read before anything else is
 * drawn, which is why probe() collects its misses first and draws what took them afterwards.
 */
#include "app/checks/tap_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "app/checks/settings.h"
#include "platform/display/display_object.h"
#include "platform/display/display_object_container.h"
#include "platform/display/pointer_input.h"
#include "platform/display/simple_button.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "platform/input/touch_event.h"
#include "render/renderer.h"

namespace app {

namespace {

// The events a press or a release sends to what it lands on, and those a whole tap sends.
constexpr std::array<const char*, 4> kPressEvents = {platform::MouseEvent::MOUSE_DOWN, platform::MouseEvent::MOUSE_UP,
                                                     platform::TouchEvent::TOUCH_BEGIN, platform::TouchEvent::TOUCH_END};
constexpr std::array<const char*, 2> kTapEvents = {platform::MouseEvent::CLICK, platform::TouchEvent::TOUCH_TAP};

// Points across the box on a grid of 5 x 5, the middle first, then outwards.
std::vector<std::array<double, 2>> tapPoints(const layout::Box& box) {
    constexpr int kSteps = 5;
    std::vector<std::array<double, 2>> points;
    points.push_back({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    // Rings 1 and 2 add 8 and 16 points to the middle one, 25 in all. The order matters to callers
    // that keep the first point that fits: it is one as near the middle as the grid allows.
    for (int ring = 1; ring <= kSteps / 2; ++ring)
        for (int row = -ring; row <= ring; ++row)
            for (int column = -ring; column <= ring; ++column) {
                // Cells nearer the middle were added by a smaller ring, so only the rim of this
                // square is taken.
                if (std::max(std::abs(row), std::abs(column)) != ring) continue;
                // Offsets run from -2 to 2 fifths, so the fractions are 0.1, 0.3, 0.5, 0.7 and
                // 0.9: a box from 0 to 100 is tapped at 10 to 90, never on its border.
                const double fx = 0.5 + column / double(kSteps), fy = 0.5 + row / double(kSteps);
                points.push_back({box.left + box.width() * fx, box.top + box.height() * fy});
            }
    return points;
}

// Walks up the parents from `inner`, so an object counts as holding itself, and a null `inner` is
// held by nothing.
bool holds(const platform::DisplayObject& outer, const platform::DisplayObject* inner) {
    for (const platform::DisplayObject* o = inner; o; o = o->parentPointer())
        if (o == &outer) return true;
    return false;
}

// The drawing a tap at a stage point lands on inside `target` (the routing's target): the
// topmost shown descendant whose shape holds the point, else the target itself.
const platform::DisplayObject* drawingAt(const platform::DisplayObject& target, double x, double y) {
    const auto* container = target.asContainer();
    if (!container) return &target;
    const auto& children = container->children();
    // Later children are drawn on top, hence the reverse order. The first child hit is final: if
    // none of its own children is hit, the child itself is the answer and the siblings beneath are
    // not tried.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const platform::DisplayObject& child = **it;
        if (!child.visible() || child.isMask() || !child.hitTestPoint(x, y, true)) continue;
        return drawingAt(child, x, y);
    }
    return &target;
}

// The object and the clips holding it, outermost first.
std::vector<const platform::DisplayObject*> chainOf(const platform::DisplayObject& object) {
    std::vector<const platform::DisplayObject*> chain;
    for (const platform::DisplayObject* o = &object; o; o = o->parentPointer()) chain.push_back(o);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// Whether `one` is drawn after (over) `other`; neither holds the other.
bool drawnOver(const platform::DisplayObject& one, const platform::DisplayObject& other) {
    const auto a = chainOf(one), b = chainOf(other);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // The chains must share a root and then part. With stage > A > B against stage > C, i stops at
    // 1 and A is compared with C among the stage's children. An i of 0 means separate trees; an i
    // at either chain's end means one holds the other, or they are the same object.
    if (i == 0 || i == a.size() || i == b.size()) return false;
    const auto* common = a[i - 1]->asContainer();
    if (!common) return false;
    const auto& children = common->children();
    const auto at = [&](const platform::DisplayObject* child) {
        return std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == child; });
    };
    return at(a[i]) > at(b[i]);
}

platform::Rectangle rectangleOf(const layout::Box& box) {
    return {box.left, box.top, box.width(), box.height()};
}

}  // namespace

Wiring wiringOf(const platform::DisplayObject& object) {
    const auto listens = [&](const auto& types) {
        return std::any_of(types.begin(), types.end(), [&](const char* type) { return object.hasEventListener(type); });
    };
    // Tap is tested first, so an object listening for both a click and a press counts as Tap.
    if (dynamic_cast<const platform::SimpleButton*>(&object) || listens(kTapEvents)) return Wiring::Tap;
    return listens(kPressEvents) ? Wiring::Press : Wiring::None;
}

// Looks at the descendants only; a listener on `object` itself does not count.
bool holdsWiredControl(const platform::DisplayObject& object) {
    const auto* container = object.asContainer();
    if (!container) return false;
    return std::any_of(container->children().begin(), container->children().end(), [](const auto& child) {
        return child && (wiredForTaps(*child) || holdsWiredControl(*child));
    });
}

// The image is drawn at scale 1, and fractional stage sizes are rounded up so that the last
// partial row and column still have pixels.
ControlProbe::ControlProbe(double stageWidth, double stageHeight)
    : renderer_(std::make_unique<render::Renderer>(1.0, static_cast<int>(std::ceil(stageWidth)),
                                                   static_cast<int>(std::ceil(stageHeight)))),
      width_(stageWidth),
      height_(stageHeight) {}

// Defined here because the header only forward-declares Renderer, and unique_ptr needs the
// complete type to delete it.
ControlProbe::~ControlProbe() = default;

double ControlProbe::shownArea(const platform::DisplayObject& object, const layout::Box& box) {
    layout::Box stage;
    stage.add(0, 0), stage.add(width_, height_);
    const layout::Box area = box.meet(stage);
    // Returns before drawing, so the renderer still holds the image of the previous call.
    if (area.empty()) return 0;
    renderer_->renderInPlace(object, rectangleOf(area));
    // Alpha is the top byte of a pixel, so the opacity share is turned into a 0 to 255 threshold;
    // an opacity of 0.1 would give 25.5, rounded up to 26.
    const auto least = static_cast<std::uint32_t>(std::ceil(settings::kSeenOpacity * 255));
    double count = 0;
    for (int y = static_cast<int>(std::floor(area.top)); y < static_cast<int>(std::ceil(area.bottom)); ++y)
        for (int x = static_cast<int>(std::floor(area.left)); x < static_cast<int>(std::ceil(area.right)); ++x)
            if ((renderer_->pixel(x, y) >> 24) >= least) ++count;
    return count;
}

bool ControlProbe::shownAt(double x, double y) const {
    const auto least = static_cast<std::uint32_t>(std::ceil(settings::kSeenOpacity * 255));
    return (renderer_->stagePixel(x, y) >> 24) >= least;
}

// Samples a square around the point in steps of one; an edge of 2 would read 25 points, from -2 to
// 2 each way. One unseen sample is enough to fail.
bool ControlProbe::solidAt(double x, double y) const {
    const double edge = settings::kTapEdge;
    for (double dy = -edge; dy <= edge; ++dy)
        for (double dx = -edge; dx <= edge; ++dx)
            if (!shownAt(x + dx, y + dy)) return false;
    return true;
}

std::vector<TapFinding> ControlProbe::probe(platform::Stage& stage, const platform::DisplayObject& control,
                                            const layout::Box& box) {
    std::vector<TapFinding> found;
    if (box.empty()) return found;
    const double area = shownArea(control, box);
    const auto points = tapPoints(box);
    const auto targetAt = [&](double x, double y) { return stage.pointerInput().findTarget(x, y); };
    // Too little shows to pick points by pixels, so the whole grid is tried, and one finding at
    // most is made, at the first point where routing still reaches the control or something inside
    // it.
    if (area < settings::kLeastControlArea) {
        for (const auto& [x, y] : points) {
            const auto target = targetAt(x, y);
            if (!holds(control, target.get())) continue;
            TapFinding finding{TapFinding::Kind::NotDrawn, x, y, target.get(), &control, unseenAt(control, x, y), area};
            found.push_back(finding);
            break;
        }
        return found;
    }
    // The points of the grid where it shows, an outline's width inside its edge (a finger lands on
    // an area, not on the fringe of a stroke); a thin control that shows so at none of them is
    // tapped where it first shows.
    std::vector<std::array<double, 2>> shown;
    for (const auto& point : points)
        if (solidAt(point[0], point[1])) shown.push_back(point);
    // Used only when the grid gave no point. The first pass wants a solid spot, the second accepts
    // any seen pixel; both scan from the top row down and stop at the first match, since `shown`
    // is then no longer empty. The added 0.5 aims at the pixel's centre.
    for (const bool solid : {true, false}) {
        for (int y = static_cast<int>(std::floor(box.top)); y < static_cast<int>(std::ceil(box.bottom)) && shown.empty(); ++y)
            for (int x = static_cast<int>(std::floor(box.left)); x < static_cast<int>(std::ceil(box.right)); ++x)
                if (x >= 0 && y >= 0 && x < width_ && y < height_ &&
                    (solid ? solidAt(x + 0.5, y + 0.5) : shownAt(x + 0.5, y + 0.5))) {
                    shown.push_back({x + 0.5, y + 0.5});
                    break;
                }
    }
    // What took each point, read once the control's own pixels are read (the image is shared).
    struct Miss {
        double x, y;
        const platform::DisplayObject* taker;
        const platform::DisplayObject* shape;
    };
    std::vector<Miss> misses;
    std::set<const platform::DisplayObject*> takers;
    // A tap that passes it by a stroke's width from where a tap reaches it landed on its outline
    // (an outline takes no tap): the player's finger covers both.
    const auto nearWhereItIsTapped = [&](double x, double y) {
        const double edge = settings::kTapEdge;
        for (const auto& [dx, dy] : {std::array<double, 2>{-edge, 0}, {edge, 0}, {0, -edge}, {0, edge}, {-edge, -edge},
                                     {edge, -edge}, {-edge, edge}, {edge, edge}})
            if (holds(control, targetAt(x + dx, y + dy).get())) return true;
        return false;
    };
    for (const auto& [x, y] : shown) {
        const auto target = targetAt(x, y);
        if (holds(control, target.get())) continue;
        // A taker already recorded is skipped, so one large cover gives a single finding however
        // many points it takes.
        if (takers.count(target.get())) continue;
        // Routing may name a clip that holds both the control and its cover, so the drawing under
        // the point is looked up to tell which of them lies on top.
        const platform::DisplayObject* shape = target->asStage() ? nullptr : drawingAt(*target, x, y);
        const bool over = shape && !holds(*shape, &control) && drawnOver(*shape, control);
        // The outline allowance is for taps that pass the control by, not for ones a drawing above
        // it takes. The taker is not recorded here, so a later point may still report it.
        if (!over && nearWhereItIsTapped(x, y)) continue;
        takers.insert(target.get());
        misses.push_back({x, y, target.get(), shape});
    }
    for (const Miss& miss : misses) {
        TapFinding finding{TapFinding::Kind::NotTappable, miss.x, miss.y, miss.taker, miss.shape, "", 0};
        if (miss.shape && !holds(*miss.shape, &control) && drawnOver(*miss.shape, control)) {
            finding.kind = TapFinding::Kind::TakenBy;
            // The single pixel under the point: 12.5, 7.5 gives the box 12 to 13 by 7 to 8, so the
            // area is 0 when that pixel is below the seen opacity.
            layout::Box spot;
            spot.add(std::floor(miss.x), std::floor(miss.y)), spot.add(std::floor(miss.x) + 1, std::floor(miss.y) + 1);
            if (shownArea(*miss.shape, spot) == 0) {
                finding.unseen = unseenAt(*miss.shape, miss.x, miss.y);
                // No property in the chain explains it, so the pixel shownArea() has just drawn
                // decides: alpha 0 means nothing is there, anything more is a trace below the
                // threshold.
                if (finding.unseen.empty())
                    finding.unseen = (renderer_->stagePixel(miss.x, miss.y) >> 24) == 0 ? "it draws nothing there"
                                                                                       : "all but transparent there";
            }
        }
        found.push_back(finding);
    }
    return found;
}

// Climbs from the object outwards, and the nearest clip with a reason gives the answer. Alpha is
// multiplied along the way and judged last, so 0.5 inside 0.5 still counts as seen, and a hidden,
// zero-scaled or masking clip is named before alpha 0. A mask counts only while it is on the
// stage.
std::string unseenAt(const platform::DisplayObject& object, double x, double y) {
    double alpha = 1;
    for (const platform::DisplayObject* o = &object; o; o = o->parentPointer()) {
        if (!o->visible()) return "hidden";
        alpha *= o->alpha();
        if (o->scaleX() == 0 || o->scaleY() == 0) return "at zero scale";
        if (const auto mask = o->mask(); mask && mask->isOnStage() && !mask->hitTestPoint(x, y, true))
            return "masked out";
    }
    return alpha <= 0 ? "at alpha 0" : "";
}

}  // namespace app
