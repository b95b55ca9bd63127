#include "app/checks/text_fit_check.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <ostream>
#include <set>

#include "app/checks/overlap_check.h"
#include "app/checks/result_caption_check.h"
#include "app/checks/settings.h"
#include "app/checks/stage_layout.h"
#include "facts/phone_note.h"
#include "game/game_logic.h"
#include "main/ach.h"

namespace app {

std::vector<WrittenTexts> writtenTexts() {
    // The numbers the phones dial: every page of the phone note (the hub's call, Level 20's number,
    // ...). A display shows the whole number while it is no wider than the field.
    const std::vector<std::string> dialled(std::begin(facts::phone_note::pages), std::end(facts::phone_note::pages));
    // Money shown on screens: the most the game keeps (its sums are clamped to 32 bits).
    const std::string money = std::to_string(game::GameLogic::clampMoney(std::numeric_limits<std::int64_t>::max()));
    std::vector<WrittenTexts> table = {
        {"cellphone", "phoneString", dialled},
        {"homephone", "phoneString", dialled},
        {"cellphone", "timeString", {"88:88"}},
        {"Level28", "moneyTxt", {money + "$"}},
        {"LevelScreenArt", "moneyTxt", {money + "$"}},
        {"Level25", "moneyTxt", {money}},
        {"Level26", "money", {money}},
        {"pagePaper", "buyButtonTxt", {"free", "9999$"}},
        // The range draws its wind from -50 to +50 and its distance from 200 to 1500.
        {"Level27", "windTxt", {"-50", "+50"}},
        {"aimInfoMC", "distanceTxt", {"1500", "8888"}},
        {"aimInfoMC", "durabilityTxt", {"0.7", "0.4", "0.1", "1"}},
        {"raceHud21", "pos", {"4/4"}},
        {"raceHud21", "lap", {"1/1"}},
        {"raceHud22", "pos", {"4/4"}},
        {"raceHud22", "lap", {"1/1"}},
        {"Level24", "playerCasinoScore", {"18"}},
        {"Level24", "opponentScore", {"18"}},
    };
    // The achievement pop-up shows the title and description of each achievement.
    WrittenTexts titles{"achInfoPanel", "titleTxt", {}}, descriptions{"achInfoPanel", "descTxt", {}};
    main::ach::loadAllAch();
    for (const auto& [name, item] : main::ach::db) {
        titles.texts.push_back(item.title);
        descriptions.texts.push_back(item.desc);
    }
    table.push_back(std::move(titles));
    table.push_back(std::move(descriptions));
    return table;
}

namespace {

using layout::Box;
using layout::formatNumber;
using layout::kGutter;
using layout::Matrix;
using layout::quoted;
using layout::TextMeter;

}  // namespace

std::string textMisfit(TextMeter& meter, const content::TextRecord& format, const std::string& text, bool wordWrap) {
    if (text.empty()) return "";
    const TextMeter::Layout layout = meter.layout(format, text, wordWrap);
    const double room = format.width - 2 * kGutter;
    const std::string font = formatNumber(format.size) + " pt" + (format.bold ? " bold" : "");
    if (layout.widest() > room + 0.01)
        return "text " + quoted(text) + " is " + formatNumber(layout.widest()) + " pt wide at " + font +
               "; its field (width " + formatNumber(format.width) + ") holds " + formatNumber(room);
    // The last line's letters stand inside the box (its descenders may touch the edge).
    const double lastBaseline = kGutter + (layout.lines.size() - 1) * layout.lineHeight + layout.ascent;
    if (lastBaseline > format.height + 0.01)
        return "text " + quoted(text) + " needs " + std::to_string(layout.lines.size()) + " line(s) of " +
               formatNumber(layout.lineHeight) + " pt at " + font + "; its field (height " +
               formatNumber(format.height) + ") shows " +
               std::to_string(static_cast<int>(std::max(0.0, (format.height - kGutter - layout.ascent) /
                                                                     layout.lineHeight)) + 1);
    return "";
}

Box visibleArea(const content::PackageRecords& records, const Stage& stage) {
    Box view;
    view.add(0, 0), view.add(stage.width, stage.height);
    const auto frame = records.symbols.find(stage.frameSymbol);
    if (frame == records.symbols.end()) return view;
    layout::forEachElement(frame->second, [&](const content::ElementRecord& element) {
        if (element.kind != content::ElementRecord::Kind::Art || !element.visible || element.alpha < 1) return;
        for (const auto& primitive : element.art) {
            if (primitive.kind != content::ArtPrimitive::Kind::Rect || !primitive.fill.solid ||
                primitive.fill.color.alpha < 1)
                continue;
            const Box strip = layout::artBounds({primitive}).transformed(Matrix::of(element));
            const bool fullHeight = strip.top <= 0 && strip.bottom >= stage.height;
            const bool fullWidth = strip.left <= 0 && strip.right >= stage.width;
            if (fullHeight && strip.left <= 0) view.left = std::max(view.left, strip.right);
            if (fullHeight && strip.right >= stage.width) view.right = std::min(view.right, strip.left);
            if (fullWidth && strip.top <= 0) view.top = std::max(view.top, strip.bottom);
            if (fullWidth && strip.bottom >= stage.height) view.bottom = std::min(view.bottom, strip.top);
        }
    });
    return view;
}

std::string offStage(const layout::Piece& piece, const Box& view, const Stage& stage) {
    const Box& box = piece.box;
    using settings::kStageEdgeSlack;
    const bool inside = box.left >= view.left - kStageEdgeSlack && box.top >= view.top - kStageEdgeSlack &&
                        box.right <= view.right + kStageEdgeSlack && box.bottom <= view.bottom + kStageEdgeSlack;
    // Waiting off stage: nothing, or only an edge of a few points, shows.
    using settings::kOffStageEdge;
    const bool outside = box.right <= view.left + kOffStageEdge || box.bottom <= view.top + kOffStageEdge ||
                         box.left >= view.right - kOffStageEdge || box.top >= view.bottom - kOffStageEdge;
    // A strip across the whole view (a banner, a bar) is meant to run past both sides.
    const bool strip = (box.left <= view.left && box.right >= view.right) ||
                       (box.top <= view.top && box.bottom >= view.bottom);
    if (inside || outside || strip) return "";
    const bool framed = view.left > 0 || view.top > 0 || view.right < stage.width || view.bottom < stage.height;
    return piece.what + " lies partly outside the " + formatNumber(stage.width) + " x " + formatNumber(stage.height) +
           " stage" +
           (framed ? " as its frame leaves it in view (" + view.text() + ")" : std::string()) + ", at " + box.text() +
           " (shown through " + piece.path + ")";
}

namespace {

bool isRigFile(const std::string& file) { return file.rfind("rigs/", 0) == 0; }

}  // namespace

std::vector<content::PackageProblem> checkTextFit(const content::PackageRecords& records,
                                                  const std::vector<WrittenTexts>& written) {
    std::vector<content::PackageProblem> problems;
    TextMeter meter;
    for (const auto& entry : records.symbols) {
        const auto& symbol = entry.second;
        layout::forEachElement(symbol, [&](const content::ElementRecord& element) {
            if (element.kind != content::ElementRecord::Kind::Text) return;
            if (std::string problem = textMisfit(meter, element.text, element.text.text); !problem.empty())
                problems.push_back({symbol.file, element.place, problem});
        });
    }
    for (const auto& entry : written) {
        auto symbol = records.symbols.find(entry.symbol);
        if (symbol == records.symbols.end()) continue;  // a package without that panel
        bool found = false;
        layout::forEachElement(symbol->second, [&](const content::ElementRecord& element) {
            if (element.kind != content::ElementRecord::Kind::Text || element.name != entry.field) return;
            found = true;
            for (const auto& text : entry.texts)
                if (std::string problem = textMisfit(meter, element.text, text); !problem.empty())
                    problems.push_back({symbol->second.file, element.place,
                                        "field " + entry.field + " of " + entry.symbol + ": written " + problem});
        });
        if (!found)
            problems.push_back({symbol->second.file, "symbols." + entry.symbol,
                                "the code writes into a text field " + entry.field + " that the symbol does not have"});
    }
    return problems;
}

std::vector<content::PackageProblem> checkStageBounds(const content::PackageRecords& records, Stage stage) {
    std::vector<content::PackageProblem> problems;
    layout::PieceWalk walk(records);
    const Box view = visibleArea(records, stage);
    std::set<std::string> reported;
    for (const auto& [symbol, at] : layout::roots(records)) {
        if (isRigFile(symbol->file)) continue;
        for (const auto& piece : walk.pieces(*symbol, at, layout::Frames::All)) {
            if (!piece.panel.empty()) continue;  // inside its panel, whose box holds it
            const std::string problem = offStage(piece, view, stage);
            if (!problem.empty() && reported.insert(piece.file + piece.place).second)
                problems.push_back({piece.file, piece.place, problem});
        }
    }
    return problems;
}

int validateTextAndStage(const std::string& directory, std::ostream& report) {
    const content::PackageReading reading = content::readPackage(directory);
    std::vector<content::PackageProblem> problems = checkTextFit(reading.records, writtenTexts());
    for (auto& problem : checkStageBounds(reading.records)) problems.push_back(std::move(problem));
    for (auto& problem : checkResultCaptions(reading.records)) problems.push_back(std::move(problem));
    for (auto& problem : checkOverlaps(reading.records)) problems.push_back(std::move(problem));
    for (const auto& problem : problems) report << problem.text() << '\n';
    return static_cast<int>(problems.size());
}

}  // namespace app
