#include "boarding/board_invariants.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <queue>
#include <string>
#include <vector>

#include "board/game_manager.hpp"
#include "boarding/collectable_object.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace carpool {

namespace {

// Where the lists of the board put one passenger: how many columns, queues and cars hold
// it, a 21-bit count each in one word, so the usual places (in a column, aboard a car)
// are each a single compare. A count past two million would spill into the next one; no
// list of a board comes near.
using Places = std::uint64_t;
constexpr int kCountBits = 21;
constexpr Places kCountMask = (Places{1} << kCountBits) - 1;
constexpr Places kInColumn = 1;
constexpr Places kInQueue = Places{1} << kCountBits;
constexpr Places kAboard = Places{1} << (2 * kCountBits);

int columnsOf(Places at) {
    return static_cast<int>(at & kCountMask);
}
int queuesOf(Places at) {
    return static_cast<int>((at >> kCountBits) & kCountMask);
}
int aboardOf(Places at) {
    return static_cast<int>((at >> (2 * kCountBits)) & kCountMask);
}

std::string describe(const CollectableObject& p) {
    return "passenger (" + std::string(colorTypeName(p.colorType)) + ", column " +
           std::to_string(p.x) + ")";
}

std::string describe(const ClickableObject& car) {
    // A car without a field is described as standing at -1, -1.
    const int x = car.field ? car.field->x : -1;
    const int y = car.field ? car.field->y : -1;
    return "car (" + std::string(colorTypeName(car.colorType)) + ", from " + std::to_string(x) +
           ", " + std::to_string(y) + ")";
}

// The entries of a queue, front first, read in place (a copy to pop from would allocate).
template <class Queue>
const typename Queue::container_type& queued(const Queue& queue) {
    struct Reader : Queue {
        static const typename Queue::container_type& of(const Queue& q) { return q.*&Reader::c; }
    };
    return Reader::of(queue);
}

void checkPassengers(const GameManager& gm, std::vector<std::string>& broken) {
    // Every passenger of the board with where the lists put it, by its place in the board's
    // list: the check runs every frame, so it neither searches the scene nor hashes, and it
    // keeps its table from one check to the next. The list's size and data are read once.
    const std::size_t count = gm.passengers.size();
    CollectableObject* const* const listed = gm.passengers.data();
    thread_local std::vector<Places> table;
    table.assign(count, 0);
    Places* const places = table.data();
    // One the board does not list counts nowhere (a negative place wraps past the end).
    const auto add = [&](const CollectableObject* p, Places where) {
        if (!p) return;
        const auto at = static_cast<std::size_t>(p->boardPlace);
        if (at < count && listed[at] == p) places[at] += where;
    };
    for (const auto& column : gm.field_top) {
        for (const CollectableObject* p : column) add(p, kInColumn);
    }
    for (const FieldScript* slot : gm.field_middle) {
        for (const CollectableObject* p : queued(slot->queue)) add(p, kInQueue);
    }
    int done = 0;
    for (const ClickableObject* car : gm.clickables) {
        done += car->IsDone() ? 1 : 0;
        for (const CollectableObject* p : car->collectableObjects) add(p, kAboard);
    }

    int gone = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Places at = places[i];
        // Waiting in its column or aboard a car: the places of nearly every passenger.
        if (at == kInColumn || at == kAboard) continue;
        const CollectableObject* p = listed[i];
        const int columns = columnsOf(at);
        const int queues = queuesOf(at);
        const int aboard = aboardOf(at);
        if (columns > 1 || queues > 1 || aboard > 1) {
            broken.push_back(describe(*p) + " is in " + std::to_string(columns) + " columns, " +
                             std::to_string(queues) + " queues and aboard " +
                             std::to_string(aboard) + " cars");
        } else if (aboard == 1 && (columns || queues)) {
            broken.push_back(describe(*p) + " is aboard and still waiting");
        } else if (queues == 1 && !p->isMoving) {
            broken.push_back(describe(*p) + " is queued for a slot but not moving");
        } else if (at == 0) {
            // Gone with a full car: hidden. (One taken aboard from the road while it moved
            // up ends that move hidden.)
            if (p->gameObject().activeSelf())
                broken.push_back(describe(*p) + " is in no column, queue or car");
            else
                ++gone;
        }
    }
    if (gone != 3 * done) {
        broken.push_back(std::to_string(gone) + " passengers left with " + std::to_string(done) +
                         " full cars");
    }
}

void checkSlots(const GameManager& gm, std::vector<std::string>& broken) {
    for (std::size_t i = 0; i < gm.field_middle.size(); ++i) {
        const FieldScript* slot = gm.field_middle[i];
        // Named only for a report: the check runs every frame.
        const auto name = [i] { return "slot " + std::to_string(i); };
        const ClickableObject* car = slot->clickableObject;
        if (!car) {
            if (!slot->queue.empty()) broken.push_back(name() + " has no car but a queue");
            if (slot->isMoving) broken.push_back(name() + " has no car but one on its way");
            continue;
        }
        const std::size_t count = car->collectableObjects.size() + slot->queue.size();
        if (count > 3) {
            broken.push_back(name() + " has " + std::to_string(count) +
                             " passengers aboard and queued");
        }
        if (car->myParkField != slot)
            broken.push_back(name() + "'s " + describe(*car) + " holds another slot");
        if (slot->isMoving == car->atPark) {
            broken.push_back(name() + "'s " + describe(*car) +
                             (car->atPark ? " is parked and on its way at once"
                                          : " is neither on its way nor parked"));
        }
    }
}

void checkHiddenCars(const GameManager& gm, std::vector<std::string>& broken) {
    for (const ClickableObject* car : gm.clickables) {
        // Only inactive cars of the Color mechanic that are not done need an explanation; a done
        // car is hidden after driving off.
        if (car->mechanicType != MechanicType::Color || car->gameObject().activeSelf() ||
            car->IsDone())
            continue;
        // The search goes from the container's side: a car whose inside list names this one
        // explains why it is hidden.
        const bool inTube = std::any_of(
            gm.clickables.begin(), gm.clickables.end(), [car](const ClickableObject* tube) {
                return std::find(tube->inside.begin(), tube->inside.end(), car) !=
                       tube->inside.end();
            });
        if (!inTube)
            broken.push_back("hidden " + describe(*car) + " is neither done nor in a tube");
    }
}

}  // namespace

std::vector<std::string> BrokenBoardInvariants(const GameManager& gm) {
    std::vector<std::string> broken;
    if (!gm.boardBuilt()) return broken;
    checkPassengers(gm, broken);
    checkSlots(gm, broken);
    checkHiddenCars(gm, broken);
    return broken;
}

void GameManager::ReportBrokenInvariants() {
    for (std::string& line : BrokenBoardInvariants(*this)) {
        // The key is the whole sentence, so a changed count is logged anew, while two passengers
        // of equal colour and column share one entry.
        if (reportedInvariants_.insert(line).second)
            platform::log::error("GameManager: board rule broken: " + line);
    }
}

}  // namespace carpool
