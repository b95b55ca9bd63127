/*
 * Measures the texts of a content package and reports those that do not fit their field, are drawn
 * too small, stand out too little from the plate behind them, or lie partly off stage. Three
 * checks walk the package records and return lists of problems; validateTextAndStage reads the
 * package once, hands the same records to them and to two checks from other files, and prints the
 * joined list. The sight check first follows every placement down from the root symbols, to learn
 * how small and through which colour transforms each symbol is shown. The fit and sight checks
 * judge elements inside their own symbol, while the stage check judges pieces placed from the
 * roots.
 */
#include "app/checks/text_fit_check.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <map>
#include <ostream>
#include <set>

#include "app/checks/contrast.h"
#include "app/checks/overlap_check.h"
#include "app/checks/result_caption_check.h"
#include "app/checks/settings.h"
#include "app/checks/stage_layout.h"
#include "facts/phone_note.h"
#include "game/game_logic.h"
#include "main/ach.h"
#include "platform/core/color_transform.h"
#include "render/paint_color.h"

namespace app {

// Builds the table that checkTextFit measures beside the package's own texts. Each row names a
// symbol, a text field in it and the texts to try there. A row whose symbol the package lacks is
// skipped, but a symbol that lacks the named field is reported, so a field renamed in the package
// has to be renamed here too.
std::vector<WrittenTexts> writtenTexts() {
    // The numbers the phones dial: every page of the phone note (the hub's call, Level 20's number,
    // ...). A display shows the whole number while it is no wider than the field.
    const std::vector<std::string> dialled(std::begin(facts::phone_note::pages), std::end(facts::phone_note::pages));
    // Money shown on screens: the most the game keeps (its sums are clamped to 32 bits).
    const std::string money = std::to_string(game::GameLogic::clampMoney(std::numeric_limits<std::int64_t>::max()));
    // Several rows give extremes instead of one text, because the widest text depends on the
    // glyphs of the field's font and not just on the number of characters.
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
    // The achievement table has to be loaded before the loop reads it; with an empty table both
    // rows would carry no texts and the pop-up's fields would go unmeasured.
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

// Lays the text out in the field's format and compares the widest line, then the last baseline,
// with the field's box. A text that is both too wide and too high is reported for its width only.
// The 0.01 allowances keep rounding in the metrics from failing a text that fits exactly.
std::string textMisfit(TextMeter& meter, const content::TextRecord& format, const std::string& text, bool wordWrap) {
    // Nothing to measure; the baseline sum below also subtracts one from the number of lines, so
    // it counts on there being at least one.
    if (text.empty()) return "";
    const TextMeter::Layout layout = meter.layout(format, text, wordWrap);
    // The gutter is taken off both sides: with a gutter of 2, a field 40 wide holds 36.
    const double room = format.width - 2 * kGutter;
    const std::string font = formatNumber(format.size) + " pt" + (format.bold ? " bold" : "");
    if (layout.widest() > room + 0.01)
        return "text " + quoted(text) + " is " + formatNumber(layout.widest()) + " pt wide at " + font +
               "; its field (width " + formatNumber(format.width) + ") holds " + formatNumber(room);
    // The last line's letters stand inside the box (its descenders may touch the edge).
    const double lastBaseline = kGutter + (layout.lines.size() - 1) * layout.lineHeight + layout.ascent;
    // With a gutter of 2, an ascent of 10 and lines of 12, three lines put the last baseline at 2
    // + 24 + 10 = 36, too low for a field 30 high.
    if (lastBaseline > format.height + 0.01) {
        // The lines whose letters stand inside the box: none when even the first one's do not.
        const double firstRoom = format.height - kGutter - layout.ascent;
        // The first line needs only its ascent and each further one a whole line height, hence the
        // + 1. In a field 30 high with a gutter of 2, an ascent of 10 and lines of 12, 18 points
        // are left after the first baseline, so 18 / 12 gives one more line and two are shown.
        const int shown = firstRoom < -0.01 ? 0 : static_cast<int>((firstRoom + 0.01) / layout.lineHeight) + 1;
        return "text " + quoted(text) + " needs " + std::to_string(layout.lines.size()) + " line(s) of " +
               formatNumber(layout.lineHeight) + " pt at " + font + ", " + formatNumber(lastBaseline) +
               " pt high; its field (height " + formatNumber(format.height) + ") shows " + std::to_string(shown) +
               " whole line(s)";
    }
    return "";
}

// Starts from the whole stage and moves each side inwards past the frame's strips. Only solid,
// fully opaque rectangles on visible, fully opaque art count, since anything else could let the
// stage show through.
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
            // The primitive is measured in the element's own coordinates, so the element's matrix
            // has to be applied before comparing it with the stage.
            const Box strip = layout::artBounds({primitive}).transformed(Matrix::of(element));
            const bool fullHeight = strip.top <= 0 && strip.bottom >= stage.height;
            const bool fullWidth = strip.left <= 0 && strip.right >= stage.width;
            // A strip counts for a side only if it runs the full length of that side and reaches
            // its edge. On a 480 x 320 stage, a rectangle from x -10 to 20 and y 0 to 320 moves
            // the left side of the view to 20. Taking the larger value lets the widest of several
            // strips on one side decide.
            if (fullHeight && strip.left <= 0) view.left = std::max(view.left, strip.right);
            if (fullHeight && strip.right >= stage.width) view.right = std::min(view.right, strip.left);
            if (fullWidth && strip.top <= 0) view.top = std::max(view.top, strip.bottom);
            if (fullWidth && strip.bottom >= stage.height) view.bottom = std::min(view.bottom, strip.top);
        }
    });
    return view;
}

