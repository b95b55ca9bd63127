#include "app/checks/live_layout_check.h"

#include <algorithm>
#include <regex>

#include "app/checks/view_cover.h"
#include "platform/core/file_replacement.h"
#include "platform/display/display_object.h"
#include "platform/display/display_object_container.h"
#include "platform/display/simple_button.h"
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

}  // namespace

struct LiveLayoutCheck::Visit {
    Matrix toStage;
    Box clip;  // what the masks above leave in view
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
    const platform::TextFormat& format = field.defaultTextFormat();
    content::TextRecord record;
    record.text = field.text();
    std::replace(record.text.begin(), record.text.end(), '\r', '\n');
    record.width = field.boxWidth(), record.height = field.boxHeight();
    record.size = format.size, record.bold = format.bold, record.align = format.align;
    const std::string key = record.text + '\x1f' + layout::formatNumber(record.width) + ' ' +
                            layout::formatNumber(record.height) + ' ' + layout::formatNumber(record.size) +
                            (record.bold ? "b" : "") + record.align;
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
    order_ = 0;
    insideFrame_ = insideResultScreen_ = 0;
    // No mask above the root: nothing is cut.
    Box everywhere;
    everywhere.add(-INFINITY, -INFINITY), everywhere.add(INFINITY, INFINITY);
    walk(root, {Matrix{}, everywhere}, out);
    return out;
}

