// Empty for now: boarding at the slots, passengers taken on the road and the win and
// lose checks come with the boarding code, which fills these in.

#include "cars/boarding_hooks.hpp"

#include "cars/clickable_object.hpp"

namespace carpool {

namespace boarding_hooks {
void SlotCarParked(FieldScript&) {}
void CheckLose() {}
void CheckWin() {}
}  // namespace boarding_hooks

void ClickableObject::CheckTopToCollect() {}
void ClickableObject::CheckTriggerGroup() {}
void ClickableObject::OnCrossCollect(platform::SplineFollower*) {}

}  // namespace carpool