// Returns a problem only for a box that is none of three things: inside the view, waiting outside
// it, or spanning it from side to side. The view is what the frame leaves visible; the stage
// itself serves the wording of the message.
std::string offStage(const layout::Piece& piece, const Box& view, const Stage& stage) {
    const Box& box = piece.box;
    using settings::kStageEdgeSlack;
    const bool inside = box.left >= view.left - kStageEdgeSlack && box.top >= view.top - kStageEdgeSlack &&
                        box.right <= view.right + kStageEdgeSlack && box.bottom <= view.bottom + kStageEdgeSlack;
    // Waiting off stage: nothing, or only an edge of a few points, shows.
    using settings::kOffStageEdge;
    // One side is enough to count as outside. Were the edge 4 points and the view to start at x 0,
    // a box ending at x 3 would be waiting off stage, while one ending at x 30 and starting at -20
    // would be a problem.
    const bool outside = box.right <= view.left + kOffStageEdge || box.bottom <= view.top + kOffStageEdge ||
                         box.left >= view.right - kOffStageEdge || box.top >= view.bottom - kOffStageEdge;
    // A strip across the whole view (a banner, a bar) is meant to run past both sides.
    const bool strip = (box.left <= view.left && box.right >= view.right) ||
                       (box.top <= view.top && box.bottom >= view.bottom);
    if (inside || outside || strip) return "";
    // The view is mentioned only when the frame has cut something off; otherwise it equals the
    // stage and would repeat the size just given.
    const bool framed = view.left > 0 || view.top > 0 || view.right < stage.width || view.bottom < stage.height;
    return piece.what + " lies partly outside the " + formatNumber(stage.width) + " x " + formatNumber(stage.height) +
           " stage" +
           (framed ? " as its frame leaves it in view (" + view.text() + ")" : std::string()) + ", at " + box.text() +
           " (shown through " + piece.path + ")";
}

namespace {

// Searching backwards from position 0 can match only at the very start, so this is a prefix test:
// "rigs/a" passes and "data/rigs/a" does not.
bool isRigFile(const std::string& file) { return file.rfind("rigs/", 0) == 0; }

}  // namespace

// Makes two passes: first the texts stored in the package, each in its own field, then the texts
// the code writes, each in the format of the field that receives it. Both leave word wrap at its
// default of off, so only line breaks in the text start new lines.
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
        // A symbol may hold the field in more than one element, for instance in several keyframes.
        // Each of them is measured with every text, and the missing field is reported once for the
        // symbol, after all its elements were seen.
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

