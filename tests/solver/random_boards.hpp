#pragma once
// Small random boards in the tests' notation, from a seed: cars of a few colours, blocks,
// tubes with their mouths, holes, empty cells, passengers mostly three per car shared out
// over a few columns, slots of which some open only at a later level.

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/board_layout.hpp"

namespace carpool::testing {

// How large the boards get: the largest side, colours, columns and slots.
struct BoardSize {
    int width = 5;
    int height = 4;
    int colours = 3;
    int columns = 4;
    int slots = 5;
};
// Many cars of many colours over many columns: slots of one colour compete, fronts are
// claimed while they move up and walks end out of order.
inline constexpr BoardSize kCrowdedBoards{7, 6, 5, 6, 7};

inline BoardLayout randomBoard(std::mt19937& rng, const BoardSize& size = {}) {
    const auto pick = [&rng](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    const std::string palette = "RBYLP";
    const int colours = pick(1, size.colours);
    const int width = pick(2, size.width);
    const int height = pick(2, size.height);
    BoardLayout layout;
    layout.rows.assign(static_cast<std::size_t>(height),
                       std::string(static_cast<std::size_t>(width), '.'));
    std::vector<int> cars(palette.size(), 0);
    const auto colour = [&] { return palette[static_cast<std::size_t>(pick(0, colours - 1))]; };
    int tubes = 0;
    for (int r = 0; r < height; ++r) {
        for (int x = 0; x < width; ++x) {
            const int roll = pick(0, 99);
            char& c = layout.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)];
            if (roll < 45) {
                c = colour();
            } else if (roll < 57) {
                c = '#';
            } else if (roll < 65 && r != 0) {
                c = ' ';  // the exit row (row 0 of the text) has no holes
            } else if (roll < 75 && tubes < 2) {
                c = 'T';
                ++tubes;
            }
        }
    }
    for (int r = 0; r < height; ++r) {
        for (int x = 0; x < width; ++x) {
            const char c = layout.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)];
            const std::size_t at = palette.find(c);
            if (at != std::string::npos) ++cars[at];
            if (c != 'T') continue;
            // The mouth: a neighbour inside the grid (any kind: a blocked one never opens).
            std::vector<std::pair<int, int>> around;
            for (auto [dx, dr] : {std::pair{0, -1}, {1, 0}, {0, 1}, {-1, 0}}) {
                if (x + dx >= 0 && x + dx < width && r + dr >= 0 && r + dr < height)
                    around.emplace_back(x + dx, r + dr);
            }
            const auto [mx, mr] =
                around[static_cast<std::size_t>(pick(0, static_cast<int>(around.size()) - 1))];
            std::string inside;
            for (int k = pick(1, 3); k > 0; --k) inside += colour();
            for (char car : inside) ++cars[palette.find(car)];
            layout.tubes.push_back(tubeOf(x, height - 1 - r, mx, height - 1 - mr, inside));
        }
    }

    // Three passengers per car, now and then one more or one less.
    std::string passengers;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        int n = 3 * cars[i];
        if (n > 0 && pick(0, 9) == 0) n += pick(0, 1) ? 1 : -1;
        passengers += std::string(static_cast<std::size_t>(n), palette[i]);
    }
    if (passengers.empty()) passengers = "R";
    std::shuffle(passengers.begin(), passengers.end(), rng);
    const int columns = std::min(pick(1, size.columns), static_cast<int>(passengers.size()));
    layout.columns.assign(static_cast<std::size_t>(columns), "");
    for (int c = 0; c < columns; ++c)
        layout.columns[static_cast<std::size_t>(c)] += passengers[static_cast<std::size_t>(c)];
    for (std::size_t i = static_cast<std::size_t>(columns); i < passengers.size(); ++i)
        layout.columns[static_cast<std::size_t>(pick(0, columns - 1))] += passengers[i];

    layout.needLevels.clear();
    for (int s = pick(2, size.slots); s > 0; --s)
        layout.needLevels.push_back(pick(0, 3) == 0 ? pick(2, 4) : 1);
    layout.level = pick(1, 3);
    return layout;
}

}  // namespace carpool::testing
