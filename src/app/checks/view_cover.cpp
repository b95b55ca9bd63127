/*
 * Works out whether a display object's drawing hides a box on the stage, and counts for how many
 * frames in a row a state has lasted. OpaqueArt reduces an object to its box on the stage and the
 * fills that are opaque after every colour transform above it, then answers by testing a grid of
 * points mapped back into the object's own coordinates. hidesAnyOf gathers the parents and the
 * matrix for a single question of that kind. StandingCover follows one covering object from call
 * to call, while UnsettledFrames keeps a count for each object and needs nextFrame between frames.
 */
#include "app/checks/view_cover.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "platform/core/color_transform.h"
#include "platform/display/bitmap.h"
#include "platform/display/shape.h"
#include "platform/display/sprite.h"

namespace app {

namespace {

// The alpha a fill of alpha `alpha` is drawn with through the colour transforms down the chain.
double drawnAlpha(double alpha, const std::vector<const platform::DisplayObject*>& chain) {
    // The chain runs from the outermost parent to the object, so walking it backwards applies the
    // object's own transform first. A multiplier of 0.5 and then a parent's offset of 51 turn 1
    // into 0.5 + 0.2 = 0.7. Clamping waits until the end, so values above 1 on the way are kept.
    for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
        const platform::ColorTransform& t = (*step)->colorTransform();
        alpha = alpha * t.alphaMultiplier + t.alphaOffset / 255.0;
    }
    return std::clamp(alpha, 0.0, 1.0);
}

// The drawing's fills that are drawn at least `opacity` opaque (the line styles left out).
platform::GraphicsCommands opaqueFills(const platform::GraphicsCommands& commands,
                                       const std::vector<const platform::DisplayObject*>& chain, double opacity) {
    platform::GraphicsCommands out;
    // Tells whether the fill now open is kept; the path commands that follow share its fate. It
    // starts false, so a path before the first fill is dropped.
    bool keep = false;
    for (const auto& command : commands) {
        if (const auto* fill = std::get_if<platform::draw::BeginFill>(&command)) {
            keep = drawnAlpha(fill->alpha, chain) >= opacity;
            // The opacity has been judged by now and only the shape is still needed, so the fill
            // is written as fully opaque.
            if (keep) out.push_back(platform::draw::BeginFill{fill->color, 1});
            continue;
        }
        if (const auto* picture = std::get_if<platform::draw::BeginBitmapFill>(&command)) {
            // A picture with an alpha channel may let the scene through anywhere: only one
            // without is known to hide what lies under it.
            keep = picture->bitmap && !picture->bitmap->transparent() && drawnAlpha(1, chain) >= opacity;
            if (keep) out.push_back(platform::draw::BeginFill{0, 1});
            continue;
        }
        if (std::holds_alternative<platform::draw::EndFill>(command)) {
            if (keep) out.push_back(command);
            keep = false;
            continue;
        }
        if (std::holds_alternative<platform::draw::LineStyle>(command)) continue;
        if (keep) out.push_back(command);
    }
    return out;
}

// A box widened by the point both layout checks let two pieces share.
layout::Box widened(layout::Box box) {
    box.left -= 1, box.top -= 1, box.right += 1, box.bottom += 1;
    return box;
}

}  // namespace

// The pointer belongs to the object and is good only while that object lives. Objects that are
// neither sprite nor shape give null.
const platform::Graphics* graphicsOf(const platform::DisplayObject& object) {
    if (const auto* sprite = dynamic_cast<const platform::Sprite*>(&object)) return &sprite->graphics();
    if (const auto* shape = dynamic_cast<const platform::Shape*>(&object)) return &shape->graphics();
    return nullptr;
}

// The object's own content in stage coordinates, cut to the clip; an object without content gives
// an empty box. For a rotated drawing the box is larger than the drawing, which is why fills are
// also tested point by point.
layout::Box ownDrawing(const platform::DisplayObject& object, const layout::Matrix& toStage, const layout::Box& clip) {
    platform::Rectangle own;
    if (!object.localContentBounds(own, false)) return {};
    layout::Box drawn;
    drawn.add(own.left(), own.top()), drawn.add(own.right(), own.bottom());
    return drawn.transformed(toStage).meet(clip);
}