namespace {

// How much a matrix scales what it draws along its shorter side.
double leastScale(const Matrix& m) {
    // (a, b) and (c, d) are where the matrix sends the unit x and y steps, so their lengths are
    // the scales along the two axes even under rotation. A quarter turn at double size, a = 0, b =
    // 2, c = -2, d = 0, gives 2 and not 0.
    const double x = std::hypot(m.a, m.b), y = std::hypot(m.c, m.d);
    return std::min(x, y);
}

// The least scale each symbol is shown at, placed through the roots (a symbol no root reaches at 1).
std::map<std::string, double> leastShownScales(const content::PackageRecords& records) {
    // Walks down from each root, multiplying the scales of the placements on the way, and keeps
    // the smallest product for each symbol. A root at 1 placing a clip at 0.5 that places a label
    // at 0.8 records 0.4 for the label.
    std::map<std::string, double> scales;
    std::function<void(const content::SymbolRecord&, double, int)> visit = [&](const content::SymbolRecord& symbol,
                                                                               double scale, int depth) {
        auto [found, inserted] = scales.try_emplace(symbol.className, scale);
        // Going down again is worth it only when this route is smaller than the one recorded, as
        // everything below was already visited at the smaller scale. The slack stops rounding
        // differences from starting another walk.
        if (!inserted && found->second <= scale + 1e-9) return;
        found->second = std::min(found->second, scale);
        // Bounds the recursion when symbols place each other in a circle that shrinks on each
        // round, where the test above would keep letting it through.
        if (depth > 16) return;
        layout::forEachElement(symbol, [&](const content::ElementRecord& element) {
            if (element.kind != content::ElementRecord::Kind::Symbol) return;
            if (auto child = records.symbols.find(element.symbol); child != records.symbols.end())
                visit(child->second, scale * leastScale(Matrix::of(element)), depth + 1);
        });
    };
    for (const auto& [root, at] : layout::roots(records)) visit(*root, leastScale(at), 0);
    return scales;
}

std::string colorName(std::uint32_t rgb) {
    // Room for the hash sign, six digits and the terminating null. The mask below keeps the number
    // to six digits, so pure blue is written #0000ff in full.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xffffff));
    return text;
}

// A colour through an element's colour transform.
std::uint32_t transformed(std::uint32_t rgb, const std::optional<content::ColorTransformRecord>& t) {
    // An element without a transform keeps its colour unchanged.
    if (!t) return rgb;
    auto channel = [&](int shift, double multiplier, double offset) {
        // Clamping comes before the shift, because a value above 255 would spill into the
        // neighbouring channel. A channel of 200 with multiplier 0.5 and offset 20 becomes 120;
        // with multiplier 1 and offset 100 it would be 300 and is held at 255.
        const double c = ((rgb >> shift) & 0xff) * multiplier + offset;
        return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0, 255.0))) << shift;
    };
    return channel(16, t->redMultiplier, t->redOffset) | channel(8, t->greenMultiplier, t->greenOffset) |
           channel(0, t->blueMultiplier, t->blueOffset);
}

// The constructor takes eight plain numbers, the four multipliers first and then the four offsets,
// so a swapped pair would compile without complaint.
platform::ColorTransform platformTransform(const content::ColorTransformRecord& t) {
    return platform::ColorTransform(t.redMultiplier, t.greenMultiplier, t.blueMultiplier, t.alphaMultiplier, t.redOffset,
                                    t.greenOffset, t.blueOffset, t.alphaOffset);
}

// A colour transform applied after another: `inner`, then `outer`, composed as the renderer does.
content::ColorTransformRecord then(const content::ColorTransformRecord& inner, const content::ColorTransformRecord& outer) {
    // The order matters: adding 100 and then halving leaves an offset of 50, while halving first
    // leaves the full 100.
    const platform::ColorTransform t = render::concatenate(platformTransform(inner), platformTransform(outer));
    return {.redMultiplier = t.redMultiplier, .greenMultiplier = t.greenMultiplier, .blueMultiplier = t.blueMultiplier,
            .alphaMultiplier = t.alphaMultiplier, .redOffset = t.redOffset, .greenOffset = t.greenOffset,
            .blueOffset = t.blueOffset, .alphaOffset = t.alphaOffset};
}

// The alpha parts are left out because contrast is judged on red, green and blue alone; two
// transforms differing only in alpha would give the same verdict twice. The comparison is exact,
// so transforms that differ by rounding count as two.
bool same(const content::ColorTransformRecord& a, const content::ColorTransformRecord& b) {
    return a.redMultiplier == b.redMultiplier && a.greenMultiplier == b.greenMultiplier &&
           a.blueMultiplier == b.blueMultiplier && a.redOffset == b.redOffset && a.greenOffset == b.greenOffset &&
           a.blueOffset == b.blueOffset;
}

// A tint a symbol is shown through: the colour transforms of the clips placing it, composed,
// with the instance that brings it in.
struct Tint {
    // Names the nearest tinted placement above the symbol: its instance name, or the placed
    // symbol's name when the instance has none. It only serves the wording of the message.
    std::string through;
    content::ColorTransformRecord transform;
};

