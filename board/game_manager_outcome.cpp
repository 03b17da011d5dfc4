// How a level ends and what it pays: the win check (every car left full), the lose check
// (no free open slot and nothing moving that could change that), coins and their labels,
// the haptic pacing gate, and the publisher SDK's level notifications.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "board/game_manager.hpp"
#include "boarding/collectable_object.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "platform/core/engine.hpp"
#include "platform/device/common/device.hpp"
#include "platform/ui/ui_components.hpp"
#include "shell/kivo.hpp"

namespace carpool {

namespace {

constexpr float kHapticGap = 0.1f;
constexpr float kWinPanelDelay = 1.0f;
constexpr float kLosePanelDelay = 0.5f;

// The level number the player sees, in the SDK's width.
std::int64_t levelNumber() {
    return std::int64_t{Kivo::GetLevel()} + 1;
}

}  // namespace

void GameManager::CheckWin() {
    if (!Kivo::IsGame()) return;
    // Cars still hidden in tubes count: they were made as Color objects.
    for (const ClickableObject* car : clickables) {
        if (car && !car->IsDone() && car->mechanicType == MechanicType::Color) return;
    }
    // The raised level and the coins are written once, together: a process killed between
    // two writes would keep the level won with its coins unpaid.
    Kivo::SaveTogether together;
    Kivo::EndGame(true, kWinPanelDelay, false, true);
    Kivo::SetIsGame(false);
    UpdateWinPanelCoinText(coinEarnAmount);
    Earn(coinEarnAmount);
}

void GameManager::CheckLose() {
    if (!Kivo::IsGame()) return;
    // A free slot that is still locked does not help.
    if (GetEmptyMiddleField()) return;
    for (const auto& column : field_top) {
        for (const CollectableObject* p : column) {
            if (p->isMoving) return;
        }
    }
    for (const FieldScript* slot : field_middle) {
        if (slot->isMoving || !slot->queue.empty()) return;
        const ClickableObject* car = slot->clickableObject;
        if (car && !car->willCollect.empty()) return;
    }
    if (checkQueue != 0) return;
    for (const FieldScript* slot : field_middle) {
        const ClickableObject* car = slot->clickableObject;
        if (!car) continue;
        for (const CollectableObject* p : car->collectableObjects) {
            if (p->isMoving) return;
        }
    }
    if (txtLoseReason) txtLoseReason->text = LoseReason();
    Kivo::EndGame(false, kLosePanelDelay, false, true);
    Kivo::SetIsGame(false);
}

std::string GameManager::LoseReason() const {
    const std::int64_t levelNumber = std::int64_t{Kivo::GetLevel()} + 1;
    const bool anyOpen =
        std::any_of(field_middle.begin(), field_middle.end(),
                    [&](const FieldScript* s) { return s && s->needLevel <= levelNumber; });
    // Every open slot holds a car that nobody can board; or no slot opens before a later level.
    return anyOpen ? "No free parking space" : "No parking space opens before a later level";
}

void GameManager::Earn(int amount) {
    if (!Kivo::SaveData) Kivo::SaveData.emplace();
    // A record read from a file may hold any balance: stop at the limits, never wrap.
    const std::int64_t sum = std::int64_t{Kivo::SaveData->coins} + amount;
    Kivo::SaveData->coins = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    Kivo::Save();
    UpdateCoinText();
}

void GameManager::UpdateCoinText() {
    if (txtCoin) txtCoin->text = std::to_string(Kivo::SaveData ? Kivo::SaveData->coins : 0);
}

void GameManager::UpdateWinPanelCoinText(int amount) {
    if (txtWinPanelCoin) txtWinPanelCoin->text = std::to_string(amount);
}

void GameManager::CheckHaptic() {
    if (canPlayHaptic) return;
    hapticTime += engine().time().deltaTime;
    if (hapticTime >= kHapticGap) {
        canPlayHaptic = true;
        hapticTime = 0.0f;
    }
}

void GameManager::GameStart() {
    platform::device().publisherSdk().levelStarted(platform::SdkLevelType::Regular, levelNumber(),
                                                   nullptr, "");
}

void GameManager::GameEnd(bool win) {
    platform::PublisherSdk& sdk = platform::device().publisherSdk();
    if (win)
        sdk.levelCompleted(platform::SdkLevelType::Regular, levelNumber(), nullptr, "");
    else
        sdk.levelFailed(platform::SdkLevelType::Regular, levelNumber(), nullptr, "");
}

}  // namespace carpool
