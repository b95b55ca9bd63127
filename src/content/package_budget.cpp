/*
 * Checks a package against limits on nesting depth, object count, timeline table size and bitmap
 * memory before anything is built, and returns the violations as a list of problems instead of
 * throwing. For placements, Measurer first walks the symbol graph bottom-up and stores a Measure
 * per symbol, then goes over the stored results to word the problems; the second pass needs the
 * first to have finished. Bitmap memory is a plain sum of pixel bytes, taken over the whole
 * package or kept running file by file in BitmapBudget.
 */
#include "content/package_budget.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/display/symbol.h"

namespace content {

namespace {

using platform::SymbolBudget;

// The defaults describe a symbol that places no other symbols: depth 1, one object for itself, and
// an empty deepestChild, which is where chainFrom stops.
struct Measure {
    int depth = 1;               // this symbol and the deepest chain of symbols below it
    std::uint64_t instances = 1;  // objects made, saturating just above the budget
    std::string deepestChild;     // the child on the deepest chain
};

// The symbol children of a symbol, in the order they are placed.
std::vector<std::string> symbolChildren(const SymbolRecord& symbol, const PackageRecords& records) {
    std::vector<std::string> children;
    // Names the package does not define are left out, because measureAll looks up each child's
    // record and would throw on a missing one.
    auto add = [&](const std::vector<ElementRecord>& elements) {
        for (const auto& element : elements)
            if (element.kind == ElementRecord::Kind::Symbol && records.symbols.count(element.symbol))
                children.push_back(element.symbol);
    };
    for (const auto& layer : symbol.layers)
        for (const auto& keyframe : layer.keyframes) add(keyframe.elements);
    if (symbol.buttonStates)
        for (const auto* state : {&symbol.buttonStates->up, &symbol.buttonStates->over, &symbol.buttonStates->down,
                                  &symbol.buttonStates->hit})
            add(*state);
    // Sorting brings repeats together for unique to drop, so each child is listed once, and in
    // name order rather than placement order.
    std::sort(children.begin(), children.end());
    children.erase(std::unique(children.begin(), children.end()), children.end());
    return children;
}

// The cells of the table the runtime keeps of what a symbol's timeline shows (TimelinePlan):
// the frames where some layer's keyframe begins, and one before them, times the layers.
std::uint64_t timelineCells(const SymbolRecord& symbol) {
    std::vector<int> starts;
    for (const auto& layer : symbol.layers)
        for (const auto& keyframe : layer.keyframes) starts.push_back(keyframe.frame);
    std::sort(starts.begin(), starts.end());
    // Layers with keyframes at 1 and 5 and at 1 and 9 have the distinct starts 1, 5 and 9, so 3 +
    // 1 = 4 spans, times 2 layers makes 8 cells.
    const auto spans = static_cast<std::uint64_t>(std::unique(starts.begin(), starts.end()) - starts.begin()) + 1;
    return spans * symbol.layers.size();
}

// Call measureAll() before problems(), which expects a measure for every symbol and throws without
// one.
class Measurer {
public:
    Measurer(const PackageRecords& records, std::uint64_t maxInstances)
        : records_(records), maxInstances_(maxInstances) {}

    // Measures every symbol: an explicit post-order walk, so a chain of thousands of symbols
    // costs no call stack.
    void measureAll() {
        for (const auto& entry : records_.symbols) {
            // Already reached as a descendant of an earlier symbol.
            if (state_.count(entry.first)) continue;
            struct Frame {
                const std::string* name;
                std::vector<std::string> children;
                std::size_t next = 0;
            };
            std::vector<Frame> frames;
            auto open = [&](const std::string& name) {
                // Marked before its children are looked at, so a cycle that leads back here finds
                // the mark and does not open the symbol again; that is what ends the walk.
                state_[name] = State::Open;
                frames.push_back({&records_.symbols.find(name)->first, symbolChildren(records_.symbols.at(name), records_)});
            };
            open(entry.first);
            while (!frames.empty()) {
                Frame& top = frames.back();
                if (top.next < top.children.size()) {
                    const std::string& child = top.children[top.next++];
                    // Opening pushes onto frames and may move its storage, so `top` must not be
                    // used after this; the next round fetches it anew.
                    if (!state_.count(child)) open(child);
                    continue;
                }
                // By now each child has its measure, apart from those still open on a cycle.
                measures_[*top.name] = measureOne(records_.symbols.at(*top.name));
                state_[*top.name] = State::Done;
                frames.pop_back();
            }
        }
    }

    std::vector<PackageProblem> problems() const {
        std::vector<PackageProblem> found;
        for (const auto& [name, symbol] : records_.symbols) {
            const Measure& measure = measures_.at(name);
            const std::string place = "symbols." + name;
            // Equality, not "greater": depth grows by one per step up the deepest chain, so
            // anything deeper has a symbol at exactly this depth below it. With a limit of 10, a
            // chain of 13 symbols is reported once, at depth 11, and not again for the two above.
            if (measure.depth == SymbolBudget::kMaxPlacementDepth + 1)
                found.push_back({symbol.file, place,
                                 "symbols nested deeper than " + std::to_string(SymbolBudget::kMaxPlacementDepth) +
                                     " (" + chainFrom(name) + ")"});
            // A symbol that contains one already over the budget is over it as well, so it is left
            // out to keep the report near the cause.
            if (measure.instances > maxInstances_ && !anyChildOverBudget(symbol))
                found.push_back({symbol.file, place,
                                 "building it makes more than " + std::to_string(maxInstances_) + " objects"});
            if (timelineCells(symbol) > SymbolBudget::kMaxTimelineCells)
                found.push_back({symbol.file, place,
                                 "its timeline changes on more than " +
                                     std::to_string(SymbolBudget::kMaxTimelineCells) + " frame and layer cells"});
        }
        return found;
    }

private:
    enum class State { Open, Done };

