// The passenger columns: passengers queued per column from the level's top list, five
// ground tiles per column, and one "Collect" trigger per column on the road.

#include <algorithm>

#include "board/spawn_context.hpp"
#include "boarding/collectable_object.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "cars/color_setter.hpp"
#include "platform/core/game_object.hpp"
#include "platform/spline/spline_road.hpp"

namespace carpool {

namespace {
// Places shown, and ground tiles laid, per column.
constexpr int kColumnPlaces = 5;
}  // namespace

void GameManager::SpawnTopField(BuildContext& ctx) {
    platform::GameObject& top = engine().createObject("FIELD TOP", gameField_);
    ctx.topObjects = &engine().createObject("FIELD TOP OBJECTS", &top);
    ctx.topGround = &engine().createObject("FIELD TOP GROUND", &top);

    int maxX = 0;
    for (const auto& entry : ctx.level.field_top) maxX = std::max(maxX, entry.x);
    const int C = maxX + 1;
    const float dTx = ctx.settings.fieldTopXDistance;
    const float dTy = ctx.settings.fieldTopYDistance;
    const float t = dTx * static_cast<float>(1 - C) * 0.5f;
    for (int i = 0; i < C; ++i) field_top.emplace_back();

    // A passenger's place is its rank in its column, in list order: gaps close up.
    for (const auto& entry : ctx.level.field_top) {
        if (entry.fieldColorType == ColorType::Null) continue;
        platform::GameObject& object = engine().instantiate(pref_collectable, ctx.topObjects);
        CollectableObject* passenger = object.getComponent<CollectableObject>();
        passenger->colorType = entry.fieldColorType;
        passenger->x = entry.x;
        passenger->boardPlace = static_cast<int>(passengers.size());
        passengers.push_back(passenger);
        if (ColorSetter* setter = object.getComponentInChildren<ColorSetter>(true))
            setter->SetColor(passenger->colorType);
        auto& column = field_top[static_cast<std::size_t>(entry.x)];
        column.push_back(passenger);
        const float n = static_cast<float>(column.size());
        object.transform.setLocalPosition(
            {t + dTx * static_cast<float>(entry.x), 0.0f, dTy * (n - 1.0f)});
        object.transform.setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    }

    for (int i = 0; i < C; ++i) {
        for (int j = 0; j < kColumnPlaces; ++j) {
            platform::GameObject& tile = engine().instantiate(pref_fieldTop, ctx.topGround);
            tile.transform.setLocalPosition(
                {t + dTx * static_cast<float>(i), 0.0f, dTy * static_cast<float>(j)});
        }
    }

    top.transform.setLocalPosition(ctx.settings.topFieldPosition);
    DisbaleAllTop();
    EnableTop(true);
    SetTiggersForColumns();
}

void GameManager::SetTiggersForColumns() {
    spline->rebuildImmediate();
    const int group = spline->addTriggerGroup();
    for (std::size_t x = 0; x < field_top.size(); ++x) {
        const glm::vec3 front = field_top[x].front()->transform().position();
        const double percent = spline->project(front).percent;
        platform::SplineTrigger& trigger = spline->addTrigger(group, percent, "Collect");
        // Whoever crossed: the column's front passenger at that moment goes to the first
        // slot whose car has its colour.
        trigger.onCross.add(
            [this, x](platform::SplineFollower*) {
                const auto& column = field_top[x];
                if (column.empty()) return;
                CollectableObject* p = column.front();
                for (FieldScript* slot : field_middle) {
                    ClickableObject* car = slot->clickableObject;
                    if (car && car->colorType == p->colorType) {
                        car->collectTrigger = p;
                        return;
                    }
                }
            },
            lifetime());
    }
}

}  // namespace carpool
