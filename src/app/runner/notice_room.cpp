#include "app/runner/notice_room.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/display/display_object_container.h"
#include "platform/display/shape.h"
#include "platform/display/simple_button.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/display/text_field.h"
#include "platform/input/mouse_event.h"

namespace app {

namespace {

// Where a notice stands when nothing is in its way: against the right edge, below the pause button
// and the wind read-out.
constexpr double kHomeRight = 472, kHomeTop = 140;

// The symbols of the shell's frame (each phone shape has its own).
constexpr std::array<const char*, 2> kFrameSymbols{"BorderScreenArt", "BorderScreenPhone5Art"};

// The pointer events a control answers.
constexpr std::array<const char*, 5> kPointerEvents{platform::MouseEvent::MOUSE_DOWN, platform::MouseEvent::MOUSE_UP,
                                                    platform::MouseEvent::CLICK, "touchTap", "touchBegin"};

bool shown(const platform::DisplayObject& object) { return object.visible() && object.alpha() > 0 && !object.isMask(); }

const platform::Graphics* graphicsOf(const platform::DisplayObject& object) {
    if (const auto* sprite = dynamic_cast<const platform::Sprite*>(&object)) return &sprite->graphics();
    if (const auto* shape = dynamic_cast<const platform::Shape*>(&object)) return &shape->graphics();
    return nullptr;
}

bool draws(const platform::DisplayObject& object) {
    const platform::Graphics* graphics = graphicsOf(object);
    return graphics && !graphics->empty();
}

bool answersThePointer(const platform::DisplayObject& object) {
    return std::any_of(kPointerEvents.begin(), kPointerEvents.end(),
                       [&](const char* type) { return object.hasEventListener(type); });
}

// Whether each symbol places a text with words on its timeline, at any frame: learnt from its
// definition when first asked, for the rest of the session.
using TextSymbols = std::unordered_map<const platform::SymbolDefinition*, bool>;

bool placesText(const platform::DisplayObject& object, TextSymbols& known) {
    const platform::SymbolDefinition* definition = object.symbolDefinition().get();
    if (!definition) return false;
    auto [found, added] = known.try_emplace(definition, false);
    if (added)
        for (const auto& layer : definition->layers)
            for (const auto& keyframe : layer.keyframes)
                for (const auto& element : keyframe.elements)
                    found->second = found->second ||
                                    (element.kind == platform::Placement::Kind::Text && !element.text.text.empty());
    return found->second;
}

// A clip that draws a plate now (itself or a drawing child) and holds a text: one that shows, or
// one its symbol places at another frame (the words come in over the plate).
bool isTextPanel(const platform::DisplayObjectContainer& clip, TextSymbols& known) {
    bool plate = draws(clip), text = false;
    for (const auto& child : clip.children()) {
        if (!shown(*child)) continue;
        if (const auto* field = dynamic_cast<const platform::TextField*>(child.get()))
            text = text || !field->text().empty();
        else if (!child->asContainer())
            plate = plate || draws(*child);
    }
    return plate && (text || placesText(clip, known));
}

// Whether the symbol of `object`'s parent places it on its timeline (a screen, a level, a panel is
// put on the stage by code instead).
bool placedByItsParent(const platform::DisplayObject& object) {
    const auto& own = object.symbolDefinition();
    const platform::DisplayObjectContainer* parent = object.parentPointer();
    if (!own || !parent || !parent->symbolDefinition()) return false;
    for (const auto& layer : parent->symbolDefinition()->layers)
        for (const auto& keyframe : layer.keyframes)
            for (const auto& element : keyframe.elements)
                if (element.kind == platform::Placement::Kind::Symbol && element.symbol == own->className) return true;
    return false;
}

class ShownPieceWalk {
public:
    ShownPieceWalk(const platform::Stage& stage, const platform::DisplayObject* aside, const platform::Rectangle& view,
                   TextSymbols& known)
        : stage_(stage), aside_(aside), largest_(view.width * view.height / 2), known_(known) {}