// The tints each symbol is shown through, placed through the roots (the plain one left out): a
// car card tinted red shows its label and its face in red.
std::map<std::string, std::vector<Tint>> shownTints(const content::PackageRecords& records) {
    constexpr std::size_t kMostTints = 8;  // a symbol placed in many tints is judged in the first few
    // Filled by walking down from the roots while carrying the tint gathered so far. Symbols
    // reached only without a tint get no entry, and checkTextSight judges every symbol in its
    // plain colours anyway.
    std::map<std::string, std::vector<Tint>> tints;
    std::function<void(const content::SymbolRecord&, const std::optional<Tint>&, int)> visit =
        [&](const content::SymbolRecord& symbol, const std::optional<Tint>& tint, int depth) {
            if (tint) {
                auto& known = tints[symbol.className];
                // A tint already listed here has been carried down from this symbol before, so the
                // walk stops instead of repeating it. This also ends circles of placements that
                // leave the tint unchanged.
                if (std::any_of(known.begin(), known.end(), [&](const Tint& t) { return same(t.transform, tint->transform); }))
                    return;
                if (known.size() >= kMostTints) return;
                known.push_back(*tint);
            }
            if (depth > 16) return;
            layout::forEachElement(symbol, [&](const content::ElementRecord& element) {
                if (element.kind != content::ElementRecord::Kind::Symbol) return;
                const auto child = records.symbols.find(element.symbol);
                if (child == records.symbols.end()) return;
                // A placement without a colour transform of its own passes the inherited tint on,
                // so a label deep inside a tinted card is still judged in the card's colours.
                std::optional<Tint> next = tint;
                if (element.colorTransform) {
                    const std::string through = element.name.empty() ? element.symbol : element.name;
                    // The placement's own transform is the inner one and the inherited tint the
                    // outer one, since the colours pass through the nearest clip first.
                    next = tint ? Tint{through, then(*element.colorTransform, tint->transform)}
                                : Tint{through, *element.colorTransform};
                }
                // At depth 16 the child would be entered at 17, where nothing but its tint is
                // recorded, so a child without a tint can be left out there.
                if (next || depth < 16) visit(child->second, next, depth + 1);
            });
        };
    for (const auto& [root, at] : layout::roots(records)) visit(*root, std::nullopt, 0);
    return tints;
}

}  // namespace

