/*
 * Keeps the children of one container in step with the frame number it is given. The constructor
 * links the elements of consecutive keyframes into runs, one run per lasting child, and works out
 * transforms and tween links once. showFrame then looks up the current keyframe of each layer and
 * takes one of three paths: rewrite the transforms of the same keyframes if they tween, move the
 * same children to new keyframes, or remove and build children. placed_ ties these paths together
 * by recording which run each child came from. Building and removing can run code that re-enters
 * showFrame, so the last path works from local copies.
 */
#include "platform/timeline_instance.h"

#include <algorithm>
#include <cmath>

#include "platform/bitmap.h"
#include "platform/display_object_container.h"
#include "platform/properties.h"
#include "platform/shape.h"
#include "platform/trace.h"

namespace platform {

namespace {

// Same child on consecutive keyframes: same kind and symbol, and the same instance name, or,
// for unnamed elements, the same place among the unnamed elements of that symbol (and the same
// art for shapes, the same text and box for text: a keyframe that changes static text or art
// shows a new child).
bool sameChild(const Placement& a, int ordinalA, const Placement& b, int ordinalB) {
    if (a.kind != b.kind || a.symbol != b.symbol || a.instanceName != b.instanceName) return false;
    // A name settles the match, so a named text field stays the same object across a keyframe that
    // gives it other text, and the comparisons of art and text below apply to unnamed elements
    // alone.
    if (!a.instanceName.empty()) return true;
    if (a.kind == Placement::Kind::Shape && a.graphics != b.graphics) return false;
    if (a.kind == Placement::Kind::Text && !(a.text == b.text)) return false;
    return ordinalA == ordinalB;
}

// The place of an unnamed element among the unnamed elements of the same kind and symbol.
std::vector<int> unnamedOrdinals(const Keyframe& keyframe) {
    // Named elements keep 0, which sameChild does not read for them. For elements A, B, A, a named
    // A and A again, the ordinals are 0, 0, 1, 0, 2.
    std::vector<int> ordinals(keyframe.elements.size(), 0);
    for (std::size_t i = 0; i < keyframe.elements.size(); ++i) {
        const Placement& e = keyframe.elements[i];
        if (!e.instanceName.empty()) continue;
        int n = 0;
        for (std::size_t j = 0; j < i; ++j) {
            const Placement& o = keyframe.elements[j];
            if (o.instanceName.empty() && o.kind == e.kind && o.symbol == e.symbol) ++n;
        }
        ordinals[i] = n;
    }
    return ordinals;
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

DisplayObject::TimelineTransform timelineTransformOf(const Placement& element) {
    DisplayObject::TimelineTransform t;
    // A matrix takes precedence over the separate fields. Those carry no skew, so without a matrix
    // the skew keeps its default.
    if (element.transform.matrix) {
        t = DisplayObject::decompose(*element.transform.matrix);
    } else {
        t.x = element.transform.x;
        t.y = element.transform.y;
        t.rotation = element.transform.rotation;
        t.scaleX = element.transform.scaleX;
        t.scaleY = element.transform.scaleY;
    }
    // Set after the branch because decompose replaces the whole transform, and a matrix holds
    // neither alpha nor visibility.
    t.alpha = element.alpha;
    t.visible = element.visible;
    return t;
}

// Prepares the tables without building a child; nothing appears until showFrame is called. The
// owner is held by reference and has to outlive this object. The body reads definition_, since the
// parameter has been moved from.
TimelineInstance::TimelineInstance(DisplayObjectContainer& owner, std::shared_ptr<const SymbolDefinition> definition)
    : owner_(owner), definition_(std::move(definition)) {
    // Runs: the slot of an element is (layer, first keyframe of its run, its index there).
    const auto& layers = definition_->layers;
    runs_.resize(layers.size());
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const auto& keyframes = layers[l].keyframes;
        runs_[l].resize(keyframes.size());
        std::vector<int> previousOrdinals;
        // Keyframes go in ascending order because each run is copied from the keyframe just
        // before, which must be finished by then.
        for (std::size_t k = 0; k < keyframes.size(); ++k) {
            std::vector<int> ordinals = unnamedOrdinals(keyframes[k]);
            auto& runs = runs_[l][k];
            runs.assign(keyframes[k].elements.size(), RunStart{0, 0});
            for (std::size_t e = 0; e < keyframes[k].elements.size(); ++e) {
                runs[e] = RunStart{static_cast<int>(k), static_cast<int>(e)};
                if (k == 0) continue;
                const auto& previous = keyframes[k - 1].elements;
                for (std::size_t p = 0; p < previous.size(); ++p) {
                    if (sameChild(previous[p], previousOrdinals[p], keyframes[k].elements[e], ordinals[e])) {
                        // Copying the start, rather than pointing at the previous keyframe, gives
                        // a whole run one identity. An element at index 1 of keyframe 0, index 0
                        // of keyframe 1 and index 2 of keyframe 2 has the start (0, 1) in each of
                        // them.
                        runs[e] = runs_[l][k - 1][p];
                        break;
                    }
                }
            }
            previousOrdinals = std::move(ordinals);
        }
    }
    // A second pass is needed because continuationOf looks ahead to the runs of keyframe k + 1,
    // which the first pass has not filled when it is at k.
    elementFrames_.resize(layers.size());
    keyframeTweens_.resize(layers.size());
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const auto& keyframes = layers[l].keyframes;
        elementFrames_[l].resize(keyframes.size());
        keyframeTweens_[l].assign(keyframes.size(), 0);
        for (std::size_t k = 0; k < keyframes.size(); ++k) {
            const auto& elements = keyframes[k].elements;
            for (std::size_t e = 0; e < elements.size(); ++e) {
                // No tween and a tween with nothing to lead to both become -1, so transformAt
                // needs a single test.
                const int next = elements[e].tween ? continuationOf(int(l), int(k), int(e)) : -1;
                elementFrames_[l][k].push_back(ElementFrame{timelineTransformOf(elements[e]), next});
                // One moving element marks the whole keyframe, so showFrame may return early only
                // where nothing moves.
                if (next >= 0) keyframeTweens_[l][k] = 1;
            }
        }
    }
}

// The run is left out because it says who a child is, not where it is drawn.
bool TimelineInstance::below(const Slot& a, const Slot& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.element < b.element;
}

// Equal run starts mean the same child, so the matching rules of sameChild need not be applied
// again. The last keyframe of a layer has no continuation.
int TimelineInstance::continuationOf(int layer, int keyframe, int element) const {
    const auto& keyframes = definition_->layers[layer].keyframes;
    if (keyframe + 1 >= static_cast<int>(keyframes.size())) return -1;
    RunStart run = runs_[layer][keyframe][element];
    const auto& next = runs_[layer][keyframe + 1];
    for (std::size_t e = 0; e < next.size(); ++e)
        if (next[e] == run) return static_cast<int>(e);
    return -1;
}

// Makes the object for an element but leaves its transform, its place among the children and its
// mask to showFrame. A null result means a symbol could not be created.
Ref<DisplayObject> TimelineInstance::build(const Placement& element) {
    Ref<DisplayObject> object;
    switch (element.kind) {
        case Placement::Kind::Symbol:
            try {
                object = createSymbol(element.symbol, &owner_);
            } catch (const SymbolBudgetExceeded&) {
                // Caught ahead of Error so that it is not treated as one broken child: it leaves
                // showFrame too, while shownWhole_ is still false.
                throw;
            } catch (const Error& e) {
                // Broken content: the child is left out, the rest of the frame is built.
                trace("timeline", definition_->className + " places " + element.symbol + ": " + e.what());
                return nullptr;
            }
            break;
        case Placement::Kind::Shape: {
            auto shape = make<Shape>();
            if (element.graphics) shape->graphics().setCommands(*element.graphics);
            object = shape;
            break;
        }
        case Placement::Kind::Text: {
            auto text = make<TextField>();
            text->setBoxSize(element.text.width, element.text.height);
            text->setDefaultTextFormat(element.text.format);
            text->setMultiline(element.text.multiline);
            text->setWordWrap(element.text.wordWrap);
            if (element.text.input) text->setType("input");
            text->setText(element.text.text);
            object = text;
            break;
        }
        case Placement::Kind::Bitmap: {
            Ref<BitmapData> data = BitmapLibrary::instance().find(element.symbol);
            if (!data) trace("timeline", definition_->className + " places a missing bitmap " + element.symbol);
            // A missing bitmap still gives a child, with null data, so unlike a failed symbol it
            // does not make showFrame try again on the next frame.
            object = make<Bitmap>(data);
            break;
        }
    }
    if (object && !element.instanceName.empty()) object->setName(element.instanceName);
    if (object && element.colorTransform) object->setColorTransform(*element.colorTransform);
    if (object && !element.filters.empty()) object->setFilters(element.filters);
    return object;
}

// Finds the child index from the timeline's own children and passes over those that code added,
// which match no entry of placed_. With children T0, X, T2, where X came from code, a T1 goes to
// index 2, just under T2. Without T2 it goes to index 1, right above T0 and under X.
void TimelineInstance::insert(const Ref<DisplayObject>& object, const Slot& order) {
    const auto& children = owner_.children();
    int index = -1;
    int afterLower = 0;
    for (std::size_t i = 0; i < children.size() && index < 0; ++i) {
        for (const Placed& p : placed_) {
            if (p.object.unsafeGet() != children[i].get()) continue;
            if (below(order, p.order)) index = static_cast<int>(i);
            else afterLower = static_cast<int>(i) + 1;
            break;
        }
    }
    if (index < 0) index = afterLower;
    owner_.addChildAt(object, index);
}

// Gives -1 for a layer whose first keyframe comes after the frame. With keyframes at 1, 10 and 20
// and index 0 found last, frame 10 is met by trying index 1, while frame 25 fails both tries and
// the search gives 2. Frame 0 gives -1.
bool TimelineInstance::findKeyframes(int frame) {
    const auto& layers = definition_->layers;
    // Fills in -1 on the first call only; later calls keep the indices found before, which serve
    // as the first guess.
    frameKeyframes_.resize(layers.size(), -1);
    bool tweening = false;
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const auto& keyframes = layers[l].keyframes;
        const int count = static_cast<int>(keyframes.size());
        // The last keyframe at or before `frame`: most frames keep the last one found or take
        // the next, so those two are tried before a search.
        const auto holds = [&](int k) {
            return k >= 0 && k < count && keyframes[k].frame <= frame && (k + 1 == count || frame < keyframes[k + 1].frame);
        };
        int k = frameKeyframes_[l];
        if (!holds(k) && !holds(++k)) {
            auto after = std::upper_bound(keyframes.begin(), keyframes.end(), frame,
                                          [](int f, const Keyframe& key) { return f < key.frame; });
            k = static_cast<int>(after - keyframes.begin()) - 1;
        }
        frameKeyframes_[l] = k;
        if (k >= 0) tweening = tweening || keyframeTweens_[l][k];
    }
    return tweening;
}

