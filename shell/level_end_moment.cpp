/*
 * Plays the end of a level: a sound when it is lost, and when it is won a sound, a burst of
 * confetti and coins that fly to the balance counter. The level-end event only records the balance
 * and the start time. The first update after it works out where the flight starts and ends and how
 * many coins take part, once the payment can be seen in the balance. From then on each update
 * computes positions and scales from the seconds since the win, so a slow frame skips ahead
 * without changing the paths. Coins that have landed drive the counter's number, and the updates
 * go idle when both coins and confetti are done.
 */
#include "shell/level_end_moment.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "board/game_manager.hpp"
#include "boarding/field_script.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/data/camera.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"
#include "shell/game_sounds.hpp"
#include "shell/kivo.hpp"

namespace carpool {

namespace {

constexpr float kPunch = 0.25f;          // the counter's coin swells by this share ...
constexpr float kPunchSeconds = 0.15f;   // ... and settles back over this time
constexpr float kLandedScale = 0.65f;    // a flying coin shrinks to the counter's size
constexpr float kCoinPitchStep = 0.03f;  // each ring a little higher than the last

int balance() {
    return Kivo::SaveData ? Kivo::SaveData->coins : 0;
}

// Where the level ended: the middle of the slot row, else the controller's place.
glm::vec3 slotRowCentre(const GameManager& gm) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (const FieldScript* slot : gm.field_middle) {
        if (!slot) continue;
        sum += slot->transform().position();
        ++n;
    }
    return n > 0 ? sum / static_cast<float>(n) : gm.transform().position();
}

// A fixed scatter: piece k's share in 0..1 for one of its properties.
float scatterOf(std::size_t k, unsigned salt) {
    // The same piece and salt give the same value every frame, which keeps a piece on its path
    // without storing anything for it. The arithmetic is unsigned, so it wraps by definition, and
    // h % 1000 over 999 includes both 0 and 1.
    unsigned h = static_cast<unsigned>(k) * 2654435761u ^ salt * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h % 1000u) / 999.0f;
}

glm::vec2 bezier(glm::vec2 a, glm::vec2 b, glm::vec2 c, float u) {
    const float v = 1.0f - u;
    // The curve starts at a and ends at c; b only pulls it sideways and is not reached.
    return v * v * a + 2.0f * v * u * b + u * u * c;
}

}  // namespace

void LevelEndMoment::onStart() {
    for (platform::GameObject* coin : flyingCoins)
        if (coin) coin->setActive(false);
    for (platform::GameObject* piece : confetti)
        if (piece) piece->setActive(false);
    // The subscription is bound to lifetime() because the handler captures this.
    Kivo::onEnd.add(
        [this](bool win) {
            if (win)
                Win();
            else
                GameSounds::Play(GameSound::Lose);
        },
        lifetime());
}

void LevelEndMoment::Win() {
    GameSounds::Play(GameSound::Win);
    // The coins are paid after the level's end is announced: counted from here.
    balanceBefore_ = balance();
    // Unscaled time keeps the celebration at its own pace when game time is slowed or stopped.
    startedAt_ = engine().time().unscaledTime;
    landed_ = 0;
    // Leaves the placing to the next update, since the amount paid is not known yet.
    placed_ = false;
    flying_ = true;
}

void LevelEndMoment::PlaceFlight() {
    placed_ = true;
    const platform::Screen& screen = engine().screen();
    const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    // One coin for each unit gained, up to the number of coin objects: with 10 objects, a gain of
    // 3 flies 3 and a gain of 50 flies 10. A balance that fell flies none.
    coinsToFly_ = std::clamp(balance() - balanceBefore_, 0, static_cast<int>(flyingCoins.size()));
    platform::Camera* camera = platform::Camera::main(engine());
    const std::optional<platform::ScreenRect> target =
        counterIcon ? platform::screenRectOf(*counterIcon, size) : std::nullopt;
    // Without the board's place on screen the burst starts from the screen's middle.
    from_ = 0.5f * size;
    if (GameManager::instance && camera) {
        const glm::vec3 at =
            camera->worldToScreenPoint(slotRowCentre(*GameManager::instance), screen);
        // The camera's y and the y used for placing run in opposite directions: on a screen 1920
        // high, 500 becomes 1420.
        from_ = {at.x, size.y - at.y};
    }
    // With no counter to fly to, the confetti still plays and the counter text, if there is one,
    // shows the new balance at once.
    if (!target) coinsToFly_ = 0;
    if (coinsToFly_ == 0) return;
    to_ = target->center();
}

void LevelEndMoment::onUpdate() {
    if (!flying_) return;
    if (!placed_) PlaceFlight();
    Fly(engine().time().unscaledTime - startedAt_);
}

