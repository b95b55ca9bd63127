#include "platform/display/timeline_plan.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/display/symbol.h"

namespace platform {

namespace {

// A tween longer than this many frames has its later frames worked out when they are shown.
constexpr int kMaxTabulatedTweenFrames = 1024;

// Same child on consecutive keyframes: same kind and symbol, and the same instance name, or,
// for unnamed elements, the same place among the unnamed elements of that symbol (and the same
// art for shapes, the same text and box for text: a keyframe that changes static text or art
// shows a new child).
bool sameChild(const Placement& a, int ordinalA, const Placement& b, int ordinalB) {
    if (a.kind != b.kind || a.symbol != b.symbol || a.instanceName != b.instanceName) return false;
    if (!a.instanceName.empty()) return true;
    if (a.kind == Placement::Kind::Shape && a.graphics != b.graphics) return false;
    if (a.kind == Placement::Kind::Text && !(a.text == b.text)) return false;
    return ordinalA == ordinalB;
}

// The place of an unnamed element among the unnamed elements of the same kind and symbol.
std::vector<int> unnamedOrdinals(const Keyframe& keyframe) {
    std::vector<int> ordinals(keyframe.elements.size(), 0);
    std::unordered_map<std::string, int> seen[4];  // per kind: symbol -> unnamed elements so far
    for (std::size_t i = 0; i < keyframe.elements.size(); ++i) {
        const Placement& e = keyframe.elements[i];
        if (e.instanceName.empty()) ordinals[i] = seen[static_cast<int>(e.kind)][e.symbol]++;
    }
    return ordinals;
}

// Where to look for the child an element continues in the keyframe before: elements keyed by
// what sameChild compares first (kind, symbol, instance name and, when unnamed, the ordinal).
// For a key the first element is kept; it is the only one sameChild could match for an
// unnamed element (ordinals are unique within a key) and the first of equals for a named one.
class PreviousElements {
public:
    PreviousElements(const std::vector<Placement>& elements, const std::vector<int>& ordinals) {
        first_.reserve(elements.size());
        for (std::size_t p = 0; p < elements.size(); ++p) first_.try_emplace(key(elements[p], ordinals[p]), p);
    }
    // The index of the element `element` continues, or -1.
    int find(const std::vector<Placement>& elements, const std::vector<int>& ordinals, const Placement& element,
             int ordinal) const {
        const auto found = first_.find(key(element, ordinal));
        if (found == first_.end()) return -1;
        const std::size_t p = found->second;
        return sameChild(elements[p], ordinals[p], element, ordinal) ? static_cast<int>(p) : -1;
    }

private:
    static std::string key(const Placement& element, int ordinal) {
        std::string key;
        key.reserve(element.symbol.size() + element.instanceName.size() + 8);
        key += static_cast<char>('0' + static_cast<int>(element.kind));
        key += element.symbol;
        key += '\0';
        key += element.instanceName;
        if (element.instanceName.empty()) key += std::to_string(ordinal);
        return key;
    }
    std::unordered_map<std::string, std::size_t> first_;
};

double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

DisplayObject::TimelineTransform timelineTransformOf(const Placement& element) {
    DisplayObject::TimelineTransform t;
    if (element.transform.matrix) {
        t = DisplayObject::decompose(*element.transform.matrix);
    } else {
        t.x = element.transform.x;
        t.y = element.transform.y;
        t.rotation = element.transform.rotation;
        t.scaleX = element.transform.scaleX;
        t.scaleY = element.transform.scaleY;
    }
    t.alpha = element.alpha;
    t.visible = element.visible;
    return t;
}

TimelinePlan::Transform TimelinePlan::Element::interpolate(int frame) const {
    Transform m = transform;
    double t = static_cast<double>(frame - this->frame) / (nextFrame - this->frame);
    double e = std::clamp(ease / 100.0, -1.0, 1.0);
    t = t + e * t * (1 - t);
    const Transform& end = *tweenTo;
    m.x = lerp(m.x, end.x, t);
    m.y = lerp(m.y, end.y, t);
    m.scaleX = lerp(m.scaleX, end.scaleX, t);
    m.scaleY = lerp(m.scaleY, end.scaleY, t);
    m.skew = lerp(m.skew, end.skew, t);
    m.alpha = lerp(m.alpha, end.alpha, t);
    // The shorter way round (no turn: the same sum, without computing a remainder).
    if (end.rotation == m.rotation) m.rotation = m.rotation + 0.0;
    else m.rotation = m.rotation + std::remainder(end.rotation - m.rotation, 360.0) * t;
    return m;
}

TimelinePlan::TimelinePlan(const SymbolDefinition& definition) {
    const auto& layers = definition.layers;
    layerCount_ = static_cast<int>(layers.size());

    // Elements, layer by layer, with the slot of each: (layer, first keyframe of its run, its
    // index there).
    std::vector<int> layerBase;  // the number of each layer's first keyframe
    keyframeBegin_.push_back(0);
    for (int l = 0; l < layerCount_; ++l) {
        layerBase.push_back(static_cast<int>(keyframeBegin_.size()) - 1);
        const auto& keyframes = layers[l].keyframes;
        std::vector<int> previousOrdinals;
        for (std::size_t k = 0; k < keyframes.size(); ++k) {
            std::vector<int> ordinals = unnamedOrdinals(keyframes[k]);
            const auto& placements = keyframes[k].elements;
            const int previousBegin = k == 0 ? 0 : keyframeBegin_[keyframeBegin_.size() - 2];
            std::optional<PreviousElements> previousIndex;
            if (k > 0) previousIndex.emplace(keyframes[k - 1].elements, previousOrdinals);
            for (std::size_t e = 0; e < placements.size(); ++e) {
                Element element;
                element.slot = Slot{l, static_cast<int>(e), static_cast<int>(k)};
                element.order = Slot{l, static_cast<int>(e), 0};
                element.placement = &placements[e];
                element.transform = timelineTransformOf(placements[e]);
                element.frame = keyframes[k].frame;
                element.ease = placements[e].ease;
                if (previousIndex) {
                    const int p =
                        previousIndex->find(keyframes[k - 1].elements, previousOrdinals, placements[e], ordinals[e]);
                    if (p >= 0) element.slot = elements_[previousBegin + p].slot;
                }
                elements_.push_back(std::move(element));
            }
            keyframeBegin_.push_back(static_cast<int>(elements_.size()));
            previousOrdinals = std::move(ordinals);
        }
    }

    // Tweens: the element of the next keyframe that continues the child, and every frame
    // between the two keyframes.
    for (int l = 0; l < layerCount_; ++l) {
        const auto& keyframes = layers[l].keyframes;
        for (std::size_t k = 0; k + 1 < keyframes.size(); ++k) {
            const int key = layerBase[l] + static_cast<int>(k);
            std::unordered_map<Slot, int, SlotHash> next;  // slot -> its first element in keyframe k + 1
            for (int i = keyframeBegin_[key]; i < keyframeBegin_[key + 1]; ++i) {
                Element& element = elements_[i];
                if (!element.placement->tween) continue;
                if (next.empty())
                    for (int j = keyframeBegin_[key + 1]; j < keyframeBegin_[key + 2]; ++j)
                        next.try_emplace(elements_[j].slot, j);
                if (const auto found = next.find(element.slot); found != next.end()) {
                    element.tweenTo = &elements_[found->second].transform;
                    element.nextFrame = keyframes[k + 1].frame;
                }
                if (!element.tweenTo) continue;
                const int frames = std::min(element.nextFrame - element.frame - 1, kMaxTabulatedTweenFrames);
                for (int f = 1; f <= frames; ++f) element.tweenFrames.push_back(element.interpolate(element.frame + f));
            }
        }
    }

    // Spans: a new one wherever some layer's keyframe begins, the first before any frame.
    std::vector<int> starts{INT_MIN};
    for (const Layer& layer : layers)
        for (const Keyframe& keyframe : layer.keyframes) starts.push_back(keyframe.frame);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    if (starts.size() * static_cast<std::size_t>(layerCount_) > SymbolBudget::kMaxTimelineCells)
        exceedSymbolBudget(definition.className, "Symbol " + definition.className + ": its timeline changes on more than " +
                                   std::to_string(SymbolBudget::kMaxTimelineCells) + " frame and layer cells.");

    // What each keyframe places, worked out once: how many elements, whether one tweens, and a
    // number shared by the keyframes of a layer that place the same children in the same order.
    // A span's children are then known from its keyframes, without going through its elements.
    const std::size_t keyframeCount = keyframeBegin_.size() - 1;
    std::vector<bool> keyframeTweens(keyframeCount, false);
    std::vector<int> keyframeClass(keyframeCount, 0);
    std::map<std::vector<Slot>, int> keyframeClasses;
    std::vector<Slot> children;
    for (std::size_t key = 0; key < keyframeCount; ++key) {
        children.clear();
        for (int i = keyframeBegin_[key]; i < keyframeBegin_[key + 1]; ++i) {
            children.push_back(elements_[i].slot);
            if (elements_[i].tweenTo) keyframeTweens[key] = true;
        }
        // An empty keyframe shows what no keyframe shows.
        keyframeClass[key] = children.empty() ? -1
                                              : keyframeClasses.emplace(children, static_cast<int>(keyframeClasses.size()))
                                                    .first->second;
    }
    // Slots name their layer, so spans whose layers show keyframes of the same classes place the
    // same children in the same order, and only those do.
    std::map<std::vector<int>, int> classes;
    std::vector<int> spanClasses(static_cast<std::size_t>(layerCount_));
    for (int start : starts) {
        Span span{start};
        for (int l = 0; l < layerCount_; ++l) {
            const auto& keyframes = layers[l].keyframes;
            auto after = std::upper_bound(keyframes.begin(), keyframes.end(), start,
                                          [](int f, const Keyframe& key) { return f < key.frame; });
            const int k = static_cast<int>(after - keyframes.begin()) - 1;
            const int key = k < 0 ? -1 : layerBase[l] + k;
            spanKeyframes_.push_back(key);
            spanClasses[l] = key < 0 ? -1 : keyframeClass[key];
            if (key < 0) continue;
            span.elementCount += keyframeBegin_[key + 1] - keyframeBegin_[key];
            span.tweening = span.tweening || keyframeTweens[key];
        }
        span.childrenClass = classes.emplace(spanClasses, static_cast<int>(classes.size())).first->second;
        spans_.push_back(span);
    }
}

int TimelinePlan::search(int frame) const {
    auto after = std::upper_bound(spans_.begin(), spans_.end(), frame,
                                  [](int f, const Span& span) { return f < span.firstFrame; });
    return static_cast<int>(after - spans_.begin()) - 1;
}

const TimelinePlan& TimelinePlan::of(const SymbolDefinition& definition) {
    auto& plan = definition.timelinePlan.plan;
    if (!plan) plan = std::make_shared<const TimelinePlan>(definition);
    return *plan;
}

}  // namespace platform