    // Counts stop just above the budget, so that a fan-out of any width cannot overflow.
    std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) const { return std::min(maxInstances_ + 1, a + b); }

    // A child still open is on a containment cycle: it counts as a leaf.
    const Measure* childMeasure(const std::string& name) const {
        // Null also for a name the package does not define; measureOne then counts that placement
        // as one object and adds no depth.
        auto found = measures_.find(name);
        return found == measures_.end() ? nullptr : &found->second;
    }

    Measure measureOne(const SymbolRecord& symbol) const {
        Measure measure;
        auto elementsCost = [&](const std::vector<ElementRecord>& elements) {
            std::uint64_t cost = 0;
            for (const auto& element : elements) {
                const Measure* child = element.kind == ElementRecord::Kind::Symbol ? childMeasure(element.symbol) : nullptr;
                cost = saturatingAdd(cost, child ? child->instances : 1);
                // Strictly greater, so among equally deep children the first one met is named.
                // This looks at every keyframe, including those whose cost does not count below.
                if (child && child->depth + 1 > measure.depth) {
                    measure.depth = child->depth + 1;
                    measure.deepestChild = element.symbol;
                }
            }
            return cost;
        };
        for (const auto& layer : symbol.layers) {
            std::uint64_t largest = 0;
            // A layer shows one keyframe at a time, so it costs its most expensive one, while
            // layers add up. Keyframes of 3 and 5 objects on one layer and 2 on another make 1 + 5
            // + 2 = 8 with the symbol itself.
            for (const auto& keyframe : layer.keyframes) largest = std::max(largest, elementsCost(keyframe.elements));
            measure.instances = saturatingAdd(measure.instances, largest);
        }
        // Unlike keyframes, the four button states are all added together.
        if (symbol.buttonStates)
            for (const auto* state : {&symbol.buttonStates->up, &symbol.buttonStates->over,
                                      &symbol.buttonStates->down, &symbol.buttonStates->hit})
                measure.instances = saturatingAdd(measure.instances, elementsCost(*state));
        return measure;
    }

    bool anyChildOverBudget(const SymbolRecord& symbol) const {
        for (const auto& child : symbolChildren(symbol, records_)) {
            const Measure* measure = childMeasure(child);
            if (measure && measure->instances > maxInstances_) return true;
        }
        return false;
    }

    // "A -> B -> C", shortened in the middle for a long chain.
    std::string chainFrom(const std::string& name) const {
        std::vector<std::string> chain;
        // Follows deepestChild down. A child is recorded there only if it was measured before its
        // parent, so the walk cannot loop, even in a package with cycles.
        for (const std::string* at = &name; at && !at->empty();) {
            chain.push_back(*at);
            const Measure* measure = childMeasure(*at);
            at = measure ? &measure->deepestChild : nullptr;
        }
        std::string text;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            // Keeps the first three and last three names: of ten, positions 0 to 2 and 7 to 9
            // remain around the dots.
            if (chain.size() > 6 && i == 3) {
                text += " -> ...";
                i = chain.size() - 3;
            }
            text += (i == 0 ? "" : " -> ") + chain[i];
        }
        return text;
    }

    const PackageRecords& records_;
    std::uint64_t maxInstances_;
    std::map<std::string, State> state_;
    std::map<std::string, Measure> measures_;
};

}  // namespace

std::vector<PackageProblem> checkPlacementBudget(const PackageRecords& records, std::uint64_t maxInstances) {
    Measurer measurer(records, maxInstances);
    measurer.measureAll();
    return measurer.problems();
}

namespace {

std::uint64_t bitmapBytes(const BitmapRecord& bitmap) {
    // Widened to 64 bits before multiplying, and negative sizes count as zero. At four bytes a
    // pixel, 1024 by 1024 takes 4,194,304 bytes.
    return std::uint64_t(std::max(0, bitmap.width)) * std::uint64_t(std::max(0, bitmap.height)) * 4;
}

std::vector<PackageProblem> bitmapBudgetProblem(const std::string& file, std::uint64_t bytes) {
    // A total exactly at the limit passes. The message rounds down to whole MiB, so 5,500,000
    // bytes reads as 5.
    if (bytes <= limits::maxBitmapBytes) return {};
    return {{file, "bitmaps",
             "the bitmaps of the package take " + std::to_string(bytes >> 20) + " MiB, more than " +
                 std::to_string(limits::maxBitmapBytes >> 20) + " MiB"}};
}

}  // namespace

std::vector<PackageProblem> checkBitmapBudget(const PackageRecords& records) {
    std::uint64_t bytes = 0;
    for (const auto& [name, bitmap] : records.bitmaps) bytes += bitmapBytes(bitmap);
    // The sum spans all files, so the problem names none.
    return bitmapBudgetProblem("", bytes);
}

std::vector<PackageProblem> BitmapBudget::check(const std::string& file, const std::vector<BitmapRecord>& bitmaps) const {
    // Works on a copy of the running total, so checking changes nothing. Check a file before
    // counting it, or its bitmaps are added twice.
    std::uint64_t bytes = bytes_;
    for (const auto& bitmap : bitmaps) bytes += bitmapBytes(bitmap);
    return bitmapBudgetProblem(file, bytes);
}

void BitmapBudget::count(const std::vector<BitmapRecord>& bitmaps) {
    // Adds without testing the limit; that is left to check().
    for (const auto& bitmap : bitmaps) bytes_ += bitmapBytes(bitmap);
}

}  // namespace content
