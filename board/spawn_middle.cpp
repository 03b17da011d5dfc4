// The slot row: the parking slots centred on the middle zone, the road laid around them
// and one "Park" trigger per slot, whose listener marks the slot's car first.

#include "board/spawn_context.hpp"
#include "boarding/field_script.hpp"
#include "platform/core/game_object.hpp"
#include "platform/spline/spline_road.hpp"

namespace carpool {

void GameManager::SpawnMiddle(BuildContext& ctx) {
    ctx.middle = &engine().createObject("MIDDLE", gameField_);

    const auto& midfields = ctx.settings.midfields;
    const int N = static_cast<int>(midfields.size());
    const float dM = ctx.settings.fieldMiddleXDistance;
    const float s = dM * static_cast<float>(1 - N) * 0.5f;

    field_middle.assign(static_cast<std::size_t>(N), nullptr);
    for (int i = 0; i < N; ++i) {
        platform::GameObject& slot = engine().instantiate(pref_middleField, ctx.middle);
        slot.transform.setLocalPosition({s + dM * static_cast<float>(i), 0.0f, 0.0f});
        FieldScript* field = slot.getComponent<FieldScript>();
        field->CheckLock(midfields[static_cast<std::size_t>(i)].needLevel);
        field_middle[static_cast<std::size_t>(i)] = field;
    }

    spline->gameObject().setParent(ctx.middle, true);
    // The lanes' z comes from the middle zone's y component, as the layout has it.
    SpawnPath(s - 0.5f, ctx.settings.middleFieldPosition.y);
    SetTiggersForSlots();
    ctx.middle->transform.setLocalPosition(ctx.settings.middleFieldPosition);
}

void GameManager::SpawnPath(float e, float my) {
    spline->setPoints({
        {e, 0.0f, my + 1.0f},
        {-e, 0.0f, my + 1.0f},
        {-e, 0.0f, my - 1.0f},
        {e, 0.0f, my - 1.0f},
    });
}

void GameManager::SetTiggersForSlots() {
    spline->rebuildImmediate();
    const int group = spline->addTriggerGroup();
    for (FieldScript* slot : field_middle) {
        const glm::vec3 beyond = slot->transform().position() + glm::vec3(0.0f, 0.0f, 1.0f);
        const double percent = spline->project(beyond).percent;
        platform::SplineTrigger& trigger = spline->addTrigger(group, percent, "Park");
        trigger.onCross.add([slot](platform::SplineFollower*) { slot->SetTriggerField(); },
                            slot->lifetime());
    }
}

}  // namespace carpool
