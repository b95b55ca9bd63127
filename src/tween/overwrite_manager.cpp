/*
 * Decides which other tweens of a target give way to a new one. Modes 4 and 5 disable tweens
 * without looking at timing. Lower modes first collect the tweens that overlap the new start time,
 * comparing directly within one timeline and through globalStart across timelines. The collected
 * tweens then lose either the shared properties or their whole run.
 */
#include "tween/overwrite_manager.h"

#include "tween/tween.h"

namespace tween {

using platform::Ref;

std::int32_t OverwriteManager::mode = 0;
bool OverwriteManager::enabled = false;

std::int32_t OverwriteManager::init(std::int32_t defaultMode) {
    // Checked before any state changes, so a throw leaves mode and enabled as they were.
    if (Tween::version < 11.6) {
        throw platform::Error(
            "Warning: Your Tween class needs to be updated to work with OverwriteManager "
            "(or you may need to clear your stored compiled files). Get the current version of the engine "
            "from the project's own source tree.");
    }
    mode = defaultMode;
    enabled = true;
    return mode;
}

bool OverwriteManager::getGlobalPaused(const core::TweenCore* tween) {
    for (const core::TweenCore* node = tween; node; node = node->timeline.get())
        if (node->cachedPaused) return true;
    return false;
}

namespace {

// Start time and time scale of a tween on the root's time scale.
double globalStart(const core::TweenCore& tween, double localStart, double* scaleOut) {
    double t = localStart;
    double k = tween.cachedTimeScale;
    for (const core::TweenCore* parent = tween.timeline.get(); parent; parent = parent->timeline.get()) {
        t += parent->cachedStartTime;
        k *= parent->cachedTimeScale;
    }
    *scaleOut = k;
    return k * t;
}

}  // namespace

bool OverwriteManager::manageOverwrites(Tween& tween, const NameMap<Ref<core::PropTween>>& properties,
                                        const std::vector<Ref<Tween>>& targetTweens, std::int32_t overwriteMode) {
    bool changed = false;
    if (overwriteMode >= ALL_ONSTART) {
        for (const Ref<Tween>& other : targetTweens) {
            if (other.get() == &tween) {
                // The list is in creation order, so stopping at the tween itself spares the ones
                // made later; ALL_ONSTART goes on and disables those too.
                if (overwriteMode == PREEXISTING) break;
                continue;
            }
            if (other->setEnabled(false, false)) changed = true;
        }
        return changed;
    }

    constexpr double e1 = 0.0000000001;
    constexpr double e2 = 0.0000000002;
    // The small offset makes a tween with the same start time count as already started despite
    // rounding.
    double s = tween.cachedStartTime + e1;
    std::vector<Ref<Tween>> overlaps;
    std::vector<Ref<Tween>> cousins;
    for (std::size_t i = targetTweens.size(); i-- > 0;) {
        const Ref<Tween>& c = targetTweens[i];
        // Skips an uninitialised tween that starts with or after the new one: for equal starts the
        // difference is e1, which is within e2.
        if (c.get() == &tween || c->gc || (!c->initted && s - c->cachedStartTime <= e2)) continue;
        if (c->timeline != tween.timeline) {
            if (!getGlobalPaused(c.get())) cousins.push_back(c);
        } else if (c->cachedStartTime <= s && c->cachedStartTime + c->totalDuration() + e1 > s && !c->cachedPaused &&
                   !(tween.cachedDuration == 0 && s - c->cachedStartTime <= e2)) {
            // The end must lie after the new start: for a new tween at 2, one running 0 to 3
            // overlaps, while one running 0 to 2 does not.
            overlaps.push_back(c);
        }
    }
    if (!cousins.empty()) {
        double k = 1;
        double global = globalStart(tween, s, &k);
        for (std::size_t i = cousins.size(); i-- > 0;) {
            const Ref<Tween>& c = cousins[i];
            double ck = 1;
            double cousinStart = globalStart(*c, c->cachedStartTime, &ck);
            // A zero-duration cousin has no span to pass the end test, so having started is
            // enough.
            if (cousinStart <= global && (cousinStart + c->totalDuration() * ck + e1 > global || c->cachedDuration == 0))
                overlaps.push_back(c);
        }
    }
    if (overlaps.empty()) return false;

    PropertyLookup names;
    for (const auto& entry : properties.entries()) names.set(entry.first, platform::Value(true));
    for (std::size_t i = overlaps.size(); i-- > 0;) {
        const Ref<Tween>& c = overlaps[i];
        if (overwriteMode == AUTO) {
            bool r = c->killVars(names, true);
            // Disabled only once no property tweens remain; a tween that has not initialised is
            // kept.
            if (!c->cachedPT1 && c->initted) c->setEnabled(false, false);
            if (r) changed = true;
        } else if (c->setEnabled(false, false)) {
            changed = true;
        }
    }
    return changed;
}

}  // namespace tween