// Expects k to be the keyframe that findKeyframes gives for this frame. The frame then lies before
// the next keyframe, which keeps the divisor below positive and t under 1.
DisplayObject::TimelineTransform TimelineInstance::transformAt(int frame, int l, int k, int e) const {
    const ElementFrame& from = elementFrames_[l][k][e];
    DisplayObject::TimelineTransform m = from.transform;
    const auto& keyframes = definition_->layers[l].keyframes;
    const Keyframe& keyframe = keyframes[k];
    if (from.next < 0 || frame <= keyframe.frame) return m;
    const Keyframe& to = keyframes[k + 1];
    double t = static_cast<double>(frame - keyframe.frame) / (to.frame - keyframe.frame);
    double ease = std::clamp(keyframe.elements[e].ease / 100.0, -1.0, 1.0);
    // Ease bends the curve but leaves both ends fixed. Between keyframes 10 and 20, frame 15 gives
    // t = 0.5; an ease of 100 makes it 0.75 and an ease of -100 makes it 0.25.
    t = t + ease * t * (1 - t);
    const DisplayObject::TimelineTransform& end = elementFrames_[l][k + 1][from.next].transform;
    // Visibility is not blended: it stays that of keyframe k until the next keyframe is reached.
    m.x = lerp(m.x, end.x, t);
    m.y = lerp(m.y, end.y, t);
    m.scaleX = lerp(m.scaleX, end.scaleX, t);
    m.scaleY = lerp(m.scaleY, end.scaleY, t);
    m.skew = lerp(m.skew, end.skew, t);
    m.alpha = lerp(m.alpha, end.alpha, t);
    // The shorter way round (no turn: the same sum, without computing a remainder).
    if (end.rotation == m.rotation) m.rotation = m.rotation + 0.0;
    else m.rotation = m.rotation + std::remainder(end.rotation - m.rotation, 360.0) * t;
    // From 170 to -170 degrees the remainder is 20 rather than -340, so halfway the rotation is
    // 180 and not 0.
    return m;
}

