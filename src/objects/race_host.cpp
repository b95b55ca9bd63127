/*
 * Keeps a race's finish order as a list of car addresses, gives out the single claim to its
 * result, and registers the two marker classes by name.
 */
#include "objects/race_host.h"

#include <algorithm>

#include "objects/race_markers.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"

namespace objects {

namespace {
const platform::RegisterClass<wayPoint> registerWayPoint("wayPoint");
const platform::RegisterClass<wayPoint_place> registerCheckPoint("wayPoint_place");
}  // namespace

// The size is read after the car is added, less one: the first finisher gets 0, the second 1.
// Looking the car up first keeps a repeated call from adding it twice.
int RaceHost::recordFinish(const RaceCar& car) {
    const int known = finishIndex(car);
    if (known >= 0) return known;
    finishOrder_.push_back(&car);
    return static_cast<int>(finishOrder_.size()) - 1;
}

int RaceHost::finishIndex(const RaceCar& car) const {
    const auto found = std::find(finishOrder_.begin(), finishOrder_.end(), &car);
    return found == finishOrder_.end() ? -1 : static_cast<int>(found - finishOrder_.begin());
}

bool RaceHost::claimResult(std::string_view command) {
    if (resultSent_) {
        platform::trace("race result already sent; dropped: " + std::string(command));
        return false;
    }
    resultSent_ = true;
    return true;
}

}  // namespace objects