void LevelEndMoment::Scatter(double seconds) {
    const platform::Screen& screen = engine().screen();
    const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    const float t = static_cast<float>(seconds);
    const bool over = t >= kConfettiSeconds;
    // The pieces share a parent: its rectangle is worked out once a frame, not per piece.
    const platform::GameObject* frameParent = nullptr;
    std::optional<platform::PlacingFrame> frame;
    for (std::size_t k = 0; k < confetti.size(); ++k) {
        platform::GameObject* piece = confetti[k];
        if (!piece) continue;
        piece->setActive(!over);
        if (over) continue;
        // Computed again only when the parent differs from that of the piece before, so pieces of
        // one parent should stay next to each other in the list.
        if (!frameParent || piece->parent() != frameParent) {
            frameParent = piece->parent();
            frame = platform::placingFrameOf(*piece, size);
        }
        // Upwards in a fan of 120 degrees, at up to a screen height a second.
        const float angle = glm::radians(30.0f + 120.0f * scatterOf(k, 1));
        const float speed = size.y * (0.55f + 0.45f * scatterOf(k, 2));
        // At full speed straight up, a piece peaks after 1 / 1.5 = 0.67 s, a third of the screen
        // height above its start.
        const float gravity = 1.5f * size.y;
        const glm::vec2 p = from_ + speed * t * glm::vec2(std::cos(angle), std::sin(angle)) +
                            glm::vec2(0.0f, -0.5f * gravity * t * t);
        if (frame) platform::placeAtScreenPoint(*piece, *frame, p);
        // Paper turning over: its width swings; it shrinks away at the end.
        const float turn = std::abs(std::cos(9.0f * t + 6.28f * scatterOf(k, 3)));
        // Stays at 1 until the last quarter of a second, then falls evenly to 0.
        const float fade = std::min(1.0f, 4.0f * (kConfettiSeconds - t));
        piece->transform.setLocalScale(glm::vec3(fade * (0.25f + 0.75f * turn), fade, 1.0f));
    }
}

void LevelEndMoment::Fly(double seconds) {
    Scatter(seconds);
    const platform::Screen& screen = engine().screen();
    const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    const auto count = static_cast<std::size_t>(coinsToFly_);
    // The coins set off side by side and arc over to the counter.
    const glm::vec2 way = to_ - from_;
    // A sideways offset at right angles to the way, 0.3 of its length. The control point has half
    // the weight at mid-curve, so the arc bulges by 0.15 of the distance.
    const glm::vec2 side = glm::length(way) > 0.0f ? glm::vec2(-way.y, way.x) * 0.3f : way;
    const float spread = 0.03f * size.x;
    for (std::size_t k = 0; k < count; ++k) {
        platform::GameObject* coin = flyingCoins[k];
        if (!coin) continue;
        const double launch = kFirstCoin + kCoinGap * static_cast<double>(k);
        // Progress of this coin: below 0 it has not set off, from 1 on it has landed.
        const float u = static_cast<float>((seconds - launch) / kFlight);
        if (u >= 1.0f) {
            // Land(k) sets landed_ to k + 1, so each coin rings once, even when a long frame
            // brings several in together.
            if (k >= landed_) Land(k);
            coin->setActive(false);
            continue;
        }
        coin->setActive(u >= 0.0f);
        if (u < 0.0f) continue;
        // Smooth start and stop: a quarter of the time covers about 0.16 of the way, half the time
        // covers half.
        const float eased = u * u * (3.0f - 2.0f * u);
        const glm::vec2 start =
            from_ + glm::vec2(spread * static_cast<float>(int(k % 3) - 1), 0.0f);
        platform::placeAtScreenPoint(*coin, bezier(start, (start + to_) * 0.5f + side, to_, eased),
                                     size);
        // Pops up from 0.4 to full size in the first tenth of the flight, while the second factor
        // shrinks the coin towards kLandedScale.
        const float grow = std::min(1.0f, 0.4f + 6.0f * u);
        coin->transform.setLocalScale(glm::vec3(grow * (1.0f - (1.0f - kLandedScale) * eased)));
    }
    if (counterIcon) {
        const double sinceLanding = seconds - lastLanding_;
        // The landed_ check matters because lastLanding_ may still hold a time from an earlier
        // win. Halfway through the punch the scale is 1.125.
        const float swell = landed_ > 0 && sinceLanding < kPunchSeconds
                                ? kPunch * (1.0f - static_cast<float>(sinceLanding / kPunchSeconds))
                                : 0.0f;
        counterIcon->transform.setLocalScale(glm::vec3(1.0f + swell));
    }
    const int after = balance();
    if (counter) {
        // The gain is shown in proportion to the coins landed: from 100 to 150 with 10 coins, 3
        // landed show 115. Multiplying before dividing makes the last coin give the exact balance,
        // and long long keeps the product from overflowing.
        const int shown =
            count == 0
                ? after
                : balanceBefore_ + static_cast<int>(static_cast<long long>(after - balanceBefore_) *
                                                    static_cast<long long>(landed_) /
                                                    static_cast<long long>(count));
        counter->text = std::to_string(shown);
    }
    // Both conditions are needed, as either the coins or the confetti may finish last. With no
    // coins the first holds at once.
    if (landed_ >= count && seconds >= kConfettiSeconds) flying_ = false;
}

// Stores the landing on the same clock as the seconds passed to Fly, which times the counter's
// swell from it. The fifth coin rings at pitch 1.12.
void LevelEndMoment::Land(std::size_t coin) {
    landed_ = coin + 1;
    lastLanding_ = engine().time().unscaledTime - startedAt_;
    GameSounds::Play(GameSound::Coin, 1.0f + kCoinPitchStep * static_cast<float>(coin));
}

}  // namespace carpool
