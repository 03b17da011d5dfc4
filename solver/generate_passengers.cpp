#include "solver/generate_passengers.hpp"

#include <algorithm>

namespace carpool::solver {

namespace {

// The column of a group: the next in turn, or with chance `mix` any of the shortest ones
// (within two places of the shortest), so the columns stay about as tall as each other.
std::size_t pickColumn(const std::vector<std::vector<ColorType>>& out, std::size_t& turn,
                       double mix, SeededRandom& random) {
    const std::size_t next = turn++ % out.size();
    if (!random.chance(mix)) return next;
    std::size_t shortest = out[0].size();
    for (const auto& column : out) shortest = std::min(shortest, column.size());
    std::vector<std::size_t> low;
    for (std::size_t c = 0; c < out.size(); ++c)
        if (out[c].size() <= shortest + 2) low.push_back(c);
    return low[static_cast<std::size_t>(random.below(static_cast<int>(low.size())))];
}

// The columns of each colour: column j belongs to colour j mod K (K colours), or with more
// colours than columns colour c has column c mod C alone.
std::vector<std::vector<std::size_t>> homeColumns(std::span<const ColorType> colours,
                                                  std::size_t columns) {
    std::vector<std::vector<std::size_t>> homes(colours.size());
    for (std::size_t j = 0; j < std::max(columns, colours.size()); ++j)
        homes[j % colours.size()].push_back(j % columns);
    return homes;
}

}  // namespace

std::vector<std::vector<ColorType>> arrangePassengers(std::span<const ColorType> order, int columns,
                                                      double spread, SeededRandom& random) {
    std::vector<std::vector<ColorType>> out(static_cast<std::size_t>(std::max(columns, 1)));
    if (order.empty()) return out;
    std::vector<ColorType> colours;
    for (ColorType c : order)
        if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
    const std::vector<std::vector<std::size_t>> homes = homeColumns(colours, out.size());
    std::vector<std::size_t> homeTurn(colours.size(), 0);
    const double toOwn = std::max(0.0, 1.0 - spread);  // chance a three goes to its colour's column
    const double mix = std::clamp(spread - 1.0, 0.0, 1.0);
    std::size_t turn = 0;
    for (ColorType colour : order) {
        const auto c = static_cast<std::size_t>(std::find(colours.begin(), colours.end(), colour) -
                                                colours.begin());
        if (random.chance(toOwn)) {
            const std::vector<std::size_t>& own = homes[c];
            std::vector<ColorType>& column = out[own[homeTurn[c]++ % own.size()]];
            column.insert(column.end(), static_cast<std::size_t>(kPassengersPerCar), colour);
            continue;
        }
        // Split the three into one, two or three groups.
        int left = kPassengersPerCar;
        while (left > 0) {
            const int group = random.chance(mix) ? random.between(1, left) : left;
            std::vector<ColorType>& column = out[pickColumn(out, turn, mix, random)];
            column.insert(column.end(), static_cast<std::size_t>(group), colour);
            left -= group;
        }
    }
    // Shift passengers in their column by up to a few places each way.
    const double reach = mix * 2.0 * kPassengersPerCar;
    for (auto& column : out) {
        std::vector<std::pair<double, ColorType>> keyed;
        for (std::size_t k = 0; k < column.size(); ++k)
            keyed.emplace_back(static_cast<double>(k) + reach * (2.0 * random.unit() - 1.0),
                               column[k]);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t k = 0; k < column.size(); ++k) column[k] = keyed[k].second;
    }
    // A column left empty takes the last passenger of the tallest one.
    for (auto& column : out) {
        if (!column.empty()) continue;
        auto tallest = std::max_element(out.begin(), out.end(), [](const auto& a, const auto& b) {
            return a.size() < b.size();
        });
        if (tallest->size() < 2) break;
        column.push_back(tallest->back());
        tallest->pop_back();
    }
    return out;
}

}  // namespace carpool::solver
