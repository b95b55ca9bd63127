#include "app/checks/live_layout_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>

#include "app/checks/settings.h"
#include "app/checks/tap_check.h"
#include "app/checks/view_cover.h"
#include "kit/body_shape.h"
#include "platform/core/file_replacement.h"
#include "platform/display/display_object.h"
#include "platform/display/display_object_container.h"
#include "platform/display/pointer_input.h"
#include "platform/display/simple_button.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/display/text_field.h"

namespace app {

namespace {

using layout::Box;
using layout::Matrix;
using layout::Piece;

Matrix matrixOf(const platform::DisplayObject& object) {
    const platform::Matrix m = object.transformMatrix();
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

// An object its maker left unnamed answers "instanceN": to the checks it has no name.
bool isDefaultName(const std::string& name) {
    if (name.rfind("instance", 0) != 0 || name.size() == 8) return false;
    return std::all_of(name.begin() + 8, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string ownName(const platform::DisplayObject& object) {
    const std::string& name = object.name();
    return isDefaultName(name) ? std::string() : name;
}

// What the path of a piece calls an object: its name, else its symbol, else its class.
std::string stepName(const platform::DisplayObject& object) {
    if (std::string name = ownName(object); !name.empty()) return name;
    if (const auto& definition = object.symbolDefinition()) return definition->className;
    return object.className();
}

bool sameBox(const Box& one, const Box& other) {
    return one.left == other.left && one.top == other.top && one.right == other.right && one.bottom == other.bottom;
}

bool shown(const platform::DisplayObject& object) { return object.visible() && object.alpha() > 0 && !object.isMask(); }

Box boxOf(const platform::Rectangle& r) {
    Box box;
    box.add(r.left(), r.top()), box.add(r.right(), r.bottom());
    return box;
}

// A text field's text and format as the content's records hold them, and a key for both.
content::TextRecord textRecord(const platform::TextField& field, std::string& key) {
    const platform::TextFormat& format = field.defaultTextFormat();
    content::TextRecord record;
    record.text = field.text();
    std::replace(record.text.begin(), record.text.end(), '\r', '\n');
    record.width = field.boxWidth(), record.height = field.boxHeight();
    record.size = format.size, record.bold = format.bold, record.align = format.align;
    key = record.text + '\x1f' + layout::formatNumber(record.width) + ' ' + layout::formatNumber(record.height) + ' ' +
          layout::formatNumber(record.size) + (record.bold ? "b" : "") + (field.wordWrap() ? "w" : "") + record.align;
    return record;
}

// The path of an object on the stage, as the pieces' paths read ("Level7 > onBut").
std::string pathOf(const platform::DisplayObject& object) {
    std::string path;
    for (const platform::DisplayObject* o = &object; o && !o->asStage(); o = o->parentPointer())
        path = stepName(*o) + (path.empty() ? "" : " > " + path);
    return path.empty() ? "nothing (the stage)" : path;
}

// A symbol named `prefix` and a number, then anything ("Level12", "Intro0MC").
bool numbered(const std::string& symbol, const std::string& prefix) {
    return symbol.size() > prefix.size() && symbol.rfind(prefix, 0) == 0 &&
           std::isdigit(static_cast<unsigned char>(symbol[prefix.size()]));
}

// A level's or a cutscene's scene, which may run past the stage (a street, a skyline), unlike a
// screen's art.
bool isScene(const std::string& symbol) { return numbered(symbol, "Level") || numbered(symbol, "Intro"); }

// The boxes of each shape a drawing fills (a fill begun anew starts the next), on the stage; the
// box of its content when it is no drawing.
std::vector<Box> shapesOf(const platform::DisplayObject& object, const Matrix& toStage) {
    std::vector<Box> shapes;
    if (const platform::Graphics* graphics = graphicsOf(object)) {
        platform::GraphicsCommands one;
        auto flush = [&] {
            platform::Graphics drawing;
            drawing.setCommands(one);
            if (platform::Rectangle r; drawing.boundsIfAny(r, true)) shapes.push_back(boxOf(r).transformed(toStage));
            one.clear();
        };
        for (const auto& command : graphics->commands()) {
            if (std::holds_alternative<platform::draw::BeginFill>(command) ||
                std::holds_alternative<platform::draw::BeginBitmapFill>(command))
                flush();
            one.push_back(command);
        }
        flush();
    } else if (platform::Rectangle own; object.localContentBounds(own, true)) {
        shapes.push_back(boxOf(own).transformed(toStage));
    }
    return shapes;
}

// Whether `outer`, widened by a point, holds `inner`.
bool covers(const Box& outer, const Box& inner) {
    Box room = outer;
    room.left -= settings::kOverlapPoints, room.top -= settings::kOverlapPoints;
    room.right += settings::kOverlapPoints, room.bottom += settings::kOverlapPoints;
    return !inner.empty() && room.contains(inner);
}

// Whether `inner` (a box cut from `outer`) falls more than a point short of it either way.
bool cutBy(const Box& outer, const Box& inner) {
    return outer.width() - inner.width() > settings::kOverlapPoints ||
           outer.height() - inner.height() > settings::kOverlapPoints;
}

}  // namespace

struct LiveLayoutCheck::Visit {
    Matrix toStage;
    Box clip;           // what the masks above leave in view
    std::string panel;  // the text panel holding what is walked ("" none)
};

LiveLayoutCheck::LiveLayoutCheck(const content::PackageRecords& records, const std::vector<DeclaredOverlap>& declared,
                                 Stage stage)
    : records_(records),
      walk_(records),
      rows_(declared),
      declared_(declared),
      stage_(stage),
      view_(visibleArea(records, stage)) {
    for (const auto& [symbol, at] : layout::roots(records)) screenSymbols_.insert(symbol->className);
    for (const auto& name : ResultScreens{}.symbols) resultScreens_.insert(name);
}

const content::SymbolRecord* LiveLayoutCheck::recordOf(const platform::DisplayObject& object) {
    const platform::SymbolDefinition* definition = object.symbolDefinition().get();
    if (!definition) return nullptr;
    auto [found, inserted] = recordsByDefinition_.try_emplace(definition, nullptr);
    if (inserted)
        if (auto record = records_.symbols.find(definition->className); record != records_.symbols.end())
            found->second = &record->second;
    return found->second;
}

std::optional<Piece::Kind> LiveLayoutCheck::kindOf(const std::string& name, const content::SymbolRecord& symbol) {
    auto [found, inserted] = kinds_.try_emplace({name, &symbol}, std::nullopt);
    if (inserted) found->second = walk_.kindOf(name, symbol);
    return found->second;
}

Box LiveLayoutCheck::textBox(const platform::TextField& field, const Matrix& toStage) {
    std::string key;
    const content::TextRecord record = textRecord(field, key);
    auto [found, inserted] = inkOfText_.try_emplace(key);
    if (inserted) found->second = walk_.meter().ink(record, record.text);
    return found->second.transformed(toStage);
}

Box LiveLayoutCheck::drawnBox(const platform::DisplayObject& object, const Matrix& toStage) {
    Box box;
    if (const auto* field = dynamic_cast<const platform::TextField*>(&object)) return textBox(*field, toStage);
    platform::Rectangle own;
    if (object.localContentBounds(own, true)) {
        Box local;
        local.add(own.left(), own.top()), local.add(own.right(), own.bottom());
        box.add(local.transformed(toStage));
    }
    if (const auto* button = dynamic_cast<const platform::SimpleButton*>(&object)) {
        if (auto state = button->currentStateObject(); state && shown(*state))
            box.add(drawnBox(*state, matrixOf(*state).then(toStage)));
    } else if (const auto* container = object.asContainer()) {
        for (const auto& child : container->children())
            if (shown(*child)) box.add(drawnBox(*child, matrixOf(*child).then(toStage)));
    }
    return box;
}

std::vector<LivePiece> LiveLayoutCheck::pieces(const platform::DisplayObject& root) {
    std::vector<LivePiece> out;
    chain_.clear();
    art_.clear();
    covered_.clear();
    outside_.clear();
    unseenControls_.clear();
    handles_.clear();
    backs_.clear();
    cover_ = nullptr;
    order_ = 0;
    insideFrame_ = insideResultScreen_ = 0;
    // No mask above the root: nothing is cut.
    Box everywhere;
    everywhere.add(-INFINITY, -INFINITY), everywhere.add(INFINITY, INFINITY);
    walk(root, {Matrix{}, everywhere, ""}, out);
    // A back whose clip holds a piece drawn over it is a dialog's (a screen's, a strip's).
    for (Back& back : backs_)
        back.dialog = back.clip && std::any_of(out.begin(), out.end(), [&](const LivePiece& live) {
            if (live.order < back.order) return false;
            for (const platform::DisplayObject* o = live.object; o; o = o->parentPointer())
                if (o == back.clip) return true;
            return false;
        });
    return out;
}

void LiveLayoutCheck::noteBack(const platform::DisplayObject& object, const Visit& here, bool cover) {
    if (!ownDrawing(object, here.toStage, here.clip).contains(view_)) return;
    Back back;
    back.blind = cover && OpaqueArt(object, chain_, here.toStage, here.clip, 1).hides(view_);
    back.object = &object;
    back.clip = object.asContainer() && object.asContainer()->numChildren() > 0 ? &object : object.parentPointer();
    back.order = ++order_;
    for (const auto* step : chain_) back.alpha *= step->alpha();
    back.box = ownDrawing(object, here.toStage, here.clip);
    backs_.push_back(back);
}

bool LiveLayoutCheck::tappable(int order, bool& settled) const {
    settled = true;
    for (const Back& back : backs_) {
        if (back.order < order) continue;
        // A dialog's back takes the taps meant for what lies under it, as a wholly opaque one does
        // (the black laid over a screen while its start is pending): the player sees nothing under
        // it to tap. A fade is on its way.
        if (back.dialog || back.blind) return false;
        settled = settled && back.atRest;
    }
    return true;
}

Box LiveLayoutCheck::ownArt(const platform::DisplayObject& clip, const Matrix& toStage) {
    Box art;
    if (platform::Rectangle own; clip.localContentBounds(own, true))
        if (const Box box = boxOf(own).transformed(toStage); !box.contains(view_)) art.add(box);
    if (const auto* container = clip.asContainer())
        for (const auto& child : container->children()) {
            if (!shown(*child) || child->asContainer() || dynamic_cast<const platform::TextField*>(child.get())) continue;
            // A shade over the whole view is the back of a screen, no body.
            if (platform::Rectangle own; child->localContentBounds(own, true))
                if (const Box box = boxOf(own).transformed(matrixOf(*child).then(toStage)); !box.contains(view_))
                    art.add(box);
        }
    return art;
}

std::vector<Piece::Part> LiveLayoutCheck::partsOf(const platform::DisplayObject& panel, const Matrix& toStage) {
    std::vector<Piece::Part> parts;
    auto add = [&](const Box& box, bool plate) {
        if (!box.empty()) parts.push_back({box, plate});
    };
    // Each shape of a drawing alone: a plate and markers drawn apart are parts apart.
    auto addDrawing = [&](const platform::DisplayObject& object, const Matrix& m) {
        for (const Box& shape : shapesOf(object, m)) add(shape, true);
    };
    addDrawing(panel, toStage);
    if (const auto* container = panel.asContainer())
        for (const auto& child : container->children()) {
            if (!shown(*child)) continue;
            const Matrix m = matrixOf(*child).then(toStage);
            if (child->asContainer() || dynamic_cast<const platform::TextField*>(child.get()))
                add(drawnBox(*child, m), false);
            else
                addDrawing(*child, m);
        }
    return parts;
}

std::vector<std::pair<const platform::TextField*, Matrix>> LiveLayoutCheck::labelsOf(const platform::DisplayObject& object,
                                                                                  const Matrix& toStage) {
    std::vector<std::pair<const platform::TextField*, Matrix>> out;
    if (const auto* field = dynamic_cast<const platform::TextField*>(&object)) {
        if (!field->text().empty()) out.emplace_back(field, toStage);
        return out;
    }
    auto inner = [&](const platform::DisplayObject& child) {
        if (!shown(child)) return;
        for (auto& label : labelsOf(child, matrixOf(child).then(toStage))) out.push_back(label);
    };
    if (const auto* button = dynamic_cast<const platform::SimpleButton*>(&object)) {
        if (auto state = button->currentStateObject()) inner(*state);
    } else if (const auto* container = object.asContainer()) {
        for (const auto& child : container->children()) inner(*child);
    }
    return out;
}

void LiveLayoutCheck::walkUnseen(const platform::DisplayObject& object, const Visit& at) {
    // The pointer routing finds what is drawn at alpha 0 as it finds the rest.
    if (!object.visible() || object.isMask()) return;
    const Visit here{chain_.empty() ? at.toStage : matrixOf(object).then(at.toStage), at.clip, at.panel};
    chain_.push_back(&object);
    noteBack(object, here, false);
    // A control drawn at alpha 0 shows nothing, yet takes taps: read for whether it does.
    const content::SymbolRecord* record = recordOf(object);
    if (chain_.size() > 1 && !(record && screenSymbols_.count(record->className)) && wiredForTaps(object) &&
        !holdsWiredControl(object)) {
        LivePiece live;
        live.object = &object;
        live.control = true;
        live.piece.kind = Piece::Kind::Button;
        live.piece.what = "button " + (record ? record->className : object.className());
        live.piece.name = ownName(object);
        live.piece.path = pathOf(object);
        live.whole = drawnBox(object, here.toStage);
        live.piece.box = live.whole.meet(here.clip);
        live.order = ++order_;
        unseenControls_.push_back(std::move(live));
        chain_.pop_back();
        return;
    }
    if (const auto* container = object.asContainer())
        for (const auto& child : container->children()) walkUnseen(*child, here);
    chain_.pop_back();
}

void LiveLayoutCheck::walk(const platform::DisplayObject& object, const Visit& at, std::vector<LivePiece>& out) {
    if (!shown(object)) return walkUnseen(object, at);
    const bool isRoot = chain_.empty();
    Visit here{isRoot ? at.toStage : matrixOf(object).then(at.toStage), at.clip, at.panel};
    if (const auto mask = object.mask()) {
        const platform::Rectangle cover = mask->getBounds(isRoot ? &object : chain_.front());
        here.clip = here.clip.meet(boxOf(cover));
    }
    chain_.push_back(&object);
    const auto finish = [&] { chain_.pop_back(); };
    auto piece = [&](Piece::Kind kind, std::string what, std::string label, const Box& box, bool control = false) {
        LivePiece live;
        live.object = &object;
        live.control = control;
        live.piece.kind = kind;
        live.piece.what = std::move(what);
        live.piece.name = ownName(object);
        live.piece.label = live.piece.name.empty() ? std::move(label) : live.piece.name;
        live.piece.panel = at.panel;
        live.whole = box;
        live.piece.box = box.meet(here.clip);
        for (const auto* step : chain_) {
            live.piece.resultCaption = live.piece.resultCaption || layout::namesResultCaption(ownName(*step));
            if (step != chain_.front()) live.piece.path += (live.piece.path.empty() ? "" : " > ") + stepName(*step);
            if (const auto& definition = step->symbolDefinition()) live.screens.push_back(definition->className);
        }
        if (live.piece.path.empty()) live.piece.path = stepName(object);
        live.order = ++order_;
        live.piece.drawn = live.order;
        if (kind == Piece::Kind::TextPanel) live.piece.parts = partsOf(object, here.toStage);
        if (kind != Piece::Kind::TextPanel) live.texts = labelsOf(object, here.toStage);
        // A label a physics body carries (the side a coin landed on, on a plate of its own) is read
        // beside the body it names: drawn on the body's own art, the two hide each other. Letters
        // printed on a body (a billboard's words) are no label.
        const platform::DisplayObject* holder = object.parentPointer();
        if (kind == Piece::Kind::TextPanel && holder && dynamic_cast<const kit::BodyShape*>(holder)) {
            live.bodyArt = ownArt(*holder, at.toStage).meet(at.clip);
            live.body = pathOf(*holder);
        }
        Box stage;
        stage.add(0, 0), stage.add(stage_.width, stage_.height);
        if (!live.piece.box.meet(stage).empty()) {
            out.push_back(std::move(live));
        } else if (live.control && !live.whole.meet(stage).empty()) {
            // Masked out: it shows nothing, yet may take taps.
            live.piece.box = live.whole;
            unseenControls_.push_back(std::move(live));
        } else if (live.control && !live.whole.empty()) {
            outside_.push_back(std::move(live));
        }
    };
    // A handle, read as a piece is but kept apart from them.
    const auto handle = [&](const Box& box) {
        std::vector<LivePiece> read;
        std::swap(read, out);
        piece(Piece::Kind::Button, "handle " + stepName(object), stepName(object), box, true);
        std::swap(read, out);
        for (auto& live : read) handles_.push_back(std::move(live));
    };
    if (const auto* field = dynamic_cast<const platform::TextField*>(&object)) {
        if (!field->text().empty())
            piece(Piece::Kind::Text, "text " + layout::quoted(field->text()), layout::quoted(field->text()),
                  textBox(*field, here.toStage));
        return finish();
    }
    const content::SymbolRecord* record = recordOf(object);
    const bool resultScreen = record && resultScreens_.count(record->className);
    const bool frame = record && record->className == stage_.frameSymbol;
    // The shell's frame covers only the strips outside the view: what it holds is no cover.
    if (frame) ++insideFrame_;
    if (resultScreen) ++insideResultScreen_;
    if (insideFrame_ == 0) {
        noteBack(object, here, hideUnder(object, here, resultScreen, out));
    }
    const auto leave = [&] {
        if (frame) --insideFrame_;
        if (resultScreen) --insideResultScreen_;
        finish();
    };
    bool panel = false;
    // A control is what the game wires a tap to (a bar of controls is not one: its controls are);
    // a screen (a level listening for drags on all of it) is none.
    const bool screen = record && screenSymbols_.count(record->className);
    const Wiring wiring = wiringOf(object);
    bool control = !isRoot && !screen && wiring != Wiring::None && !holdsWiredControl(object);
    std::optional<Piece::Kind> kind = record && !screen ? kindOf(ownName(object), *record) : std::nullopt;
    // A clip wired to a press alone is a button held down, or a handle dragged or turned (a scope, a
    // dial): the listeners do not tell which, the project's naming does. A handle is no piece (it
    // moves over what lies round it), but a tap where it shows still reaches it.
    if (control && wiring == Wiring::Press && kind != Piece::Kind::Button) {
        handle(drawnBox(object, here.toStage));
        control = false;
    }
    if (kind == Piece::Kind::Button && !control) kind.reset();  // named so, but no tap reaches a handler through it
    if (control && kind != Piece::Kind::TextPanel) kind = Piece::Kind::Button;
    if (kind) {
        const bool button = *kind == Piece::Kind::Button;
        const std::string symbol = record ? record->className : object.className();
        piece(*kind, (button ? "button " : "text panel ") + symbol, symbol, drawnBox(object, here.toStage), control);
        if (button) return leave();
        // A panel is read whole against what lies round it, and its own buttons and texts
        // against each other.
        panel = true;
        here.panel = std::to_string(reinterpret_cast<std::uintptr_t>(&object));
    }
    // Art over the whole view (a cover, a tint, a veil, a transparent catcher of taps) is no figure
    // on a control.
    if (platform::Rectangle own; !panel && insideFrame_ == 0 && object.localContentBounds(own, true)) {
        const Box drawn = boxOf(own).transformed(here.toStage).meet(here.clip);
        // A screen's art (no scene) is checked at the stage's edge shape by shape, its
        // back too: a plate drawn in one with the back may run off a corner.
        const bool ofScene = std::any_of(chain_.begin(), chain_.end(), [&](const platform::DisplayObject* step) {
            const auto& definition = step->symbolDefinition();
            return definition && isScene(definition->className);
        });
        if (!drawn.empty())
            addArt(object, drawn, here.panel, drawn.contains(view_), ofScene ? std::vector<Box>{} : shapesOf(object, here.toStage));
    }
    if (const auto* container = object.asContainer())
        for (const auto& child : container->children()) walk(*child, here, out);
    leave();
}

bool LiveLayoutCheck::hideUnder(const platform::DisplayObject& object, const Visit& here, bool resultScreen,
                                std::vector<LivePiece>& out) {
    // Only what hides the whole view hides what is drawn before it: art that hides a control in
    // part of it is drawn over that control, which the art's own rule reports.
    if (!resultScreen && !(ownDrawing(object, here.toStage, here.clip).contains(view_) &&
                           OpaqueArt(object, chain_, here.toStage, here.clip).hides(view_)))
        return false;
    if (!resultScreen) {
        cover_ = &object, coverOrder_ = order_ + 1;  // noteBack gives it the next place
        coverInScene_ = std::any_of(chain_.begin(), chain_.end(), [](const platform::DisplayObject* step) {
            return step->symbolDefinition() && isScene(step->symbolDefinition()->className);
        });
    }
    // A result screen shows the failure texts drawn before it; any other cover hides all before it.
    const bool keepCaptions = insideResultScreen_ > 0;
    std::vector<LivePiece> kept;
    for (auto& live : out) {
        if (keepCaptions && live.piece.resultCaption)
            kept.push_back(std::move(live));
        else if (!resultScreen)  // an ended level's controls are done with
            covered_.push_back(std::move(live));
    }
    out = std::move(kept);
    art_.clear();
    return true;
}

void LiveLayoutCheck::addArt(const platform::DisplayObject& object, const Box& box, const std::string& panel,
                             bool fullView, std::vector<Box> shapes) {
    LiveArt art;
    art.object = &object;
    art.fullView = fullView;
    art.shapes = std::move(shapes);
    art.as.order = ++order_;
    art.as.piece.box = box;
    art.as.piece.panel = panel;
    for (const auto* step : chain_) {
        if (step != chain_.front()) art.as.piece.path += (art.as.piece.path.empty() ? "" : " > ") + stepName(*step);
        if (const auto& definition = step->symbolDefinition()) art.as.screens.push_back(definition->className);
        if (std::string name = ownName(*step); !name.empty()) art.as.piece.label = name;
    }
    art.as.piece.what = "art of " + (art.as.piece.label.empty() ? std::string("the scene") : art.as.piece.label);
    art_.push_back(std::move(art));
}

void LiveLayoutCheck::checkArtOverButtons(platform::Stage* stage, const std::vector<LivePiece>& shown, const std::string& when,
                                          std::vector<std::string>& problems) {
    for (auto& art : art_) art.atRest = rest_.settle(*art.object, art.as.piece.box);
    // Art under a finger that is down is carried (a rifle part dragged in the weapon shop comes
    // to the top while held), even where the finger holds it still.
    const std::vector<platform::Point> fingers = stage ? stage->pointerInput().pressedPositions() : std::vector<platform::Point>{};
    const auto held = [&](const LiveArt& art) {
        const Box& box = art.as.piece.box;
        return std::any_of(fingers.begin(), fingers.end(), [&](const platform::Point& at) {
            return at.x >= box.left && at.x <= box.right && at.y >= box.top && at.y <= box.bottom;
        });
    };
    // A text is read as a control is tapped: art over it hides its letters. A level's unnamed
    // text is lettering on its scene (a diner's sign): the scope and the figures pass over it as
    // over the rest of the scene. A read-out (a field the code names) or a screen's text is read.
    const auto lettering = [](const LivePiece& text) {
        return text.piece.name.empty() && text.piece.panel.empty() &&
               std::any_of(text.screens.begin(), text.screens.end(), [](const std::string& s) { return isScene(s); });
    };
    for (const LivePiece& button : shown) {
        if (button.piece.kind != Piece::Kind::Button && (button.piece.kind != Piece::Kind::Text || lettering(button)))
            continue;
        for (const LiveArt& art : art_) {
            if (!art.atRest || art.fullView || art.as.order < button.order ||
                !layout::comparable(button.piece, art.as.piece) || held(art))
                continue;
            const auto both = overlapOf(button.piece, art.as.piece);
            if (!both) continue;
            // A text's letters are hidden only where the art over them is drawn opaque (a
            // see-through shade or a ring's empty middle leaves them in view).
            if (button.piece.kind == Piece::Kind::Text && !hidesAnyOf(*art.object, *both)) continue;
            std::vector<std::string> screens = button.screens;
            screens.insert(screens.end(), art.as.screens.begin(), art.as.screens.end());
            if (lets(screens, button.piece, art.as.piece)) continue;
            if (reported_.insert(art.as.piece.path + '\n' + button.piece.path).second)
                problems.push_back(when + art.as.piece.what + " (" + art.as.piece.path + ") is drawn over " +
                                   button.piece.what + " (" + button.piece.path + ") at " + both->text());
        }
    }
}

bool PieceRest::settle(const platform::DisplayObject& object, const layout::Box& box, double alpha) {
    const auto last = last_.find(&object);
    // An object made where a freed one lay is new: the weak reference to the freed one is gone.
    const bool atRest = last != last_.end() && !last->second.object.expired() && sameBox(last->second.box, box) &&
                        last->second.alpha == alpha;
    now_.insert_or_assign(&object, Seen{platform::WeakRef<const platform::DisplayObject>(&object), box, alpha});
    return atRest;
}

void PieceRest::nextFrame() {
    std::swap(last_, now_);
    now_.clear();
}

bool LiveLayoutCheck::lets(const std::vector<std::string>& screens, const layout::Piece& one,
                           const layout::Piece& other) {
    const auto row = declared_.rowLetting(screens, one, other);
    if (row) usedRows_.insert(*row);
    return row.has_value();
}

std::vector<std::pair<std::string, bool>> LiveLayoutCheck::playedOnlyRows() const {
    std::vector<std::pair<std::string, bool>> out;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].playedOnly)
            out.emplace_back(rows_[i].screen + ": " + rows_[i].one + " and " + rows_[i].other, usedRows_.count(i) > 0);
    return out;
}

void LiveLayoutCheck::checkArtOffStage(const std::vector<LivePiece>& shown, const std::string& when,
                                       std::vector<std::string>& problems) {
    // A level's scene may run past the stage (a street, the sky); a screen's art stands in view.
    // A shape may run under the frame up to the stage's edge and a few points past it (a strip
    // hanging from the top); further, its cut edge shows. Scenery may be cut by the edge (a house
    // at the side of the view); a plate (a shape a text is written on) stands whole.
    using settings::kOffStageEdge;
    Box reach;
    reach.add(-kOffStageEdge, -kOffStageEdge), reach.add(stage_.width + kOffStageEdge, stage_.height + kOffStageEdge);
    for (const LiveArt& art : art_) {
        if (!art.atRest || !art.as.piece.panel.empty()) continue;
        for (const Box& shape : art.shapes) {
            Piece drawn = art.as.piece;
            drawn.box = shape;
            // A shape showing no more than a sliver of itself waits off stage.
            const Box seen = shape.meet(view_);
            if (seen.width() <= kOffStageEdge || seen.height() <= kOffStageEdge) continue;
            const bool plate = std::any_of(shown.begin(), shown.end(), [&](const LivePiece& text) {
                return text.piece.kind == Piece::Kind::Text && text.order > art.as.order &&
                       covers(shape, text.piece.box);
            });
            if (!plate) continue;
            if (offStage(drawn, reach, stage_).empty() || !reported_.insert("edge\n" + art.as.piece.path).second) continue;
            problems.push_back(when + art.as.piece.what + " runs past the " + layout::formatNumber(stage_.width) + " x " +
                               layout::formatNumber(stage_.height) + " stage's edge by more than " +
                               layout::formatNumber(kOffStageEdge) + " points, at " + shape.text() + " (shown through " +
                               art.as.piece.path + ")");
        }
    }
}

void LiveLayoutCheck::checkTexts(const std::vector<LivePiece>& shown, const std::string& when,
                                 std::vector<std::string>& problems) {
    for (const LivePiece& live : shown)
        for (const auto& [field, toStage] : live.texts) {
            // A line the code scrolled (a dialled number longer than the display) shows the part
            // it is scrolled to, across the whole box: holding more than the box is what it is for.
            if (!field->wordWrap() && field->scrollH() > 0) continue;
            std::string key;
            const content::TextRecord record = textRecord(*field, key);
            const std::string path = field == live.object ? live.piece.path : live.piece.path + " > " + stepName(*field);
            // Its size as drawn: through every scale above it.
            const double points = record.size * std::min(std::hypot(toStage.a, toStage.b), std::hypot(toStage.c, toStage.d));
            if (points < settings::kMinTextPoints - 0.01 && reported_.insert("small\n" + path).second)
                problems.push_back(when + "text " + layout::quoted(record.text) + " is drawn " + layout::formatNumber(points) +
                                   " pt high on the stage, below " + layout::formatNumber(settings::kMinTextPoints) +
                                   " (shown through " + path + ")");
            auto [found, inserted] = misfitOfText_.try_emplace(key);
            if (inserted) found->second = textMisfit(walk_.meter(), record, record.text, field->wordWrap());
            if (found->second.empty()) continue;
            if (reported_.insert("fit\n" + path + '\n' + record.text).second)
                problems.push_back(when + found->second + " (shown through " + path + ")");
        }
}

void LiveLayoutCheck::checkPiece(const LivePiece& live, const std::string& when, std::vector<std::string>& problems) {
    const Piece& one = live.piece;
    // Inside a panel, the panel's box holds it.
    if (one.panel.empty())
        if (std::string edge = offStage(one, view_, stage_); !edge.empty() && reported_.insert(one.path).second)
            problems.push_back(when + edge);
    // A mask cutting a control or a text at rest hides part of what the player taps or reads.
    if (one.kind != Piece::Kind::TextPanel && cutBy(live.whole, one.box) && reported_.insert("cut\n" + one.path).second)
        problems.push_back(when + one.what + " (" + one.path + ") is cut by a mask: it draws " + live.whole.text() +
                           ", the mask leaves " + (one.box.empty() ? std::string("nothing") : one.box.text()));
    if (const Box over = one.box.meet(live.bodyArt); !live.body.empty() &&
        over.width() > settings::kOverlapPoints && over.height() > settings::kOverlapPoints &&
        reported_.insert("body\n" + one.path).second)
        problems.push_back(when + one.what + " (" + one.path + ") is drawn across the art of " + live.body +
                           ", which holds it, at " + over.text());
}

bool LiveLayoutCheck::pictured(const LivePiece& control) const {
    // The picture is a drawing of its own about its size, or one shape of a larger drawing (a
    // switch's plate drawn with the room round it) standing within the control, grown by half,
    // and filling a third of it.
    const Box& box = control.piece.box;
    Box room = box;
    room.left -= box.width() / 4, room.right += box.width() / 4;
    room.top -= box.height() / 4, room.bottom += box.height() / 4;
    const double area = box.width() * box.height();
    return std::any_of(art_.begin(), art_.end(), [&](const LiveArt& art) {
        if (art.as.order > control.order || art.as.piece.box.meet(box).empty()) return false;
        // A picture of its own (a clip's drawing about its size, on much of it).
        const Box& picture = art.as.piece.box;
        const Box on = picture.meet(box);
        const double pictureArea = picture.width() * picture.height();
        if (pictureArea <= 4 * area && on.width() * on.height() >= 0.5 * std::min(area, pictureArea)) return true;
        const platform::Matrix m = art.object->concatenatedMatrix();
        for (const Box& shape : shapesOf(*art.object, Matrix{m.a, m.b, m.c, m.d, m.tx, m.ty})) {
            const Box both = shape.meet(box);
            if (room.contains(shape) && both.width() * both.height() >= area / 3) return true;
        }
        return false;
    });
}

void LiveLayoutCheck::checkTaps(const platform::DisplayObject& root, const std::vector<LivePiece>& controls,
                                const std::string& when, std::vector<std::string>& problems) {
    platform::Stage* stage = root.stagePointer();
    if (!stage) return;
    if (!probe_) probe_ = std::make_unique<ControlProbe>(stage_.width, stage_.height);
    using Kind = TapFinding::Kind;
    for (const LivePiece& control : controls) {
        bool settled = true;
        if (!control.control || !tappable(control.order, settled)) continue;
        // What moves is tapped once it stands, or once it has moved for longer than any slide or fade.
        if ((!control.atRest || !settled) && unsettled_.note(*control.object) < settings::kSettleFrames) continue;
        for (const TapFinding& finding : probe_->probe(*stage, *control.object, control.piece.box.meet(view_))) {
            const std::string at = "x " + layout::formatNumber(finding.x) + ", y " + layout::formatNumber(finding.y);
            const std::string named = control.piece.what + " (" + control.piece.path + ")";
            if (finding.kind == Kind::NotDrawn) {
                if (pictured(control) || !reported_.insert("unseen\n" + control.piece.path).second) continue;
                const std::string why = !finding.unseen.empty()
                                            ? finding.unseen
                                            : "it shows " + layout::formatNumber(finding.drawnArea) + " square points";
                problems.push_back(when + named + " is tappable but not drawn (" + why + "): a tap at " + at +
                                   " reaches it");
                continue;
            }
            // Controls lie over a handle (the scope passes under FIRE): a tap there is theirs.
            if (control.piece.what.rfind("handle ", 0) == 0 && finding.kind == Kind::TakenBy) {
                bool toAControl = false;
                for (const platform::DisplayObject* o = finding.shape; o && !toAControl; o = o->parentPointer())
                    toAControl = wiredForTaps(*o);
                if (toAControl) continue;
            }
            // A declared overlap of the control and what took the tap (or a clip holding it) lets it through.
            std::vector<std::string> screens = control.screens;
            std::vector<Piece> takers;
            for (const platform::DisplayObject* o = finding.shape; o && !o->asStage(); o = o->parentPointer()) {
                Piece taker;
                taker.label = ownName(*o);
                if (const auto& definition = o->symbolDefinition()) {
                    screens.push_back(definition->className);
                    if (taker.label.empty()) taker.label = definition->className;
                }
                if (!taker.label.empty()) takers.push_back(std::move(taker));
            }
            if (std::any_of(takers.begin(), takers.end(), [&](const Piece& taker) { return lets(screens, control.piece, taker); }))
                continue;
            // What takes the tap stands still too: art sliding across a control is on its way (but
            // not for longer than any slide takes), and what a finger holds down is carried (a
            // rifle part dragged across the shop's buttons).
            const platform::DisplayObject& drawing = finding.shape ? *finding.shape : *finding.taker;
            const Box drawn = boxOf(drawing.getBounds(stage));
            if (!takerRest_.settle(drawing, drawn) && takerUnsettled_.note(drawing) < settings::kSettleFrames) continue;
            const auto fingers = stage->pointerInput().pressedPositions();
            if (finding.kind == Kind::TakenBy && std::any_of(fingers.begin(), fingers.end(), [&](const platform::Point& at) {
                    return at.x >= drawn.left && at.x <= drawn.right && at.y >= drawn.top && at.y <= drawn.bottom;
                }))
                continue;
            const std::string taker = pathOf(drawing);
            if (!reported_.insert("tap\n" + control.piece.path + '\n' + taker).second) continue;
            if (finding.kind == Kind::NotTappable)
                problems.push_back(when + named + " is drawn but not tappable at " + at + ": the tap goes to " +
                                   pathOf(*finding.taker));
            else
                problems.push_back(when + named + " takes no tap at " + at + ": " + taker +
                                   (finding.unseen.empty() ? "" : ", unseen (" + finding.unseen + "),") + " takes it");
        }
    }
}

void LiveLayoutCheck::checkOutside(const std::string& when, std::vector<std::string>& problems) {
    // A control that waits off stage with the panel holding it is slid in later; one the clip
    // holding it shows in view without it was moved away from the player.
    for (const LivePiece& control : outside_) {
        const platform::DisplayObject* holder = control.object->parentPointer();
        if (!holder || holder->asStage() || !control.atRest) continue;
        const platform::Matrix m = holder->concatenatedMatrix();
        const Box held = drawnBox(*holder, Matrix{m.a, m.b, m.c, m.d, m.tx, m.ty});
        if (held.meet(view_).empty() || !reported_.insert("outside\n" + control.piece.path).second) continue;
        problems.push_back(when + control.piece.what + " (" + control.piece.path +
                           ") is wired but not drawn: it lies wholly off the stage, at " + control.whole.text() +
                           ", while " + pathOf(*holder) + " holding it shows");
    }
}

std::vector<std::string> LiveLayoutCheck::check(const platform::DisplayObject& root, int frame) {
    std::vector<std::string> problems;
    const std::string when = "frame " + std::to_string(frame) + ": ";
    std::vector<LivePiece> shown = pieces(root);
    rest_.nextFrame();
    for (auto& live : shown) live.atRest = rest_.settle(*live.object, live.piece.box);
    for (auto& live : covered_) live.atRest = rest_.settle(*live.object, live.piece.box);
    for (auto& live : outside_) live.atRest = rest_.settle(*live.object, live.whole);
    for (auto& live : unseenControls_) live.atRest = rest_.settle(*live.object, live.piece.box);
    for (auto& live : handles_) live.atRest = rest_.settle(*live.object, live.piece.box);
    backRest_.nextFrame();
    takerRest_.nextFrame();
    takerUnsettled_.nextFrame();
    for (Back& back : backs_) back.atRest = backRest_.settle(*back.object, back.box, back.alpha);
    unsettled_.nextFrame();
    checkStandingCover(shown, when, problems);
    checkTexts(shown, when, problems);
    // Controls on the move are tapped too, once they have moved for longer than a slide.
    std::vector<LivePiece> moving;
    for (auto& live : shown)
        if (!live.atRest && live.control) moving.push_back(std::move(live));
    std::erase_if(shown, [](const LivePiece& live) { return !live.atRest; });
    checkArtOverButtons(root.stagePointer(), shown, when, problems);
    checkArtOffStage(shown, when, problems);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Piece& one = shown[i].piece;
        checkPiece(shown[i], when, problems);
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Piece& other = shown[j].piece;
            if (!layout::comparable(one, other)) continue;
            const auto both = overlapOf(one, other);
            if (!both) continue;
            std::vector<std::string> screens = shown[i].screens;
            screens.insert(screens.end(), shown[j].screens.begin(), shown[j].screens.end());
            if (lets(screens, one, other)) continue;
            if (reported_.insert(one.path + '\n' + other.path).second) problems.push_back(when + overlapText(one, other, *both));
        }
    }
    checkTaps(root, shown, when, problems);
    checkTaps(root, moving, when, problems);
    checkTaps(root, covered_, when, problems);
    checkTaps(root, unseenControls_, when, problems);
    checkTaps(root, handles_, when, problems);
    checkOutside(when, problems);
    return problems;
}

