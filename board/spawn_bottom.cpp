// The bottom grid: a ground tile and a car object for every cell that is not a hole, the
// tubes turned towards their mouths, and the hidden cars waiting inside the tubes.

#include "board/spawn_context.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "cars/waypoint.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/spline/spline_follower.hpp"

namespace carpool {

namespace {
// Both values must be Null: an EMPTY cell, or a Null cell that has a colour, still gets a tile and
// a car object.
bool isHole(const GameManager::Field& cell) {
    return cell.mechanicType == MechanicType::Null && cell.colorType == ColorType::Null;
}
}  // namespace

void GameManager::SpawnBotField(BuildContext& ctx) {
    platform::GameObject& bottom = engine().createObject("FIELD BOTTOM", gameField_);
    ctx.fieldGround = &engine().createObject("FIELD GROUND", &bottom);
    ctx.fieldObjects = &engine().createObject("FIELD OBJECTS", &bottom);

    const int W = field_bottom.width();
    const int H = field_bottom.height();
    ctx.dX = ctx.settings.fieldBotXDistance;
    ctx.dY = ctx.settings.fieldBotYDistance;
    // Centres the columns on the root's x: with W = 5 and dX = 1.1, startX is -2.2 and the last
    // column stands at 2.2.
    ctx.startX = ctx.dX * static_cast<float>(1 - W) * 0.5f;
    // Not halved: the rows run back from the exit row, which lies on the root's z.
    ctx.startY = ctx.dY * static_cast<float>(1 - H);

    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            Field* cell = field_bottom(x, y);
            if (isHole(*cell)) continue;
            const glm::vec3 p = ctx.cellPosition(x, y);
            // The tile comes first because it sets the cell's fieldScr, which SpawnClickableObject
            // reads to switch the tile's grid.
            SpawnFieldObject(ctx, p, x, y);
            SpawnClickableObject(ctx, p, cell);
        }
    }
    // Needs the finished grid: it copies the mouths' waypoints and looks up each tube's car in
    // clickables.
    SpawnTubeObjectsInside(ctx);
    bottom.transform.setLocalPosition(ctx.settings.bottomFieldPosition);
}

void GameManager::SpawnFieldObject(BuildContext& ctx, glm::vec3 p, int x, int y) {
    platform::GameObject& tile = engine().instantiate(pref_field, ctx.fieldGround);
    tile.transform.setLocalPosition(p);
    Waypoint* waypoint = tile.getComponent<Waypoint>();
    // Grid coordinates, not a position in the scene.
    waypoint->pos = glm::vec2(static_cast<float>(x), static_cast<float>(y));
    Field* cell = field_bottom(x, y);
    cell->waypoint = waypoint;
    cell->fieldScr = tile.getComponent<FieldScript>();
    wayPoints.push_back(waypoint);
}

// Serves grid cells and also the hidden cars of SpawnTubeObjectsInside, whose cells are not given
// a fieldScr there.
ClickableObject* GameManager::SpawnClickableObject(BuildContext& ctx, glm::vec3 p, Field* cell) {
    platform::GameObject& object = engine().instantiate(pref_clickable, ctx.fieldObjects);
    ClickableObject* car = object.getComponent<ClickableObject>();
    car->field = cell;
    car->colorType = cell->colorType;
    car->mechanicType = cell->mechanicType;
    object.transform.setLocalPosition(p);
    car->splineFollower->setRoad(spline);
    car->SetDesign(ctx.level.design);
    car->RefreshColor(cell->colorType);
    car->CheckMechanic();

    if (cell->fieldScr && cell->fieldScr->grid) {
        const bool covered =
            cell->mechanicType == MechanicType::Block || cell->mechanicType == MechanicType::Multi;
        cell->fieldScr->grid->setActive(!covered);
    }
    if (cell->mechanicType == MechanicType::Multi) {
        // Every entry of this cell turns it; with several, the last one wins.
        for (const auto& tube : ctx.level.field_tube) {
            if (tube.x != cell->x || tube.y != cell->y) continue;
            // Grid y runs along z, as in cellPosition: a tube at (2, 3) with its mouth at (2, 4)
            // looks along (0, 0, 1).
            const glm::vec3 towardsMouth(static_cast<float>(tube.insideX - cell->x), 0.0f,
                                         static_cast<float>(tube.insideY - cell->y));
            object.transform.setRotation(platform::Transform::lookRotation(towardsMouth));
        }
    }
    clickables.push_back(car);
    return car;
}

// Each colour in a tube's list becomes one inactive car at the mouth, appended to the inside list
// of the tube's car. List order is kept, and a repeated colour gives another car.
void GameManager::SpawnTubeObjectsInside(BuildContext& ctx) {
    for (const auto& tube : ctx.level.field_tube) {
        const glm::vec3 m = ctx.cellPosition(tube.insideX, tube.insideY);
        const Field* mouth = field_bottom(tube.insideX, tube.insideY);
        for (ColorType c : tube.color) {
            // The hidden car's own cell takes the mouth's coordinates and waypoint but is not
            // stored in field_bottom, which keeps the mouth's cell.
            Field* cell = newField();
            cell->x = mouth->x;
            cell->y = mouth->y;
            cell->waypoint = mouth->waypoint;
            cell->mechanicType = MechanicType::Color;
            cell->colorType = c;
            ClickableObject* car = SpawnClickableObject(ctx, m, cell);
            car->gameObject().setActive(false);
            // Grid cars were added before hidden ones, so stopping at the first match picks the
            // car built on the tube's cell, even if a hidden car shares its coordinates.
            for (ClickableObject* holder : clickables) {
                if (holder->field->x == tube.x && holder->field->y == tube.y) {
                    holder->inside.push_back(car);
                    break;
                }
            }
        }
    }
}

}  // namespace carpool
