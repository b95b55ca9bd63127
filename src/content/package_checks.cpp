/*
 * Walks the records of a package and returns what is wrong with them as a list of problems, so one
 * run can report many faults. The name, reference and cycle checks go through forEachElement,
 * while the overlap, tween and text checks read the layers directly. Requirements can be compared
 * with a record or with a definition from the symbol library: subjectOf turns either into a
 * RequirementSubject, and checkRequirement sees only that. The frame arithmetic relies on the
 * keyframes of a layer being in ascending frame order.
 */
#include "content/package_checks.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "content/model_builder.h"
#include "platform/core/class_registry.h"
#include "platform/display/symbol.h"

namespace content {

namespace {

// Calls visit(element, layerIndex, keyframeIndex, firstFrame, lastFrame) for every element of a
// symbol's timeline, and for the elements of its button states with frames 1..1.
template <class Visit>
void forEachElement(const SymbolRecord& symbol, Visit&& visit) {
    for (std::size_t l = 0; l < symbol.layers.size(); ++l) {
        const auto& keyframes = symbol.layers[l].keyframes;
        for (std::size_t k = 0; k < keyframes.size(); ++k) {
            int first = keyframes[k].frame;
            // A keyframe holds until the frame before the next one, and the last holds to the end
            // of the symbol. With keyframes at 1 and 10 in a symbol of 24 frames the spans are
            // 1..9 and 10..24.
            int last = k + 1 < keyframes.size() ? keyframes[k + 1].frame - 1 : symbol.totalFrames;
            for (const auto& element : keyframes[k].elements) visit(element, l, k, first, last);
        }
    }
    if (symbol.buttonStates) {
        for (const auto* state : {&symbol.buttonStates->up, &symbol.buttonStates->over, &symbol.buttonStates->down,
                                  &symbol.buttonStates->hit})
            for (const auto& element : *state) visit(element, std::size_t(0), std::size_t(0), 1, 1);
    }
}

// Gathers names over the whole timeline and the button states, whatever the frame. Unnamed
// elements are left out, so an empty string never counts as an instance.
std::set<std::string> instanceNames(const SymbolRecord& symbol) {
    std::set<std::string> names;
    forEachElement(symbol, [&](const ElementRecord& element, std::size_t, std::size_t, int, int) {
        if (!element.name.empty()) names.insert(element.name);
    });
    return names;
}

// Turns each named placement into a span of frames, groups the spans by name across layers and
// looks for overlap within a group. Button states are not part of this walk.
void checkUniqueNames(const SymbolRecord& symbol, std::vector<PackageProblem>& problems) {
    struct Span {
        int first, last;
        const ElementRecord* element;
    };
    std::map<std::string, std::vector<Span>> spans;
    for (const auto& layer : symbol.layers) {
        const auto& keyframes = layer.keyframes;
        for (std::size_t k = 0; k < keyframes.size(); ++k) {
            int first = keyframes[k].frame;
            int last = k + 1 < keyframes.size() ? keyframes[k + 1].frame - 1 : symbol.totalFrames;
            for (const auto& element : keyframes[k].elements)
                if (!element.name.empty()) spans[element.name].push_back({first, last, &element});
        }
    }
    for (auto& [name, list] : spans) {
        // Stable, so spans that start on the same frame keep layer order and the problem is put at
        // the later layer's element, with the earlier one named in brackets.
        std::stable_sort(list.begin(), list.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
        // After the sort, comparing neighbours is enough to find whether the name overlaps at all:
        // if a span reaches the start of some later one, it also reaches the start of the one
        // right after it. Spans 1..9 and 5..12 give 5 <= 9, reported at frame 5; 1..9 and 10..24
        // pass.
        for (std::size_t i = 1; i < list.size(); ++i) {
            // Spans of one layer never overlap, so an overlap is a second child of the same name.
            if (list[i].first <= list[i - 1].last) {
                problems.push_back({symbol.file, list[i].element->place,
                                    "instance name \"" + name + "\" is already placed at frame " +
                                        std::to_string(list[i].first) + " (" + list[i - 1].element->place + ")"});
                break;
            }
        }
    }
}

void checkTweens(const SymbolRecord& symbol, std::vector<PackageProblem>& problems) {
    for (const auto& layer : symbol.layers) {
        for (std::size_t k = 0; k < layer.keyframes.size(); ++k) {
            for (const auto& element : layer.keyframes[k].elements) {
                if (!element.tween) continue;
                if (element.name.empty()) {
                    problems.push_back({symbol.file, element.place, "a tweened element needs an instance name"});
                    continue;
                }
                // Stays false when this is the layer's last keyframe, so a tween there is reported
                // too. A match needs the same name, kind and symbol: a name reused for another
                // symbol on the next keyframe is not a target.
                bool matched = false;
                if (k + 1 < layer.keyframes.size()) {
                    for (const auto& next : layer.keyframes[k + 1].elements)
                        matched = matched || (next.name == element.name && next.kind == element.kind &&
                                              next.symbol == element.symbol);
                }
                if (!matched)
                    problems.push_back({symbol.file, element.place,
                                        "tween of \"" + element.name +
                                            "\" has no keyframe to go to: the layer's next keyframe does not place it"});
            }
        }
    }
}

}  // namespace

// The four display base names are accepted before the registry is asked, so they need not be
// registered.
bool isRegisteredClass(const std::string& className) {
    static const std::set<std::string> displayBases = {"MovieClip", "Sprite", "SimpleButton", "Shape"};
    return displayBases.count(className) > 0 || platform::ClassRegistry::instance().has(className);
}

void checkPlacedNames(const SymbolRecord& symbol, const NameLookup& isSymbolOrClass, const NameLookup& isBitmap,
                      std::vector<PackageProblem>& problems) {
    // A missing symbol is reported once per symbol that places it, at its first placement.
    struct Unknown {
        std::string place;
        int more = 0;
    };
    // The map counts placements per missing name while the vector keeps the order of first sight,
    // which the map, sorted by name, would lose.
    std::map<std::string, Unknown> unknown;
    std::vector<std::string> unknownOrder;
    forEachElement(symbol, [&](const ElementRecord& element, std::size_t, std::size_t, int, int) {
        if (element.kind == ElementRecord::Kind::Symbol && !isSymbolOrClass(element.symbol)) {
            // try_emplace leaves an existing entry alone, so `place` stays that of the first
            // placement. Three placements of one missing symbol leave `more` at 2.
            auto [entry, first] = unknown.try_emplace(element.symbol, Unknown{element.place});
            if (first) unknownOrder.push_back(element.symbol);
            else ++entry->second.more;
        }
        if (element.kind == ElementRecord::Kind::Bitmap && !isBitmap(element.bitmap))
            problems.push_back({symbol.file, element.place, "unknown bitmap \"" + element.bitmap + "\""});
        for (const auto& primitive : element.art)
            if (primitive.kind == ArtPrimitive::Kind::Triangles && !isBitmap(primitive.bitmap))
                problems.push_back({symbol.file, element.place, "unknown bitmap \"" + primitive.bitmap + "\""});
    });
    // Missing symbols wait until the walk is over, because only then is the count of further
    // placements known.
    for (const auto& missing : unknownOrder) {
        const Unknown& placement = unknown.at(missing);
        std::string problem = "unknown symbol \"" + missing + "\"";
        if (placement.more > 0) problem += " (and " + std::to_string(placement.more) + " more placements)";
        problems.push_back({symbol.file, placement.place, problem});
    }
}

std::vector<PackageProblem> checkReferences(const PackageRecords& records, const CodeClassLookup& isCodeClass) {
    std::vector<PackageProblem> problems;
    const NameLookup isSymbolOrClass = [&](const std::string& name) {
        return records.symbols.count(name) > 0 || isCodeClass(name);
    };
    const NameLookup isBitmap = [&](const std::string& name) { return records.bitmaps.count(name) > 0; };
    for (const auto& entry : records.symbols) {
        // Named references rather than a structured binding: lambdas below capture them.
        const std::string& name = entry.first;
        const SymbolRecord& symbol = entry.second;
        // A base has to be a code class: another symbol of the package does not satisfy this,
        // though it does satisfy a placement.
        if (!isCodeClass(symbol.base))
            problems.push_back({symbol.file, "symbols." + name, "unknown base class \"" + symbol.base + "\""});
        checkPlacedNames(symbol, isSymbolOrClass, isBitmap, problems);
        // Collected before the walk so that a mask can name an instance that comes later in the
        // timeline or sits in another layer.
        auto names = instanceNames(symbol);
        forEachElement(symbol, [&](const ElementRecord& element, std::size_t, std::size_t, int, int) {
            if (!element.mask.empty() && (!names.count(element.mask) || element.mask == element.name))
                problems.push_back({symbol.file, element.place,
                                    "mask \"" + element.mask + "\" is not another instance of this symbol"});
        });
        checkUniqueNames(symbol, problems);
        checkTweens(symbol, problems);
    }
    return problems;
}

std::vector<PackageProblem> checkCycles(const PackageRecords& records) {
    std::vector<PackageProblem> problems;
    // Open means on the path now being followed, Done means that the children have all been
    // followed. Unvisited must remain the first value, because marks[name] creates a missing entry
    // as zero.
    enum class Mark { Unvisited, Open, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> stack;

    // Iterative depth-first search, so that a long chain of symbols cannot exhaust the stack.
    struct Frame {
        std::string symbol;
        std::vector<std::string> children;
        std::size_t next = 0;
    };
    // The set makes each child appear once, so placing the same symbol many times does not repeat
    // a cycle. Names outside the package are dropped, which keeps records.symbols.at valid for
    // each child followed.
    auto childrenOf = [&](const std::string& name) {
        std::set<std::string> children;
        forEachElement(records.symbols.at(name), [&](const ElementRecord& element, std::size_t, std::size_t, int, int) {
            if (element.kind == ElementRecord::Kind::Symbol && records.symbols.count(element.symbol))
                children.insert(element.symbol);
        });
        return std::vector<std::string>(children.begin(), children.end());
    };
    for (const auto& [start, unused] : records.symbols) {
        if (marks[start] != Mark::Unvisited) continue;
        std::vector<Frame> frames{{start, childrenOf(start)}};
        marks[start] = Mark::Open;
        while (!frames.empty()) {
            // This reference is good only until `frames` changes: the push_back below may move the
            // elements and pop_back destroys the last one. That is why the mark is set before the
            // pop and `child` is a copy.
            Frame& top = frames.back();
            if (top.next == top.children.size()) {
                marks[top.symbol] = Mark::Done;
                frames.pop_back();
                continue;
            }
            std::string child = top.children[top.next++];
            Mark mark = marks[child];
            if (mark == Mark::Open) {
                // An Open child is an ancestor on the current path, so the cycle runs from its
                // frame to the top. Starting from A, with A placing B, B placing C and C placing
                // B, the frames are A, B, C and the text is "B -> C -> B"; A leads into the cycle
                // but is not part of it.
                std::string cycle;
                bool inCycle = false;
                for (const auto& frame : frames) {
                    inCycle = inCycle || frame.symbol == child;
                    if (inCycle) cycle += frame.symbol + " -> ";
                }
                cycle += child;
                const auto& symbol = records.symbols.at(child);
                problems.push_back({symbol.file, "symbols." + child, "symbol contains itself: " + cycle});
            } else if (mark == Mark::Unvisited) {
                marks[child] = Mark::Open;
                frames.push_back({child, childrenOf(child)});
            }
        }
    }
    return problems;
}

namespace {

// Whether a text element of the keyframe in effect on that frame, in any layer, reads exactly so.
bool showsText(const SymbolRecord& symbol, const FrameText& wanted) {
    for (const auto& layer : symbol.layers) {
        const KeyframeRecord* current = nullptr;
        // There is no break: the last keyframe that starts at or before the wanted frame wins.
        // With keyframes at 1 and 10, frame 12 gives the one at 10 and frame 9 the one at 1.
        for (const auto& keyframe : layer.keyframes)
            if (keyframe.frame <= wanted.frame) current = &keyframe;
        if (!current) continue;
        for (const auto& element : current->elements)
            if (element.kind == ElementRecord::Kind::Text && element.text.text == wanted.text) return true;
    }
    return false;
}

}  // namespace

namespace {

// What a requirement is checked against: a symbol as read from its file, or as loaded.
struct RequirementSubject {
    std::string file;
    std::string className;
    std::set<std::string> instances;
    std::set<std::string> labels;
    int totalFrames = 1;
    // Called for each required text, so it must be set before checkRequirement runs; calling an
    // empty std::function throws. Both subjectOf functions capture the symbol by reference, so the
    // subject must not outlive it.
    std::function<bool(const FrameText&)> showsText;
};

void checkRequirement(const Requirement& requirement, const RequirementSubject* symbol,
                      std::vector<PackageProblem>& problems) {
    std::string who = requirement.declaredBy.empty() ? "code" : requirement.declaredBy;
    // Null stands for a symbol that was not found. There is no file to point at then, so file and
    // place are left empty and the other checks are skipped.
    if (!symbol) {
        problems.push_back({"", "", who + " needs symbol \"" + requirement.symbol + "\", which the package lacks"});
        return;
    }
    std::string place = "symbols." + symbol->className;
    for (const auto& instance : requirement.instances)
        if (!symbol->instances.count(instance))
            problems.push_back({symbol->file, place, who + " needs instance \"" + instance + "\", which is not placed"});
    for (const auto& label : requirement.labels)
        if (!symbol->labels.count(label))
            problems.push_back({symbol->file, place, who + " needs frame label \"" + label + "\", which is missing"});
    for (const auto& wanted : requirement.texts)
        if (!symbol->showsText(wanted))
            problems.push_back({symbol->file, place,
                                who + " needs the text \"" + wanted.text + "\" on frame " + std::to_string(wanted.frame) +
                                    ", which it does not show"});
    if (symbol->totalFrames < requirement.minimumFrames)
        problems.push_back({symbol->file, place,
                            who + " needs at least " + std::to_string(requirement.minimumFrames) + " frames, found " +
                                std::to_string(symbol->totalFrames)});
}

RequirementSubject subjectOf(const SymbolRecord& symbol) {
    RequirementSubject subject{symbol.file, symbol.className, instanceNames(symbol), {}, symbol.totalFrames,
                               [&symbol](const FrameText& wanted) { return showsText(symbol, wanted); }};
    for (const auto& [label, frame] : symbol.labels) subject.labels.insert(label);
    return subject;
}

RequirementSubject subjectOf(const platform::SymbolDefinition& symbol) {
    RequirementSubject subject{installedSymbolFile(symbol.className), symbol.className, {}, {}, symbol.totalFrames, {}};
    auto addNames = [&](const std::vector<platform::Placement>& placements) {
        for (const auto& placement : placements)
            if (!placement.instanceName.empty()) subject.instances.insert(placement.instanceName);
    };
    for (const auto& layer : symbol.layers)
        for (const auto& keyframe : layer.keyframes) addNames(keyframe.elements);
    // Loaded definitions keep the button states beside the layers, so their names are added
    // separately to match what instanceNames gives for a record.
    for (const auto* state : {&symbol.upState, &symbol.overState, &symbol.downState, &symbol.hitState}) addNames(*state);
    for (const auto& label : symbol.labels) subject.labels.insert(label.name);
    // Follows the same rule as the check on a record: in each layer the last keyframe starting at
    // or before the wanted frame decides.
    subject.showsText = [&symbol](const FrameText& wanted) {
        for (const auto& layer : symbol.layers) {
            const platform::Keyframe* current = nullptr;
            for (const auto& keyframe : layer.keyframes)
                if (keyframe.frame <= wanted.frame) current = &keyframe;
            if (!current) continue;
            for (const auto& placement : current->elements)
                if (placement.kind == platform::Placement::Kind::Text && placement.text.text == wanted.text) return true;
        }
        return false;
    };
    return subject;
}

}  // namespace

std::vector<PackageProblem> checkRequirements(const PackageRecords& records,
                                              const std::vector<Requirement>& requirements) {
    std::vector<PackageProblem> problems;
    for (const auto& requirement : requirements) {
        auto found = records.symbols.find(requirement.symbol);
        if (found == records.symbols.end()) {
            checkRequirement(requirement, nullptr, problems);
            continue;
        }
        const RequirementSubject subject = subjectOf(found->second);
        checkRequirement(requirement, &subject, problems);
    }
    return problems;
}

std::vector<PackageProblem> checkLoadedRequirements(const std::string& symbol,
                                                    const std::vector<Requirement>& requirements) {
    std::vector<PackageProblem> problems;
    // Filled at the first requirement that names this symbol and used again for the rest, so the
    // library is not asked at all when nothing is required of it.
    std::optional<RequirementSubject> subject;
    std::shared_ptr<const platform::SymbolDefinition> definition;  // held while the subject looks at it
    for (const auto& requirement : requirements) {
        if (requirement.symbol != symbol) continue;
        if (!subject) {
            definition = platform::SymbolLibrary::instance().find(symbol);
            if (!definition) {
                checkRequirement(requirement, nullptr, problems);
                continue;
            }
            subject = subjectOf(*definition);
        }
        checkRequirement(requirement, &*subject, problems);
    }
    return problems;
}

}  // namespace content