OpaqueArt::OpaqueArt(const platform::DisplayObject& object, const std::vector<const platform::DisplayObject*>& chain,
                     const layout::Matrix& toStage, const layout::Box& clip, double opacity)
    : box_(ownDrawing(object, toStage, clip)),
      toLocal_(platform::Matrix(toStage.a, toStage.b, toStage.c, toStage.d, toStage.tx, toStage.ty).inverted()) {
    if (box_.empty()) return;
    if (const auto* bitmap = dynamic_cast<const platform::Bitmap*>(&object)) {
        const auto data = bitmap->bitmapData();
        opaquePicture_ = data && !data->transparent() && drawnAlpha(1, chain) >= opacity;
    } else if (const platform::Graphics* graphics = graphicsOf(object)) {
        // The fills stay in the object's own coordinates, so the points tested later go through
        // toLocal_ first.
        fills_.setCommands(opaqueFills(graphics->commands(), chain, opacity));
    }
}

// True as soon as one sampled point of the shared part lies on an opaque fill. Only the overlap is
// sampled, so a small overlap gets the whole grid of 63 points.
bool OpaqueArt::hidesAny(const layout::Box& box) const {
    const layout::Box under = widened(box_).meet(box);
    if (under.empty()) return false;
    if (opaquePicture_) return true;
    if (fills_.empty()) return false;
    constexpr int kColumns = 9, kRows = 7;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            // Samples sit in the middle of their cells, away from the edges: an overlap 90 wide
            // starting at 0 is tested at 5, 15 and so on up to 85.
            const double x = under.left + under.width() * (column + 0.5) / kColumns;
            const double y = under.top + under.height() * (row + 0.5) / kRows;
            const platform::Point local = toLocal_.transformPoint({x, y});
            if (fills_.hitTestFill(local.x, local.y)) return true;
        }
    return false;
}

bool hidesAnyOf(const platform::DisplayObject& object, const layout::Box& box) {
    std::vector<const platform::DisplayObject*> chain;
    layout::Matrix toStage;
    // Climbs to the top, putting each parent in front so that the chain ends up outermost first,
    // as drawnAlpha expects. The stage's own matrix is left out of toStage, which keeps the result
    // in stage coordinates, but the stage still joins the chain for its colour transform.
    for (const platform::DisplayObject* o = &object; o; o = o->parentPointer()) {
        chain.insert(chain.begin(), o);
        const platform::Matrix m = o->transformMatrix();
        if (!o->asStage()) toStage = toStage.then({m.a, m.b, m.c, m.d, m.tx, m.ty});
    }
    layout::Box everywhere;
    // An unbounded clip: here the drawing is judged whole, with no mask or window cutting it.
    everywhere.add(-INFINITY, -INFINITY), everywhere.add(INFINITY, INFINITY);
    return OpaqueArt(object, chain, toStage, everywhere).hidesAny(box);
}

// Stricter than hidesAny: the box must lie within the drawing's box, give or take a point, and
// every sampled point must hit an opaque fill. One miss is enough to answer no, and an empty box
// is never hidden.
bool OpaqueArt::hides(const layout::Box& box) const {
    if (box.empty() || !widened(box_).contains(box)) return false;
    if (opaquePicture_) return true;
    if (fills_.empty()) return false;
    constexpr int kColumns = 9, kRows = 7;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const double x = box.left + box.width() * (column + 0.5) / kColumns;
            const double y = box.top + box.height() * (row + 0.5) / kRows;
            const platform::Point local = toLocal_.transformPoint({x, y});
            if (!fills_.hitTestFill(local.x, local.y)) return false;
        }
    return true;
}

// Returns how many calls in a row have named the same standing cover. The calls A, A, B give 1, 2,
// 1, and a call with no cover or one not standing returns 0 and starts the count afresh.
int StandingCover::note(const platform::DisplayObject* cover, bool standing) {
    if (!cover || !standing) {
        frames_ = 0;
        address_ = nullptr;
        return 0;
    }
    // The same cover: the same object, still alive (a new one made where a freed one lay is new).
    const bool same = address_ == cover && !cover_.expired();
    frames_ = same ? frames_ + 1 : 1;
    address_ = cover;
    cover_ = platform::WeakRef<const platform::DisplayObject>(cover);
    return frames_;
}

void UnsettledFrames::nextFrame() {
    // The counts just made become those of the last frame, and the older ones are cleared. An
    // object not noted during a frame thus drops out, and its count starts again at 1.
    std::swap(last_, now_);
    now_.clear();
}

// Adds one to the count of the last frame, so noting an object twice in one frame gives the same
// number. Noted in frames 1, 2 and 4, it returns 1, 2 and 1.
int UnsettledFrames::note(const platform::DisplayObject& object) {
    const auto last = last_.find(&object);
    const int frames = (last == last_.end() ? 0 : last->second) + 1;
    now_[&object] = frames;
    return frames;
}

}  // namespace app