void LiveLayoutCheck::walk(const platform::DisplayObject& object, const Visit& at, std::vector<LivePiece>& out) {
    if (!shown(object)) return;
    const bool isRoot = chain_.empty();
    Visit here{isRoot ? at.toStage : matrixOf(object).then(at.toStage), at.clip};
    if (const auto mask = object.mask()) {
        const platform::Rectangle cover = mask->getBounds(isRoot ? &object : chain_.front());
        Box masked;
        masked.add(cover.left(), cover.top()), masked.add(cover.right(), cover.bottom());
        here.clip = here.clip.meet(masked);
    }
    chain_.push_back(&object);
    const auto finish = [&] { chain_.pop_back(); };
    auto piece = [&](Piece::Kind kind, std::string what, std::string label, const Box& box) {
        LivePiece live;
        live.object = &object;
        live.piece.kind = kind;
        live.piece.what = std::move(what);
        live.piece.name = ownName(object);
        live.piece.label = live.piece.name.empty() ? std::move(label) : live.piece.name;
        live.piece.box = box.meet(here.clip);
        for (const auto* step : chain_) {
            live.piece.resultCaption = live.piece.resultCaption || layout::namesResultCaption(ownName(*step));
            if (step != chain_.front()) live.piece.path += (live.piece.path.empty() ? "" : " > ") + stepName(*step);
            if (const auto& definition = step->symbolDefinition()) live.screens.push_back(definition->className);
        }
        if (live.piece.path.empty()) live.piece.path = stepName(object);
        live.order = ++order_;
        Box stage;
        stage.add(0, 0), stage.add(stage_.width, stage_.height);
        if (!live.piece.box.meet(stage).empty()) out.push_back(std::move(live));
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
    if (insideFrame_ == 0) hideUnder(object, here, resultScreen, out);
    const auto leave = [&] {
        if (frame) --insideFrame_;
        if (resultScreen) --insideResultScreen_;
        finish();
    };
    if (record && !screenSymbols_.count(record->className))
        if (const auto kind = kindOf(ownName(object), *record)) {
            const bool button = *kind == Piece::Kind::Button;
            piece(*kind, (button ? "button " : "text panel ") + record->className, record->className,
                  drawnBox(object, here.toStage));
            return leave();
        }
    if (dynamic_cast<const platform::SimpleButton*>(&object) != nullptr) {
        piece(Piece::Kind::Button, "button " + object.className(), object.className(), drawnBox(object, here.toStage));
        return leave();
    }
    // Art over the whole view (a cover, a tint, a veil, a transparent catcher of taps) is no figure
    // on a control.
    if (platform::Rectangle own; insideFrame_ == 0 && object.localContentBounds(own, true)) {
        Box drawn;
        drawn.add(own.left(), own.top()), drawn.add(own.right(), own.bottom());
        drawn = drawn.transformed(here.toStage).meet(here.clip);
        if (!drawn.empty() && !drawn.contains(view_)) addArt(object, drawn);
    }
    if (const auto* container = object.asContainer())
        for (const auto& child : container->children()) walk(*child, here, out);
    leave();
}

void LiveLayoutCheck::hideUnder(const platform::DisplayObject& object, const Visit& here, bool resultScreen,
                                std::vector<LivePiece>& out) {
    // Only what hides the whole view hides what is drawn before it: art that hides a control in
    // part of it is drawn over that control, which the art's own rule reports.
    if (!resultScreen && !(ownDrawing(object, here.toStage, here.clip).contains(view_) &&
                           OpaqueArt(object, chain_, here.toStage, here.clip).hides(view_)))
        return;
    // A result screen shows the failure texts drawn before it; any other cover hides all before it.
    const bool keepCaptions = insideResultScreen_ > 0;
    std::erase_if(out, [&](const LivePiece& live) { return !(keepCaptions && live.piece.resultCaption); });
    art_.clear();
}

void LiveLayoutCheck::addArt(const platform::DisplayObject& object, const Box& box) {
    LiveArt art;
    art.object = &object;
    art.as.order = ++order_;
    art.as.piece.box = box;
    for (const auto* step : chain_) {
        if (step != chain_.front()) art.as.piece.path += (art.as.piece.path.empty() ? "" : " > ") + stepName(*step);
        if (const auto& definition = step->symbolDefinition()) art.as.screens.push_back(definition->className);
        if (std::string name = ownName(*step); !name.empty()) art.as.piece.label = name;
    }
    art.as.piece.what = "art of " + (art.as.piece.label.empty() ? std::string("the scene") : art.as.piece.label);
    art_.push_back(std::move(art));
}

void LiveLayoutCheck::checkArtOverButtons(const std::vector<LivePiece>& shown, const std::string& when,
                                          std::vector<std::string>& problems) {
    for (auto& art : art_) art.atRest = rest_.settle(*art.object, art.as.piece.box);
    for (const LivePiece& button : shown) {
        if (button.piece.kind != Piece::Kind::Button) continue;
        for (const LiveArt& art : art_) {
            if (!art.atRest || art.as.order < button.order) continue;
            const auto both = overlapOf(button.piece, art.as.piece);
            if (!both) continue;
            std::vector<std::string> screens = button.screens;
            screens.insert(screens.end(), art.as.screens.begin(), art.as.screens.end());
            if (lets(screens, button.piece, art.as.piece)) continue;
            if (reported_.insert(art.as.piece.path + '\n' + button.piece.path).second)
                problems.push_back(when + art.as.piece.what + " (" + art.as.piece.path + ") is drawn over " +
                                   button.piece.what + " (" + button.piece.path + ") at " + both->text());
        }
    }
}

bool PieceRest::settle(const platform::DisplayObject& object, const layout::Box& box) {
    const auto last = last_.find(&object);
    // An object made where a freed one lay is new: the weak reference to the freed one is gone.
    const bool atRest = last != last_.end() && !last->second.object.expired() && sameBox(last->second.box, box);
    now_.insert_or_assign(&object, Seen{platform::WeakRef<const platform::DisplayObject>(&object), box});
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

std::vector<std::string> LiveLayoutCheck::check(const platform::DisplayObject& root, int frame) {
    std::vector<std::string> problems;
    const std::string when = "frame " + std::to_string(frame) + ": ";
    std::vector<LivePiece> shown = pieces(root);
    rest_.nextFrame();
    for (auto& live : shown) live.atRest = rest_.settle(*live.object, live.piece.box);
    std::erase_if(shown, [](const LivePiece& live) { return !live.atRest; });
    checkArtOverButtons(shown, when, problems);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Piece& one = shown[i].piece;
        if (std::string edge = offStage(one, view_, stage_); !edge.empty() && reported_.insert(one.path).second)
            problems.push_back(when + edge);
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Piece& other = shown[j].piece;
            const auto both = overlapOf(one, other);
            if (!both) continue;
            std::vector<std::string> screens = shown[i].screens;
            screens.insert(screens.end(), shown[j].screens.begin(), shown[j].screens.end());
            if (lets(screens, one, other)) continue;
            if (reported_.insert(one.path + '\n' + other.path).second) problems.push_back(when + overlapText(one, other, *both));
        }
    }
    return problems;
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