    std::vector<platform::Rectangle> pieces() {
        walk(stage_);
        return std::move(pieces_);
    }

private:
    void walk(const platform::DisplayObject& object) {
        if (&object == aside_ || !shown(object)) return;
        if (&object != &stage_) {
            const auto* field = dynamic_cast<const platform::TextField*>(&object);
            const auto* container = object.asContainer();
            const bool textPanel = container && isTextPanel(*container, known_);
            const bool piece = textPanel || dynamic_cast<const platform::SimpleButton*>(&object) ||
                               answersThePointer(object) || (field && !field->text().empty());
            if (piece) {
                const platform::Rectangle box = object.getBounds(&stage_);
                // A text panel a symbol places is read whole, however large (a flash over the view
                // with its words); a screen that code puts on the stage is not: its pieces are.
                const bool small = box.width * box.height < largest_;
                if (!box.isEmpty() && (small || (textPanel && placedByItsParent(object)))) {
                    pieces_.push_back(box);
                    return;
                }
            }
        }
        if (const auto* container = object.asContainer())
            for (const auto& child : container->children()) walk(*child);
    }

    const platform::Stage& stage_;
    const platform::DisplayObject* aside_;
    double largest_;
    TextSymbols& known_;
    std::vector<platform::Rectangle> pieces_;
};

// Narrows `view` by the opaque rectangles `object` and what it holds draw along the stage's edges.
void narrowByFrame(const platform::DisplayObject& object, const platform::Stage& stage, platform::Rectangle& view) {
    const double width = stage.stageWidth(), height = stage.stageHeight();
    if (const platform::Graphics* graphics = graphicsOf(object)) {
        bool opaque = false;
        for (const auto& command : graphics->commands()) {
            if (const auto* fill = std::get_if<platform::draw::BeginFill>(&command)) opaque = fill->alpha >= 1;
            else if (std::holds_alternative<platform::draw::EndFill>(command) ||
                     std::holds_alternative<platform::draw::BeginBitmapFill>(command))
                opaque = false;
            else if (const auto* rect = std::get_if<platform::draw::DrawRect>(&command); rect && opaque) {
                const platform::Point a = object.localToGlobal({rect->x, rect->y});
                const platform::Point b = object.localToGlobal({rect->x + rect->width, rect->y + rect->height});
                const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
                const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
                const bool fullHeight = top <= 0 && bottom >= height, fullWidth = left <= 0 && right >= width;
                double l = view.left(), t = view.top(), r = view.right(), btm = view.bottom();
                if (fullHeight && left <= 0) l = std::max(l, right);
                if (fullHeight && right >= width) r = std::min(r, left);
                if (fullWidth && top <= 0) t = std::max(t, bottom);
                if (fullWidth && bottom >= height) btm = std::min(btm, top);
                view = {l, t, r - l, btm - t};
            }
        }
    }
    if (const auto* container = object.asContainer())
        for (const auto& child : container->children())
            if (shown(*child)) narrowByFrame(*child, stage, view);
}

void findFrames(const platform::DisplayObject& object, const platform::Stage& stage, platform::Rectangle& view,
                int depth) {
    if (!shown(object) || depth > 3) return;
    if (const auto& definition = object.symbolDefinition();
        definition && std::find(kFrameSymbols.begin(), kFrameSymbols.end(), definition->className) != kFrameSymbols.end()) {
        narrowByFrame(object, stage, view);
        return;
    }
    if (const auto* container = object.asContainer())
        for (const auto& child : container->children()) findFrames(*child, stage, view, depth + 1);
}

}  // namespace

std::vector<platform::Rectangle> shownPieces(const platform::Stage& stage, const platform::DisplayObject* aside) {
    TextSymbols known;
    return ShownPieceWalk(stage, aside, viewArea(stage), known).pieces();
}

platform::Rectangle viewArea(const platform::Stage& stage) {
    platform::Rectangle view{0, 0, static_cast<double>(stage.stageWidth()), static_cast<double>(stage.stageHeight())};
    findFrames(stage, stage, view, 0);
    return view;
}

platform::NoticePlaces noticePlaces() {
    auto known = std::make_shared<TextSymbols>();
    return {platform::Point(kHomeRight, kHomeTop), [known](const platform::Stage& stage, const platform::DisplayObject& notice) {
                const platform::Rectangle view = viewArea(stage);
                return platform::NoticeRoom{view, ShownPieceWalk(stage, &notice, view, *known).pieces()};
            }};
}

}  // namespace app