// Walks the elements layer by layer with one running index into placed_, so the order has to agree
// as well as the set. The check after the loops catches children left over in placed_. Only
// identities are compared, not whether the objects still exist.
bool TimelineInstance::placesSameChildren() const {
    std::size_t i = 0;
    for (std::size_t l = 0; l < frameKeyframes_.size(); ++l) {
        const int k = frameKeyframes_[l];
        if (k < 0) continue;
        for (std::size_t e = 0; e < runs_[l][k].size(); ++e, ++i) {
            const RunStart run = runs_[l][k][e];
            if (i >= placed_.size() || !(placed_[i].slot == Slot{int(l), run.element, run.keyframe})) return false;
        }
    }
    return i == placed_.size();
}

// Must follow a true result of placesSameChildren for the same frameKeyframes_, since placed_ is
// indexed here without a bounds check.
void TimelineInstance::moveSameChildren(int frame) {
    std::size_t i = 0;
    for (std::size_t l = 0; l < frameKeyframes_.size(); ++l) {
        const int k = frameKeyframes_[l];
        if (k < 0) continue;
        const std::size_t count = runs_[l][k].size();
        for (std::size_t e = 0; e < count; ++e, ++i) {
            Placed& placed = placed_[i];
            placed.order = Slot{int(l), int(e), 0};
            // The reference is weak, so a child that has been destroyed is skipped while its entry
            // stays and keeps the indices aligned.
            if (Ref<DisplayObject> object = placed.object.lock())
                object->applyTimelineTransform(transformAt(frame, int(l), k, int(e)));
        }
    }
    shownKeyframes_ = frameKeyframes_;
    shownInPlacedOrder_ = true;
    shownWhole_ = true;
}

