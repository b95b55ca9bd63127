/*
 * Keeps symbol definitions and bitmaps by name and builds display objects from them. A definition
 * is checked and normalised before it is stored, then shared read-only. createSymbol looks one up,
 * leaves it with the parent in a single pending slot, and has the class registry construct the
 * object, which collects both through takeInto. Nested builds save and restore that slot, and
 * share one budget of depth and object count that starts afresh with each outermost call.
 */
#include "platform/display/symbol.h"

#include <algorithm>

#include "platform/core/class_registry.h"
#include "platform/core/content_failure.h"
#include "platform/core/errors.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/display_object_container.h"

namespace platform {

namespace {
// Bounds that keep a broken content file from asking for absurd timelines.
constexpr int kMaxFrames = 100000;
}  // namespace

// Works in place and may throw halfway, leaving the definition partly changed; add runs it on its
// own copy before storing, so a rejected symbol leaves the library as it was.
void SymbolDefinition::validate() {
    if (className.empty()) throw ArgumentError("A symbol needs a class name.");
    timelinePlan.plan.reset();  // made again from what the definition now holds
    if (baseClassName.empty()) baseClassName = "MovieClip";
    // The timeline grows to reach its last keyframe or label: 10 declared frames with a keyframe
    // at 12 and a label at 15 give 15. A count of zero or less becomes 1.
    int last = std::max(1, totalFrames);
    for (Layer& layer : layers) {
        for (const Keyframe& k : layer.keyframes)
            if (k.frame < 1 || k.frame > kMaxFrames)
                throw ArgumentError("Symbol " + className + ": keyframe at frame " + std::to_string(k.frame) +
                                    " is outside 1.." + std::to_string(kMaxFrames) + ".");
        // The sort must be stable: keyframes on the same frame keep their given order, which
        // decides the one that survives below.
        std::stable_sort(layer.keyframes.begin(), layer.keyframes.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
        // Two keyframes on one frame: the later one wins.
        for (std::size_t i = 0; i + 1 < layer.keyframes.size();) {
            // The index stays put after an erase, so the next neighbour is compared too: frames 1,
            // 5, 5, 5 end as 1 and the last 5.
            if (layer.keyframes[i].frame == layer.keyframes[i + 1].frame) layer.keyframes.erase(layer.keyframes.begin() + i);
            else ++i;
        }
        if (!layer.keyframes.empty()) last = std::max(last, layer.keyframes.back().frame);
    }
    for (const FrameLabel& label : labels)
        if (label.frame < 1 || label.frame > kMaxFrames)
            throw ArgumentError("Symbol " + className + ": label \"" + label.name + "\" is outside the timeline.");
    std::stable_sort(labels.begin(), labels.end(), [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
    if (!labels.empty()) last = std::max(last, labels.back().frame);
    // Keyframes and labels are already within range, so only a declared frame count can be cut
    // here.
    totalFrames = std::min(last, kMaxFrames);
}

SymbolLibrary& SymbolLibrary::instance() {
    static SymbolLibrary library;
    return library;
}

void SymbolLibrary::add(SymbolDefinition definition) {
    definition.validate();
    std::string name = definition.className;
    // The name was copied out first, since the definition is moved away in this same call. A
    // symbol of the same name is replaced, while holders of the earlier pointer keep their
    // definition.
    symbols_.insert_or_assign(std::move(name), std::make_shared<const SymbolDefinition>(std::move(definition)));
}

std::shared_ptr<const SymbolDefinition> SymbolLibrary::find(std::string_view className) const {
    auto it = symbols_.find(className);
    if (it != symbols_.end()) return it->second;
    if (!resolver_) return nullptr;
    // The resolver reports nothing back; whether it supplied the symbol shows only in the second
    // lookup.
    resolver_(className);
    it = symbols_.find(className);
    return it == symbols_.end() ? nullptr : it->second;
}

// The hooks go with the symbols, so they must be set again before names can be resolved on demand.
void SymbolLibrary::clear() {
    symbols_.clear();
    absenceCheck_ = nullptr;
    resolver_ = nullptr;
}

std::vector<std::string> SymbolLibrary::list() const {
    std::vector<std::string> names;
    for (const auto& [name, definition] : symbols_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

BitmapLibrary& BitmapLibrary::instance() {
    static BitmapLibrary library;
    return library;
}

void BitmapLibrary::add(const std::string& name, Ref<BitmapData> data) { bitmaps_.insert_or_assign(name, std::move(data)); }

Ref<BitmapData> BitmapLibrary::find(std::string_view name) const {
    auto it = bitmaps_.find(name);
    if (it != bitmaps_.end()) return it->second;
    if (!resolver_) return nullptr;
    // As with symbols, the resolver is expected to add the bitmap itself, and a name still absent
    // gives null.
    resolver_(name);
    it = bitmaps_.find(name);
    return it == bitmaps_.end() ? nullptr : it->second;
}

void BitmapLibrary::clear() {
    bitmaps_.clear();
    resolver_ = nullptr;
}

std::vector<std::string> BitmapLibrary::list() const {
    std::vector<std::string> names;
    for (const auto& [name, data] : bitmaps_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<SymbolConstruction::Context>& SymbolConstruction::pending() {
    static std::optional<Context> context;
    return context;
}

// The first object to ask empties the slot, so others constructed during the same build are not
// given its definition or parent.
void SymbolConstruction::takeInto(DisplayObject& object) {
    std::optional<Context>& context = pending();
    if (!context) return;
    object.definition_ = std::move(context->definition);
    object.constructionParent_ = std::move(context->parent);
    context.reset();
}

void exceedSymbolBudget(const std::string& symbol, const std::string& message) {
    // Noted before the throw, so the failure stays on record even if a caller catches the
    // exception.
    noteContentFailure(symbol, message);
    throw SymbolBudgetExceeded(message);
}

namespace {

// Counts nested createSymbol calls and the objects built under the outermost one.
class BudgetScope {
public:
    // Depth is raised only after both checks, because a constructor that throws runs no destructor
    // and would leave it raised for good. The built count is not lowered when a scope ends:
    // siblings add up until the next outermost call.
    explicit BudgetScope(std::string_view className) {
        if (depth_ == 0) built_ = 0;
        if (depth_ >= SymbolBudget::kMaxPlacementDepth)
            exceedSymbolBudget(std::string(className), "Symbol " + std::string(className) + " is nested deeper than " +
                             std::to_string(SymbolBudget::kMaxPlacementDepth) + " symbols.");
        if (++built_ > SymbolBudget::kMaxInstances)
            exceedSymbolBudget(std::string(className), "Symbol " + std::string(className) + ": building it takes more than " +
                             std::to_string(SymbolBudget::kMaxInstances) + " objects.");
        ++depth_;
    }
    ~BudgetScope() { --depth_; }
    BudgetScope(const BudgetScope&) = delete;
    BudgetScope& operator=(const BudgetScope&) = delete;

private:
    static inline int depth_ = 0;
    static inline std::size_t built_ = 0;
};

}  // namespace

Ref<DisplayObject> createSymbol(std::string_view className, DisplayObjectContainer* parent) {
    BudgetScope budget(className);
    std::shared_ptr<const SymbolDefinition> definition = SymbolLibrary::instance().find(className);
    ClassRegistry& registry = ClassRegistry::instance();
    std::string_view constructed = className;
    if (!definition) {
        // A name without a definition may still be a plain registered class, unless the library
        // reports a problem with its absence.
        if (std::string problem = SymbolLibrary::instance().absenceProblem(className); !problem.empty()) {
            noteContentFailure("", problem);
            throw ReferenceError(problem);
        }
    }
    if (!registry.has(className)) {
        if (!definition) throw ReferenceError("Variable " + std::string(className) + " is not defined.");
        // A symbol with no class of its own is built as its base class, MovieClip if none was
        // named, but still receives its own definition.
        constructed = definition->baseClassName;
    }
    std::optional<SymbolConstruction::Context>& pending = SymbolConstruction::pending();
    // Nested constructions save and restore the outer context (it was taken already, but a
    // factory that makes no display object must not leave one behind for the next object).
    std::optional<SymbolConstruction::Context> saved = std::move(pending);
    pending = SymbolConstruction::Context{definition, WeakRef<DisplayObjectContainer>(parent)};
    Ref<Object> object;
    try {
        object = registry.create(constructed);
    } catch (...) {
        // Restored on failure too, or the next object constructed could pick up this symbol's
        // context.
        pending = std::move(saved);
        throw;
    }
    pending = std::move(saved);
    if (!object) throw ReferenceError("Variable " + std::string(constructed) + " is not defined.");
    Ref<DisplayObject> display = as<DisplayObject>(object);
    if (!display) throw TypeError(std::string(className) + " is not a display object.");
    return display;
}

}  // namespace platform
