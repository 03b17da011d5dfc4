// The controller's passenger columns: which passengers are shown, the fronts of a colour,
// taking a passenger out of its column and moving the column up (0.5 s), and handing a
// passenger claimed while it moved up to its slot.

#include <algorithm>
#include <cstddef>

#include "board/game_manager.hpp"
#include "board/settings_script.hpp"
#include "boarding/collectable_object.hpp"
#include "boarding/field_script.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/tween/tween.hpp"

namespace carpool {

namespace {
// Places shown per column: passengers further back stay hidden.
constexpr std::size_t kShownPlaces = 5;
constexpr float kMoveUpTime = 0.5f;
constexpr float kMoveUpWalkSpeed = 1.25f;
}  // namespace

std::vector<CollectableObject*> GameManager::GetSameColor(ColorType colorType) const {
    std::vector<CollectableObject*> fronts;
    for (const auto& column : field_top) {
        if (!column.empty() && column.front()->colorType == colorType)
            fronts.push_back(column.front());
    }
    return fronts;
}

void GameManager::RemoveCollectableFromTopField(CollectableObject* collectable) {
    for (std::size_t x = 0; x < field_top.size(); ++x) {
        auto& column = field_top[x];
        auto it = std::find(column.begin(), column.end(), collectable);
        if (it == column.end()) continue;
        column.erase(it);
        topColumnChanged.raise(static_cast<int>(x));
        CheckCollectablePosition(static_cast<int>(x));
    }
}

void GameManager::CheckCollectablePosition(int x) {
    const SettingsScript* settings = SettingsScript::instance;
    if (!settings || x < 0 || static_cast<std::size_t>(x) >= field_top.size()) return;
    const float C = static_cast<float>(field_top.size());
    const float dTx = settings->fieldTopXDistance;
    EnableTop(false);
    const auto& column = field_top[static_cast<std::size_t>(x)];
    for (std::size_t k = 0; k < column.size(); ++k) {
        CollectableObject* p = column[k];
        // A newer move up replaces an older one; the older one's end step never runs.
        platform::tween::stopAll(p->transform(), platform::TweenChannel::Position);
        p->isMoving = true;
        if (p->anim) {
            p->anim->setBool("isWalking", true);
            p->anim->setFloat("speed", kMoveUpWalkSpeed);
        }
        const glm::vec3 place(dTx * (1.0f - C) * 0.5f + dTx * static_cast<float>(x), 0.0f,
                              settings->fieldTopYDistance * static_cast<float>(k));
        platform::tween::moveLocalTo(p->transform(), place, kMoveUpTime)
            .setEase(platform::Ease::Linear)
            .linkTo(lifetime())
            .onComplete([this, p] { EndMoveUp(p); });
    }
}

void GameManager::EndMoveUp(CollectableObject* p) {
    p->isMoving = false;
    EnableTop(true);
    if (FieldScript* slot = p->goToField) {
        p->goToField = nullptr;
        slot->CheckCollectColor();
        if (p->anim) p->anim->setBool("isWalking", false);
    } else if (p->anim) {
        p->anim->setBool("isWalking", false);
        p->anim->setFloat("speed", 0.0f);
    }
    CheckAllMiddleFieldsToCollect();
}

void GameManager::EnableTop(bool start) {
    for (auto& column : field_top) {
        const std::size_t shown = std::min(column.size(), kShownPlaces);
        for (std::size_t k = 0; k < shown; ++k) {
            // While a column moves up, a passenger coming into the last place stays hidden
            // until a move ends.
            if (!start && k == kShownPlaces - 1) continue;
            column[k]->gameObject().setActive(true);
        }
    }
}

void GameManager::DisbaleAllTop() {
    for (auto& column : field_top) {
        for (CollectableObject* passenger : column) passenger->gameObject().setActive(false);
    }
}

}  // namespace carpool
