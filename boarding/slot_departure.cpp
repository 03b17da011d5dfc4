// The departure of a full car from its slot: it is done (the win check runs), the slot is
// free at once, and the car drives one unit back, turns and drives ten units to the right
// at 10 units per second before it is hidden. Also the pop of the car each time a
// passenger has shrunk into it.

#include <vector>

#include <glm/glm.hpp>

#include "board/game_manager.hpp"
#include "board/settings_script.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "platform/core/game_object.hpp"
#include "platform/tween/tween.hpp"
#include "shell/game_sounds.hpp"
#include "shell/kivo.hpp"

namespace carpool {

namespace {
constexpr float kDepartureSpeed = 10.0f;
constexpr float kDepartureLookAhead = 0.01f;
}  // namespace

void FieldScript::CheckFinish() {
    ClickableObject* car = clickableObject;
    if (!car || car->collectableObjects.size() != 3) return;
    car->Done();
    // The count label is left as it is: it keeps showing 3 while the car drives off.
    car->collectableObjects.clear();
    car->isFull = true;
    // A leaving car is not offered to the player any more.
    car->SetClickable(false);
    if (GameManager::instance)
        GameManager::instance->MoveCar(true, [this] { EndAnimation(clickableObject); });
    car->myParkField = nullptr;
    SetObject(nullptr);
}

void FieldScript::EndAnimation(ClickableObject* o) {
    if (!o) return;
    // In road-boarding mode too: its slot is free at once, so a car left there would
    // stand under the next car that parks.
    Kivo::PlayHaptic(Kivo::HapticTypes::Success);
    GameSounds::Play(GameSound::Depart);

    const glm::vec3 p = o->transform().position();
    std::vector<glm::vec3> path{p, p + glm::vec3(0.0f, 0.0f, -1.0f),
                                p + glm::vec3(1.0f, 0.0f, -1.0f)};
    const float d = GameManager::CalculateTotalDistance(path);
    const glm::vec3 q = p + glm::vec3(1.0f, 0.0f, -1.0f);
    std::vector<glm::vec3> points{q, q + glm::vec3(10.0f, 0.0f, 0.0f)};
    const float d2 = GameManager::CalculateTotalDistance(points);

    platform::GameObject* car = &o->gameObject();
    platform::TweenHandle moveLeftTween =
        platform::tween::movePath(o->transform(), std::move(points), d2 / kDepartureSpeed,
                                  platform::CurveType::CatmullRom)
            .setResolution(10)
            .setEase(platform::Ease::Linear)
            .onComplete([car] { car->setActive(false); })
            .pause();
    platform::tween::movePath(o->transform(), std::move(path), d / kDepartureSpeed,
                              platform::CurveType::CatmullRom)
        .setResolution(10)
        .setEase(platform::Ease::Linear)
        .setLookAhead(kDepartureLookAhead, {0.0f, 0.0f, 1.0f})
        .onComplete([moveLeftTween]() mutable { moveLeftTween.play(); });
}

void FieldScript::PlayPopup() {
    ClickableObject* car = clickableObject;
    if (!car) return;
    // An earlier pop still running ends at its final scale.
    platform::tween::completeAll(car->transform(), false);
    const platform::FloatCurve curve =
        SettingsScript::instance ? SettingsScript::instance->popupCurve : platform::FloatCurve{};
    platform::tween::scaleTo(car->transform(), glm::vec3(1.2f), SettingsScript::popupTime)
        .setEase(curve);
    Kivo::PlayHaptic(Kivo::HapticTypes::MediumImpact);
}

}  // namespace carpool
