// Boarding at a parking slot: the check that sends front passengers of the car's colour
// to the car, their walk, the arrival and jump in queue order, the end of a jump, and the
// end of a check with its lose checks.
//
// The counter q goes up at the start of every check and down at every end of a check and
// when the last front a check looks at is already moving. The two do not always pair up,
// and nothing resets q during a level; the final lose check at the end of a check runs
// only while q is exactly 0 (the controller also checks the board when it comes to rest).

#include <cstddef>
#include <memory>

#include <glm/glm.hpp>

#include "board/game_manager.hpp"
#include "board/settings_script.hpp"
#include "boarding/collectable_object.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "cars/design_handler.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/tween/tween.hpp"
#include "shell/game_sounds.hpp"

namespace carpool {

namespace {

constexpr float kWalkDelayStep = 0.25f;
constexpr float kShrinkTime = 0.25f;
constexpr float kJumpTime = 0.25f;

bool roadBoarding() {
    return SettingsScript::instance && SettingsScript::instance->midToTop;
}

void setWalking(CollectableObject* p, bool walking) {
    if (p->anim) p->anim->setBool("isWalking", walking);
}

void setSpeed(CollectableObject* p, float speed) {
    if (p->anim) p->anim->setFloat("speed", speed);
}

bool contains(const std::vector<CollectableObject*>& list, const CollectableObject* c) {
    for (const CollectableObject* p : list) {
        if (p == c) return true;
    }
    return false;
}

}  // namespace

// What one walk keeps for its arrival: the walker, its distance per speed factor, its
// shrink (created paused) and the jump path filled at the arrival.
struct FieldScript::Walk {
    CollectableObject* coll = nullptr;
    float dist = 0.0f;
    platform::TweenHandle scaleDownTween;
    glm::vec3 jumpPath[3]{};
};

void FieldScript::AddCollects(CollectableObject* c) {
    ClickableObject* car = clickableObject;
    if (!car) return;
    if (!contains(car->collectableObjects, c)) {
        car->collectableObjects.push_back(c);
        GameSounds::PlayBoarding(static_cast<int>(car->collectableObjects.size()));
    }
    if (car->designHandler)
        car->designHandler->SetCount(static_cast<int>(car->collectableObjects.size()));
}

void FieldScript::CheckCollectColor() {
    GameManager* gm = GameManager::instance;
    // A passenger claimed for this slot may finish moving up after the slot's car has
    // left full: then there is nothing to check.
    if (!clickableObject || !gm) return;
    q += 1;
    const std::vector<CollectableObject*> collect = gm->GetSameColor(clickableObject->colorType);
    int n = static_cast<int>(clickableObject->collectableObjects.size() + queue.size());

    if (roadBoarding()) {
        for (int k = 0; k != 3 - n && k < static_cast<int>(collect.size()); ++k) {
            CollectableObject* p = collect[static_cast<std::size_t>(k)];
            AddCollects(p);
            gm->RemoveCollectableFromTopField(p);
            p->gameObject().setActive(false);
        }
        CheckFinishAndLose(!collect.empty());
        return;
    }
    if (collect.empty()) {
        CheckFinishAndLose(false);
        return;
    }
    const int last = static_cast<int>(collect.size()) - 1;
    for (int k = 0; k <= last; ++k) {
        CollectableObject* p = collect[static_cast<std::size_t>(k)];
        if (n == 3 || !clickableObject || clickableObject->isFull) return;
        if (p->isMoving) {
            // Moving up its column: claimed, and fetched by this slot when the move ends.
            // One already claimed by a slot is not counted again.
            if (!p->goToField) {
                p->goToField = this;
                ++n;
            }
            if (k == last) q -= 1;
        } else {
            SetUpWalk(p, k);
            ++n;
        }
    }
}

void FieldScript::SetUpWalk(CollectableObject* p, int k) {
    queue.push(p);
    auto walk = std::make_shared<Walk>();
    walk->coll = p;
    const float index = static_cast<float>(k);
    const glm::vec3 from = p->transform().position();
    const glm::vec3 slotPosition = transform().position();
    const glm::vec3 target = slotPosition + glm::vec3(0.0f, 0.0f, 1.0f + 0.5f * index);
    walk->dist = glm::distance(from, target) / (2.0f + 0.1f * index);
    p->isMoving = true;
    walk->scaleDownTween = platform::tween::scaleTo(p->transform(), glm::vec3(0.0f), kShrinkTime)
                               .setEase(platform::Ease::InQuart)
                               .linkTo(lifetime())
                               .onComplete([this] { PlayPopup(); })
                               .pause();

    const float duration = SettingsScript::collectMoveSpeed > 0.0f
                               ? walk->dist / SettingsScript::collectMoveSpeed
                               : 0.0f;
    const float dist = walk->dist;
    platform::tween::movePath(p->transform(), {from, target}, duration,
                              platform::CurveType::CatmullRom)
        .setResolution(10)
        .setEase(platform::Ease::Linear)
        .setDelay(kWalkDelayStep * index)
        .linkTo(lifetime())
        .onUpdate([p, dist] { setSpeed(p, dist * SettingsScript::collectAnimationWalkSpeed); })
        .onStart([p, dist, slotPosition] {
            // Until now the passenger stood in its column as its front.
            if (GameManager::instance) GameManager::instance->RemoveCollectableFromTopField(p);
            setWalking(p, true);
            setSpeed(p, dist * SettingsScript::collectMoveSpeed);
            p->Rotate(true, slotPosition);
        })
        .onComplete([this, walk] { Arrive(walk); });
}

void FieldScript::Arrive(const std::shared_ptr<Walk>& walk) {
    CollectableObject* p = walk->coll;
    walk->scaleDownTween.play();
    if (queue.empty()) return;
    // The passenger set up earliest jumps first, whether or not it has arrived yet.
    CollectableObject* c = queue.front();
    queue.pop();
    // That passenger may still be waiting out its walk's delay in its column: it leaves
    // the column now, so it is never both aboard and waiting (its walk's own start then
    // finds it gone).
    if (GameManager::instance) GameManager::instance->RemoveCollectableFromTopField(c);

    glm::vec3* jumpPath = walk->jumpPath;
    jumpPath[0] = c->transform().position();
    jumpPath[2] = transform().position() + glm::vec3(0.0f, 0.25f, 0.3f);
    jumpPath[1] = (jumpPath[0] + jumpPath[2]) * 0.5f + glm::vec3(0.0f, 1.0f, 0.0f);
    setWalking(c, false);
    setSpeed(p, 0.0f);
    if (c->anim) c->anim->setTrigger("jump");
    c->Rotate(false, glm::vec3(0.0f));
    platform::tween::movePath(c->transform(), {jumpPath[0], jumpPath[1], jumpPath[2]}, kJumpTime,
                              platform::CurveType::CatmullRom)
        .setResolution(10)
        .linkTo(lifetime())
        .onComplete([this, c] { EndBoarding(c); });
    // Aboard from this moment: the count label shows it at once.
    AddCollects(c);
}

void FieldScript::EndBoarding(CollectableObject* c) {
    c->isMoving = false;
    if (GameManager* gm = GameManager::instance) {
        for (FieldScript* slot : gm->field_middle) {
            ClickableObject* car = slot ? slot->clickableObject : nullptr;
            if (!car) continue;
            std::erase(car->willCollect, c);
        }
    }
    c->gameObject().setActive(false);
    if (!queue.empty()) return;
    if (clickableObject) {
        for (const CollectableObject* aboard : clickableObject->collectableObjects) {
            if (aboard->isMoving) return;
        }
    }
    CheckFinishAndLose(true);
}

void FieldScript::CheckFinishAndLose(bool collected) {
    GameManager* gm = GameManager::instance;
    CheckFinish();
    if (gm) {
        if (collected)
            gm->CheckAllMiddleFieldsToCollect();
        else
            gm->CheckLose();
    }
    q -= 1;
    if (gm && !gm->IsMoving() && q == 0 && gm->checkQueue == 0) gm->CheckLose();
}

}  // namespace carpool