void LiveLayoutCheck::checkStandingCover(const std::vector<LivePiece>& shown, const std::string& when,
                                         std::vector<std::string>& problems) {
    // What the shell lays over every level (the pause button) is no piece of the cover's own.
    const auto ofShell = [](const std::vector<std::string>& screens) {
        return std::any_of(screens.begin(), screens.end(), [](const std::string& screen) {
            const auto& overlays = shellOverlays();
            return std::any_of(overlays.begin(), overlays.end(), [&](const Overlay& o) { return o.symbol == screen; });
        });
    };
    // A control under it, the cover or the control in a level (a menu's or a map's cover is a
    // change of screen the shell makes).
    const auto control = std::find_if(covered_.begin(), covered_.end(), [&](const LivePiece& live) {
        return live.control &&
               (coverInScene_ ||
                std::any_of(live.screens.begin(), live.screens.end(), [](const std::string& s) { return isScene(s); }));
    });
    bool standing = cover_ && control != covered_.end();
    // The cover stands still and is no dialog's back (the pause strip's shade holds its buttons)...
    for (const Back& back : backs_)
        if (back.object == cover_) standing = standing && back.atRest && !back.dialog;
    // ... and shows nothing of its own over it: no piece, no art (a story's figures) but the shell's.
    std::vector<const LivePiece*> over;
    for (const LivePiece& live : shown)
        if (live.order > coverOrder_) {
            if (!ofShell(live.screens)) standing = false;
            over.push_back(&live);
        }
    for (const LiveArt& art : art_)
        if (art.object != cover_ && art.as.order > coverOrder_ && !ofShell(art.as.screens)) standing = false;
    const int frames = standingCover_.note(cover_, standing);
    if (frames != settings::kSettleFrames || !reported_.insert("cover\n" + pathOf(*cover_)).second) return;
    std::string shownOver = "nothing";
    for (const LivePiece* live : over)
        shownOver = (shownOver == "nothing" ? "" : shownOver + ", ") + live->piece.what + " (" + live->piece.path + ")";
    problems.push_back(when + "art " + pathOf(*cover_) + " has hidden the whole view for " + std::to_string(frames) +
                       " frames over " + control->piece.what + " (" + control->piece.path + "), with " + shownOver +
                       " shown over it");
}

bool writeLayoutRows(const std::vector<std::pair<std::string, bool>>& rows, const std::string& file,
                     std::string& error) {
    std::string text;
    for (const auto& [row, used] : rows) text += (used ? "used\t" : "unused\t") + row + '\n';
    const auto failure = platform::replaceFile(file, platform::textWriter(text));
    if (!failure) return true;
    error = "--layout-rows: " + failure->message();
    return false;
}

}  // namespace app
