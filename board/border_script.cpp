/*
 * Lays out a rectangular frame from its inner size, chaining positions from the near edge through
 * its corners and along the sides back to z = 0. Positions come from x, y and cornerSize, not from
 * where the pieces stand, so a repeated call gives the same frame.
 */
#include "board/border_script.hpp"

#include <glm/glm.hpp>

#include "platform/core/game_object.hpp"

namespace carpool {
namespace {

glm::vec3 scaleOf(const platform::GameObject* piece) {
    return piece ? piece->transform.localScale() : glm::vec3(1.0f);
}
void place(platform::GameObject* piece, glm::vec3 position) {
    if (piece) piece->transform.setLocalPosition(position);
}
void stretch(platform::GameObject* piece, glm::vec3 scale) {
    if (piece) piece->transform.setLocalScale(scale);
}

}  // namespace

void BorderScript::CalculateField() {
    const float c = cornerSize;

    // Positions chain from one piece to the next; they are worked out as values so a
    // missing piece does not move the others.
    const glm::vec3 midPos{0.0f, 0.0f, -y - 2.0f * c};
    glm::vec3 midScale = scaleOf(mid);
    stretch(mid, {x, midScale.y, midScale.z});
    place(mid, midPos);

    const glm::vec3 botLeftPos = midPos + glm::vec3(-x * 0.5f, 0.0f, 0.0f);
    const glm::vec3 botRightPos = midPos + glm::vec3(x * 0.5f, 0.0f, 0.0f);
    place(cornerBotLeft, botLeftPos);
    place(cornerBotRight, botRightPos);

    const glm::vec3 sideLeftPos = botLeftPos + glm::vec3(-c, 0.0f, c);
    const glm::vec3 sideRightPos = botRightPos + glm::vec3(c, 0.0f, c);
    place(sideLeft, sideLeftPos);
    place(sideRight, sideRightPos);
    // The sides borrow their thickness from the bottom corners; a missing corner counts as scale
    // 1.
    glm::vec3 botLeftScale = scaleOf(cornerBotLeft);
    glm::vec3 botRightScale = scaleOf(cornerBotRight);
    stretch(sideLeft, {botLeftScale.x, botLeftScale.y, y});
    stretch(sideRight, {botRightScale.x, botRightScale.y, y});

    const glm::vec3 cornerLeftPos = sideLeftPos + glm::vec3(0.0f, 0.0f, y);
    const glm::vec3 cornerRightPos = sideRightPos + glm::vec3(0.0f, 0.0f, y);
    place(cornerLeft, cornerLeftPos);
    place(cornerRight, cornerRightPos);

    // The chain closes at z = 0: for y = 4 it runs from -4.85 to -4.425, then -0.425, then 0.
    place(left, cornerLeftPos + glm::vec3(-c, 0.0f, c));
    place(right, cornerRightPos + glm::vec3(c, 0.0f, c));

    // The floor is only scaled, never moved. For x = 3 it is 3.85 wide, the distance between the
    // two sides.
    stretch(ground, {x + 2.0f * c, 1.0f, y + 2.0f * c});
}

}  // namespace carpool
