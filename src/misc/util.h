#pragma once
// Util: the toolkit's static helpers. Angles of display functions are degrees; rotateXY and
// the constants work in radians.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/matrix.h"
#include "platform/core/point.h"
#include "platform/core/rectangle.h"
#include "platform/display/display_object_container.h"

namespace misc {

class Util {
public:
    static constexpr double PI = 3.141592653589793;
    static constexpr double D2R = PI / 180;
    static constexpr double R2D = 180 / PI;
    static constexpr double PI2 = PI + PI;

    // An angle equal to target modulo 360, brought within 180 degrees of current (one
    // correction of 360 at most; exactly 180 apart returns target unchanged).
    static double findBetterAngleTarget(double current, double target);
    // One step of at most `step` degrees from current towards target the short way.
    static double incrementAngleToTarget(double current, double target, double step);
    static std::int32_t sign(double x);
    // Rotates the pair in place by angle radians.
    static void rotateXY(std::vector<double>& xy, double angle);

    // --- display list ---
    static void remove(platform::DisplayObject* obj);
    static void setPos(platform::DisplayObject& obj, const platform::Point& pos);
    static void addChildAtPos(platform::DisplayObjectContainer& parent, platform::Ref<platform::DisplayObject> child,
                              const platform::Point& pos, int index = -1);
    static void addChildAtPosOf(platform::DisplayObjectContainer& parent, platform::Ref<platform::DisplayObject> child,
                                const platform::DisplayObject& other, int index = -1,
                                const platform::Point* offset = nullptr);
    static void addChildAbove(platform::Ref<platform::DisplayObject> child, platform::DisplayObject* target,
                              bool setPosition = true);
    static void addChildUnder(platform::Ref<platform::DisplayObject> child, platform::DisplayObject* target,
                              bool setPosition = true);
    static void addChildAboveNested(platform::DisplayObject& container, platform::Ref<platform::DisplayObject> child,
                                    platform::DisplayObject* nested, bool setPosition = true);
    static void addChildUnderNested(platform::DisplayObject& container, platform::Ref<platform::DisplayObject> child,
                                    platform::DisplayObject* nested, bool setPosition = true);
    static platform::DisplayObject* findChildContaining(const platform::DisplayObject* container,
                                                        platform::DisplayObject* obj);
    // The nearest ancestor (or obj itself with includeSelf) of class T; null at the top.
    template <class T>
    static platform::Ref<T> findAncestorOfClass(const platform::DisplayObject* obj, bool includeSelf = false) {
        if (!obj) platform::throwNullReference();
        if (includeSelf) {
            if (auto* hit = dynamic_cast<T*>(const_cast<platform::DisplayObject*>(obj))) return platform::Ref<T>(hit);
        }
        for (platform::DisplayObject* p = obj->parentPointer(); p; p = p->parentPointer()) {
            if (auto* hit = dynamic_cast<T*>(p)) return platform::Ref<T>(hit);
        }
        return nullptr;
    }
    static void replace(platform::DisplayObject* old, platform::Ref<platform::DisplayObject> replacement);
    static void removeChildren(platform::DisplayObjectContainer& container);
    static void relocate(platform::Ref<platform::DisplayObject> obj, platform::DisplayObjectContainer* newParent,
                         int index = -1, const std::function<void()>& beforeAdd = nullptr);
    static platform::DisplayObject* getRoot(const platform::DisplayObject* obj);
    // A slash-separated path of instance names: "a/b", "/a" from the root, "..", ".".
    static platform::Ref<platform::DisplayObject> getDisplayObjectByPath(const platform::DisplayObject* obj,
                                                                         std::string_view path,
                                                                         platform::DisplayObject* root = nullptr);
    // Instances of T under a stage point, front to back; exclude is extended in place.
    template <class T>
    static std::vector<platform::Ref<T>> getObjectsUnderPointByClass(const platform::DisplayObject* container,
                                                                     const platform::Point& point, int max = 0,
                                                                     std::vector<const void*>* exclude = nullptr,
                                                                     bool nearestOnly = true) {
        std::vector<platform::Ref<T>> result;
        std::vector<const void*> ownExclude;
        std::vector<const void*>& excluded = exclude ? *exclude : ownExclude;
        for (auto& hit : objectsUnderPoint(container, point)) {
            for (platform::DisplayObject* o = hit.get(); o; o = o->parentPointer()) {
                T* typed = dynamic_cast<T*>(o);
                if (!typed || std::find(excluded.begin(), excluded.end(), o) != excluded.end()) continue;
                result.emplace_back(typed);
                if (max >= 1 && static_cast<int>(result.size()) == max) return result;
                excluded.push_back(o);
                if (nearestOnly) break;
            }
        }
        return result;
    }
    // Bounds in obj's own space, without strokes unless asked.
    static platform::Rectangle bounds(const platform::DisplayObject* obj, bool withStrokes = false);

    // --- coordinates ---
    static platform::Point localizePoint(const platform::DisplayObject& to, const platform::DisplayObject& from,
                                         const platform::Point& p = platform::Point());
    static platform::Matrix localizeMatrix(const platform::DisplayObject& to, const platform::DisplayObject& from);
    static double globalRotation(const platform::DisplayObject& obj);
    static double localizeRotation(const platform::DisplayObject& to, const platform::DisplayObject& from,
                                   double rotation = 0);

    // --- events and objects ---
    static void killEvent(platform::Event& e) { e.stopImmediatePropagation(); }
    static bool dictionaryIsEmpty(const platform::Object* d);
    // While obj is off the stage, its enter-frame listeners of lower priority do not run.
    static void stopInvisibleEnterFrame(platform::DisplayObject* obj);
    static void resumeInvisibleEnterFrame(platform::DisplayObject* obj);
    // The listener behind the two above; an event whose target is not a display object throws.
    static void checkInvisibleEnterFrame(platform::Event& e);
    // into[k] = from[k] for every dynamic property of from, in order; a null from does nothing.
    static void mergeObjects(platform::Object* into, const platform::Object* from);
    // Blocks for ms milliseconds of the clock. On the virtual clock the time passes at once
    // (a busy wait on a clock that only frames move would never end).
    static void sleep(std::int32_t ms);

    // Easings of (elapsed, start, change, duration).
    static double linearEase(double t, double b, double c, double d);
    static double sinEaseIn(double t, double b, double c, double d);
    static double sinEaseOut(double t, double b, double c, double d);
    static double sinEaseInOut(double t, double b, double c, double d);

private:
    // Every object under the stage point, frontmost first.
    static std::vector<platform::Ref<platform::DisplayObject>> objectsUnderPoint(const platform::DisplayObject* container,
                                                                                 const platform::Point& point);
};

// The signature of the easing functions above.
using EaseFunction = double (*)(double, double, double, double);

}  // namespace misc