// Goes through each symbol's elements in drawing order, remembering the opaque fills as plates.
// When it meets a text, it first checks the size on stage and then the contrast with the topmost
// plate that holds the letters, in each look of the symbol. A text yields at most one problem per
// element.
std::vector<content::PackageProblem> checkTextSight(const content::PackageRecords& records) {
    std::vector<content::PackageProblem> problems;
    layout::PieceWalk walk(records);
    TextMeter& meter = walk.meter();
    const std::map<std::string, double> scales = leastShownScales(records);
    const std::map<std::string, std::vector<Tint>> tints = shownTints(records);
    for (const auto& entry : records.symbols) {
        // Named, not a structured binding: the lambdas below capture the symbol.
        const std::string& name = entry.first;
        const content::SymbolRecord& symbol = entry.second;
        // The symbol as drawn, then through each tint it is shown in.
        std::vector<std::optional<Tint>> looks = {std::nullopt};
        if (auto found = tints.find(name); found != tints.end())
            for (const Tint& tint : found->second) looks.emplace_back(tint);
        if (isRigFile(symbol.file)) continue;
        const auto shownAt = scales.find(name);
        const double symbolScale = shownAt == scales.end() ? 1 : shownAt->second;
        struct Plate {
            Box box;
            std::optional<std::uint32_t> rgb;  // none: a placed symbol, whose colour under the text is not known here
        };
        std::vector<Plate> plates;  // the opaque fills drawn so far, in drawing order
        // Relies on being called in drawing order, because a text can only be judged against
        // plates pushed before it.
        const auto visit = [&](const content::ElementRecord& element) {
            const Matrix m = Matrix::of(element);
            if (element.kind == content::ElementRecord::Kind::Art) {
                for (const auto& primitive : element.art)
                    if (primitive.fill.solid && primitive.fill.color.alpha * element.alpha >= settings::kCoverOpacity)
                        plates.push_back({layout::artBounds({primitive}).transformed(m),
                                          transformed(primitive.fill.color.rgb, element.colorTransform)});
                return;
            }
            if (element.kind == content::ElementRecord::Kind::Symbol) {
                // The bounds of a placed symbol are kept as a plate without a colour. It covers
                // whatever was drawn earlier, so a text over it must not be compared with a plate
                // further down.
                if (auto placed = records.symbols.find(element.symbol); placed != records.symbols.end())
                    plates.push_back({walk.drawnBounds(placed->second).transformed(m), std::nullopt});
                return;
            }
            if (element.kind != content::ElementRecord::Kind::Text || !element.visible || element.alpha <= 0) return;
            const std::string what = element.text.text.empty()
                                         ? "text field " + (element.name.empty() ? std::string("(unnamed)") : element.name)
                                         : "text " + quoted(element.text.text);
            // An empty field shows nothing until the code writes it: the played check measures what it writes.
            const double points = element.text.size * leastScale(m) * symbolScale;
            if (!element.text.text.empty() && points < settings::kMinTextPoints - 0.01) {
                problems.push_back({symbol.file, element.place,
                                    what + " is drawn " + formatNumber(points) + " pt high on the stage, below " +
                                        formatNumber(settings::kMinTextPoints)});
                return;
            }
            // The letters a field shows: its text, or a digit for a field the code writes.
            const Box ink = meter.ink(element.text, element.text.text.empty() ? "0" : element.text.text).transformed(m);
            // Searched from the last plate drawn to the first, so the topmost one holding the
            // letters is found first. Plates that hold only part of the letters are passed over.
            for (auto plate = plates.rbegin(); plate != plates.rend(); ++plate) {
                if (!plate->box.contains(ink)) continue;
                // A placed symbol lies directly under the text, and with no known colour there is
                // no contrast to judge.
                if (!plate->rgb) break;
                for (const auto& look : looks) {
                    const auto tint = look ? std::optional(look->transform) : std::nullopt;
                    // The letters pass through their element's transform and then the tint. The
                    // plate went through its own element's transform when it was pushed, so it
                    // needs only the tint.
                    const std::uint32_t letters = transformed(transformed(element.text.color.rgb, element.colorTransform), tint);
                    const std::uint32_t under = transformed(*plate->rgb, tint);
                    const double ratio = contrast(Rgb::of(letters), Rgb::of(under));
                    if (ratio >= settings::kMinTextContrast) continue;
                    problems.push_back({symbol.file, element.place,
                                        what + " is written " + colorName(letters) + " on its plate " + colorName(under) +
                                            (look ? " (in the colours of " + look->through + ")" : std::string()) +
                                            ": contrast " + formatNumber(ratio) + ", below " +
                                            formatNumber(settings::kMinTextContrast)});
                    break;  // one line a text
                }
                // Only the topmost plate holding the letters counts; those beneath it are covered.
                break;
            }
        };
        // Each layer's keyframes draw over the layers before; a button's states each on its face.
        for (const auto& layer : symbol.layers)
            for (const auto& keyframe : layer.keyframes)
                for (const auto& element : keyframe.elements) visit(element);
        if (symbol.buttonStates)
            for (const auto* state : {&symbol.buttonStates->up, &symbol.buttonStates->over, &symbol.buttonStates->down}) {
                // The plates of the symbol's layers stay under every state, but those a state adds
                // are dropped after it. Otherwise the text of the over state could be judged
                // against the face of the up state.
                const std::size_t before = plates.size();
                for (const auto& element : *state) visit(element);
                plates.resize(before);
            }
    }
    return problems;
}

// Places the pieces of each root symbol on the stage and tests them against the part the frame
// leaves in view. That view depends only on the package and the stage, so it is worked out once
// before the walk.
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
            // An element shared by several roots is reported once, for the first root where it
            // fails. It is added to the set only after a problem was found, so a root where it
            // lies well does not hide a later one where it does not.
            if (!problem.empty() && reported.insert(piece.file + piece.place).second)
                problems.push_back({piece.file, piece.place, problem});
        }
    }
    return problems;
}

// Appends the problems of all five checks in a fixed order, writes one line for each and returns
// how many there were, so 0 means that none of them found anything.
int validateTextAndStage(const std::string& directory, std::ostream& report) {
    const content::PackageReading reading = content::readPackage(directory);
    std::vector<content::PackageProblem> problems = checkTextFit(reading.records, writtenTexts());
    for (auto& problem : checkTextSight(reading.records)) problems.push_back(std::move(problem));
    for (auto& problem : checkStageBounds(reading.records)) problems.push_back(std::move(problem));
    for (auto& problem : checkResultCaptions(reading.records)) problems.push_back(std::move(problem));
    for (auto& problem : checkOverlaps(reading.records)) problems.push_back(std::move(problem));
    for (const auto& problem : problems) report << problem.text() << '\n';
    return static_cast<int>(problems.size());
}

}  // namespace app
