/*
 * Tracks a car's progress through numbered check points and ranks it against the others. Each
 * passed point moves the target on; wrapping past the last one counts a lap, and the second lap
 * finishes the race. Standings are sorted in the host's PlaceArray, which the cars share, using
 * finish order, points passed and distance to the target. Results go out as events once the host
 * lets them through.
 */
#include "objects/race_car.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "events/game_event.h"
#include "platform/core/errors.h"
#include "platform/core/trace.h"

namespace objects {

// Yields null when there is no race level, for callers that can do without one; host() raises an
// error instead.
RaceHost* RaceCar::findHost() const { return raceLevel_.of(levelParent.unsafeGet()); }

RaceHost& RaceCar::host() const { return raceLevel_.required(levelParent.unsafeGet()); }

platform::Ref<platform::DisplayObject> RaceCar::marker(const std::string& name) const {
    auto level = levelParent.lock();
    return level ? level->getChildByName(name) : nullptr;
}

void RaceCar::setUpRaceParts() {
    bodyC = child<kit::BodyShape>("carBody");
    carSprite = child<platform::MovieClip>("carImg");
    if (bodyC && carSprite) {
        carSprite->setX(0);
        carSprite->setY(0);
        carSprite->setRotation(0);
        // Once the image is a child of the body it follows the body's motion, so its own offset
        // and rotation are cleared first.
        bodyC->addChild(carSprite);
    }
    // Starting on the last point makes the first changePP wrap to point 1 and count a lap.
    currPPnumb = kCheckPoints;
    currPPname = "wpp" + std::to_string(currPPnumb);
    currPP = marker(currPPname);
}

void RaceCar::changePP() {
    ++currPPtotal;
    ++currPPnumb;
    if (currPPnumb > kCheckPoints) {
        currPPnumb = 1;
        ++currLap;
        if (currLap >= 2) {
            platform::trace("finish");
            THIS_FINISH = true;
            RaceHost& race = host();
            // The place is fixed by the finish order, not by a sort that may be frames old.
            const int place = race.recordFinish(*this);
            // Place 0 is the winner. Only a car that keeps standings schedules a result, but every
            // finisher is recorded.
            if (keepsStandings()) {
                levelPlace = place;
                platform::trace(levelPlace != 0 ? "You lose" : "You win");
                scheduleResult(levelPlace == 0);
            }
        } else {
            auto& text = host().lapTxt;
            if (text) text->setText(std::to_string(currLap) + "/1");
        }
    }
    currPPname = "wpp" + std::to_string(currPPnumb);
    currPP = marker(currPPname);
}

double RaceCar::placeDistanceKey() const {
    // Without a target or a physics body the car ranks behind those level with it on points.
    if (!currPP || !bodyC || !bodyC->b2body()) return std::numeric_limits<double>::infinity();
    const b2Vec2 p = bodyC->b2body()->GetPosition();
    const double dx = currPP->x() - kPixelsPerMetre * p.x;
    const double dy = currPP->y() - kPixelsPerMetre * p.y;
    // The squared distance orders cars just as the true one would, without a root. Offsets of 3
    // and 4.5 pixels give 29.25, cut to 29, so tiny differences count as ties.
    return std::trunc(dx * dx + dy * dy);
}

int RaceCar::sort_place(const RaceCar& a, const RaceCar& b) {
    if (&a == &b) return 0;
    const RaceHost* level = a.findHost();
    const int finishA = level ? level->finishIndex(a) : -1;
    const int finishB = level ? level->finishIndex(b) : -1;
    // A finished car beats any unfinished one, however many points that one has passed; two
    // finishers keep their finishing order.
    if (finishA >= 0 || finishB >= 0) {
        if (finishB < 0) return -1;
        if (finishA < 0) return 1;
        return finishA < finishB ? -1 : 1;
    }
    if (a.currPPtotal != b.currPPtotal) return a.currPPtotal > b.currPPtotal ? -1 : 1;
    const double qa = a.placeDistanceKey();
    const double qb = b.placeDistanceKey();
    if (qa < qb) return -1;
    if (qb < qa) return 1;
    return 0;
}

namespace {

// A stable sort by insertion, in place: a race has four cars, and std::stable_sort would take a
// buffer from the heap for them on every check. The standings' comparison is a strict weak
// order (finish, check points passed, distance), so every stable sort leaves the same order.
template <class T, class Less>
void insertionSort(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        T item = std::move(items[i]);
        std::size_t j = i;
        // An item smaller than the first goes straight to the front. Otherwise the first element
        // stops the inner loop, which therefore needs no bounds check. For 2, 3, 1 the 1 shifts
        // both others and lands first. Equal items never pass each other.
        if (less(item, items[0])) {
            for (; j > 0; --j) items[j] = std::move(items[j - 1]);
        } else {
            for (; less(item, items[j - 1]); --j) items[j] = std::move(items[j - 1]);
        }
        items[j] = std::move(item);
    }
}

}  // namespace

void RaceCar::checkStandings() {
    RaceHost& race = host();
    insertionSort(race.PlaceArray, [](const platform::Ref<RaceCar>& a, const platform::Ref<RaceCar>& b) {
        if (!a || !b) return a && !b;  // empty slots go last
        return sort_place(*a, *b) < 0;
    });
    const auto found = std::find(race.PlaceArray.begin(), race.PlaceArray.end(), platform::Ref<RaceCar>(this));
    const long index = found == race.PlaceArray.end() ? -1 : static_cast<long>(found - race.PlaceArray.begin());
    // The index counts from zero, so the third slot shows 3/4; a car absent from the list shows
    // 0/4.
    if (race.posTxt) race.posTxt->setText(std::to_string(index + 1) + "/4");
    platform::trace("Pos check");
}

void RaceCar::sendResult(const char* command) {
    // The host can refuse a claim, which drops the event; with no host the event is sent
    // regardless.
    if (RaceHost* race = findHost(); race && !race->claimResult(command)) return;
    dispatchEvent(platform::make<events::GameEvent>(command));
}

}  // namespace objects
