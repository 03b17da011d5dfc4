// The cars' part of the board report that the tool's inspect command prints.

#include <gtest/gtest.h>

#include "cars/car_report.hpp"
#include "support/board_part.hpp"

namespace carpool::testing {
namespace {

TEST(CarReport, GridCarsInSpawnOrderWithTheirStartingPathsAndNoTubeCars) {
    BoardLayout layout;
    layout.rows = {"R.#", "BT."};
    layout.tubes = {{1, 0, 2, 0, {ColorType::Pink}}};
    BoardPart board;
    board.build(layout);
    const nlohmann::json cars = describeCars(*board.gm);
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"x": 0, "y": 0, "colorType": 8, "mechanicType": 2, "clickable": false, "path": []},
        {"x": 0, "y": 1, "colorType": 4, "mechanicType": 2, "clickable": true, "path": [[0, 1]]}
    ])");
    EXPECT_EQ(cars, expected) << cars.dump();
}

}  // namespace
}  // namespace carpool::testing