void TimelineInstance::showFrame(int frame) {
    struct Wanted {
        Slot slot;   // identity: layer, run
        Slot order;  // drawing order: layer, element index in this keyframe
        const Placement* element;
        DisplayObject::TimelineTransform transform;
    };
    const auto& layers = definition_->layers;
    const bool tweening = findKeyframes(frame);
    // shownWhole_ is false after a child failed to build or an exception cut the work short, so
    // the same keyframes are then gone through again instead of being taken as done.
    if (shownWhole_ && frameKeyframes_ == shownKeyframes_) {
        if (!tweening) return;
        // The same keyframes place the same children, all built: only the tweens move them.
        std::size_t i = 0;
        for (std::size_t l = 0; l < layers.size(); ++l) {
            const int k = shownKeyframes_[l];
            if (k < 0) continue;
            const std::size_t count = elementFrames_[l][k].size();
            for (std::size_t e = 0; e < count; ++e, ++i) {
                // shownPlaces_ may be left from an earlier frame while shownInPlacedOrder_ is set,
                // so it is read only when that flag is clear.
                const int place = shownInPlacedOrder_ ? int(i) : shownPlaces_[i];
                if (place < 0) continue;
                if (Ref<DisplayObject> object = placed_[place].object.lock())
                    object->applyTimelineTransform(transformAt(frame, int(l), k, int(e)));
            }
        }
        return;
    }
    // Typical of a keyframe that only repositions its children: the keyframe index differs but the
    // runs go on, so nothing is added or removed.
    if (placesSameChildren()) {
        moveSameChildren(frame);
        return;
    }
    // Cleared before any outside code can run, so an exception from a build cannot leave a
    // half-built frame marked as whole.
    shownWhole_ = false;
    // Building a child runs its code, which may show another frame of this timeline.
    std::vector<int> frameKeyframes = frameKeyframes_;

    // Transforms are worked out here, before anything is removed or built, so they belong to this
    // frame whatever a nested call does. The element pointers stay valid because definition_ holds
    // the symbol.
    std::vector<Wanted> wanted;
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const int k = frameKeyframes[l];
        if (k < 0) continue;
        const Keyframe& keyframe = layers[l].keyframes[k];
        for (std::size_t e = 0; e < keyframe.elements.size(); ++e) {
            RunStart run = runs_[l][k][e];
            wanted.push_back(Wanted{Slot{static_cast<int>(l), run.element, run.keyframe},
                                    Slot{static_cast<int>(l), static_cast<int>(e), 0}, &keyframe.elements[e],
                                    transformAt(frame, int(l), k, int(e))});
        }
    }

    // Children whose runs ended leave first (with their removed events).
    std::vector<Placed> leaving;
    std::erase_if(placed_, [&](const Placed& p) {
        bool stays = std::any_of(wanted.begin(), wanted.end(), [&](const Wanted& w) { return w.slot == p.slot; });
        // Entries are taken out of placed_ before removeChild is called, so code run by the
        // removal already sees the timeline without them.
        if (!stays) leaving.push_back(p);
        return !stays;
    });
    for (const Placed& p : leaving) {
        Ref<DisplayObject> object = p.object.lock();
        // A child that code has since destroyed, removed or given to another parent is no longer
        // the timeline's to remove.
        if (!object || object->parentPointer() != &owner_) continue;
        if (DynamicProperties* properties = owner_.dynamicProperties(); properties && !object->name().empty()) {
            // Code may have put another value under this name, so the property is erased only
            // while it still refers to the leaving child.
            const Value* bound = properties->find(object->name());
            if (bound && bound->asObject().get() == object.get()) properties->erase(object->name());
        }
        owner_.removeChild(object);
    }

    bool complete = true;
    std::vector<std::pair<Ref<DisplayObject>, const Placement*>> masked;  // built now, masked by a sibling
    for (const Wanted& w : wanted) {
        auto found = std::find_if(placed_.begin(), placed_.end(), [&](const Placed& p) { return p.slot == w.slot; });
        // An entry counts even if code has removed its child from the owner, so such a child is
        // not built again while its run lasts.
        if (found != placed_.end()) {
            found->order = w.order;
            if (Ref<DisplayObject> object = found->object.lock()) object->applyTimelineTransform(w.transform);
            continue;
        }
        Ref<DisplayObject> object = build(*w.element);
        if (!object) {
            complete = false;  // tried again on the next frame shown
            continue;
        }
        // The transform and the name are in place before insert, so whatever addChildAt sets off
        // finds the child positioned and reachable by name.
        object->applyTimelineTransform(w.transform);
        const std::string& name = w.element->instanceName;
        // Bound directly in the dynamic map: during the base constructor the owner's class is
        // not yet the dynamic MovieClip (or the code class), so setProperty would refuse.
        if (!name.empty() && !owner_.propertyTable().find(name))
            owner_.ensureDynamicProperties().set(name, Value(object));
        insert(object, w.order);
        placed_.push_back(Placed{w.slot, w.order, WeakRef<DisplayObject>(object)});
        // Kept children are not collected: their masks were looked up when they were built.
        if (!w.element->maskName.empty()) masked.emplace_back(object, w.element);
    }
    // Masks are siblings, which may be built after the child they mask.
    for (const auto& [object, element] : masked)
        if (Ref<DisplayObject> mask = owner_.getChildByName(element->maskName)) object->setMask(mask);
    // The local copy is stored because a nested showFrame may have overwritten frameKeyframes_,
    // and the places below have to match the wanted elements.
    shownKeyframes_ = std::move(frameKeyframes);
    // Found by slot once all is built: building runs code that may have changed placed_.
    shownPlaces_.clear();
    for (const Wanted& w : wanted) {
        auto found = std::find_if(placed_.begin(), placed_.end(), [&](const Placed& p) { return p.slot == w.slot; });
        // A nested call may have dropped a child built here; marking the frame incomplete makes
        // the next call go through it again.
        if (found == placed_.end()) complete = false;
        shownPlaces_.push_back(found == placed_.end() ? -1 : static_cast<int>(found - placed_.begin()));
    }
    // New entries go to the end of placed_, so its order can differ from that of the elements. If
    // A and C stay and B is built between them, placed_ holds A, C, B and the places are 0, 2, 1.
    shownInPlacedOrder_ = false;
    shownWhole_ = complete;
}

}  // namespace platform
