#pragma once
// The rules a board keeps between frames while passengers board and cars come and go.
// Debug builds check them after every frame and log each broken one once; tests call the
// check directly.
//  - Every passenger is in exactly one place: waiting in its column, walking to a slot
//    (in that slot's queue; still in its column while its walk waits out its delay),
//    aboard a car (jumping in or seated), or gone with a full car (hidden); three are
//    gone for every car that is done.
//  - For a slot with a car, passengers aboard plus passengers queued are at most three;
//    a slot without a car has nobody queued.
//  - A slot's car is either on its way into that slot or parked there, and holds that
//    slot.
//  - A hidden car is done or still inside a tube.

#include <string>
#include <vector>

namespace carpool {

class GameManager;

// One line per broken rule; empty when the board keeps them all.
std::vector<std::string> BrokenBoardInvariants(const GameManager& gm);

}  // namespace carpool
