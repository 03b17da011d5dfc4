#pragma once
// The points where a car hands over to boarding and to the outcome checks. Until the
// boarding code lands they do nothing; each is called exactly where the game needs it.

namespace carpool {

class ClickableObject;
class FieldScript;

namespace boarding_hooks {

// A car has parked in its slot: the slot starts boarding its passengers.
void SlotCarParked(FieldScript& slot);
// A car has parked: the lose check.
void CheckLose();
// A car has been filled: the win check.
void CheckWin();

}  // namespace boarding_hooks
}  // namespace carpool
