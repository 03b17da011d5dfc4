// The game camera frames the whole board in the real game scene: the corner cells and
// frames, the outer passenger columns and the slots are on the screen, below the level
// label and above the menu's PLAY and the game's HINT button, on phones of 9:16 and 9:19.5
// and on a landscape window, for a small board, the largest shipped one and the largest the
// level limits accept; the board fills the screen's width or its height; on a tall phone
// the grid's rows stand further apart and the camera looks down more steeply so a dense
// board grows into the height; and cars tapped where they show set off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board/border_script.hpp"
#include "board/settings_script.hpp"
#include "boarding/collectable_object.hpp"
#include "boarding/field_script.hpp"
#include "content/board_camera.hpp"
#include "content/game_scene_board.hpp"
#include "platform/files/data_limits.hpp"
#include "platform/spline/spline_road.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/ui/ui_raycast.hpp"
#include "support/game_scene_run.hpp"

namespace carpool::testing {
namespace {

namespace limits = platform::limits;

std::shared_ptr<LevelScriptable> smallBoard() {
    return levelFromLayout(layoutOf({"RB"}, {"RRR", "BBB"}));
}

// Every cell a car, every column as wide as the limits allow.
std::shared_ptr<LevelScriptable> largestAccepted() {
    const std::string colours = "ROYLBPKGN";
    BoardLayout layout;
    for (int y = 0; y < limits::kMaxGridSide; ++y) {
        std::string row;
        for (int x = 0; x < limits::kMaxGridSide; ++x) row += colours[(x + y) % colours.size()];
        layout.rows.push_back(row);
    }
    for (int x = 0; x < limits::kMaxTopColumns; ++x) {
        layout.columns.push_back(std::string(5, colours[x % colours.size()]));
    }
    return levelFromLayout(layout);
}

// Ten cars across and ten deep under six columns: a board the screen's width holds on a
// tall phone, whatever the shipped pack holds.
std::shared_ptr<LevelScriptable> wideBoard() {
    const std::string colours = "ROYLBP";
    BoardLayout layout;
    for (int y = 0; y < 10; ++y) {
        std::string row;
        for (int x = 0; x < 10; ++x) row += colours[(x + y) % colours.size()];
        layout.rows.push_back(row);
    }
    for (int x = 0; x < 6; ++x) layout.columns.push_back(std::string(5, colours[x]));
    return levelFromLayout(layout);
}

// Seven cars across and eight deep under six columns, as dense as the pack's boards.
std::shared_ptr<LevelScriptable> packBoard() {
    const std::string colours = "ROYLBP";
    BoardLayout layout;
    for (int y = 0; y < 8; ++y) {
        std::string row;
        for (int x = 0; x < 7; ++x) row += colours[(x + 2 * y) % colours.size()];
        layout.rows.push_back(row);
    }
    for (int x = 0; x < 6; ++x) layout.columns.push_back(std::string(5, colours[x]));
    return levelFromLayout(layout);
}

std::shared_ptr<LevelScriptable> largestShipped() {
    const BoardSceneSetup setup = loadBoardSceneSetup();
    auto size = [](const LevelScriptable& l) { return l.field_bottom.size() + l.field_top.size(); };
    std::shared_ptr<LevelScriptable> largest;
    for (const auto& level : setup.levels) {
        if (!largest || size(*level) > size(*largest)) largest = level;
    }
    return largest;
}

struct Board {
    std::string name;
    std::shared_ptr<LevelScriptable> (*make)();
};
void PrintTo(const Board& board, std::ostream* out) {
    *out << board.name;
}

struct Aspect {
    const char* name;
    int width, height;
};
constexpr Aspect kAspects[] = {{"9:16", 720, 1280}, {"9:19.5", 720, 1560}, {"16:9", 1280, 720}};

// The world points that must be seen: the bottom grid's corner cells and its frame's
// corners and ends, the first and last slot and the road's corners, and the outer
// columns' front and back places with their frame's far corners.
std::vector<glm::vec3> boardPoints(const GameManager& gm) {
    std::vector<glm::vec3> points;
    const int w = gm.field_bottom.width(), h = gm.field_bottom.height();
    // A board shaped like a picture may have holes at its corners: the frame bounds it there.
    for (glm::ivec2 cell : {glm::ivec2(0, 0), {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
        const auto* corner = gm.field_bottom(cell.x, cell.y);
        if (corner != nullptr && corner->waypoint != nullptr)
            points.push_back(corner->waypoint->transform().position());
    }
    for (const BorderScript* frame : {gm.borderBot, gm.borderTop}) {
        for (const platform::GameObject* piece :
             {frame->cornerBotLeft, frame->cornerBotRight, frame->cornerLeft, frame->cornerRight,
              frame->left, frame->right}) {
            points.push_back(piece->transform.position());
        }
    }
    points.push_back(gm.field_middle.front()->transform().position());
    points.push_back(gm.field_middle.back()->transform().position());
    const glm::mat4 road = gm.spline->transform().localToWorld();
    for (const glm::vec3& corner : gm.spline->points()) {
        points.emplace_back(road * glm::vec4(corner, 1.0f));
    }
    const float placeGap = SettingsScript::instance->fieldTopYDistance;
    for (const auto* column : {&gm.field_top.front(), &gm.field_top.back()}) {
        const glm::vec3 front = column->front()->transform().position();
        points.push_back(front);
        points.push_back(front + glm::vec3(0.0f, 0.0f, 4.0f * placeGap));
    }
    return points;
}

// The real game on the board on a screen of this shape, its menu shown (with the scene's
// values changed, when given).
void startOn(GameSceneRun& run, const std::shared_ptr<LevelScriptable>& level, const Aspect& aspect,
             std::optional<SceneData> data = std::nullopt) {
    run.engine->screen().resize(aspect.width, aspect.height);
    run.game.setLevel(level, std::move(data));
    ASSERT_EQ(run.game.startUp(), "");
}

class BoardCameraTest : public ::testing::TestWithParam<Board> {};

TEST_P(BoardCameraTest, TheWholeBoardIsOnTheScreenBetweenTheBarsAndFillsIt) {
    const Board& board = GetParam();
    const std::shared_ptr<LevelScriptable> level = board.make();
    ASSERT_TRUE(level);
    for (const Aspect& aspect : kAspects) {
        SCOPED_TRACE(board.name + " at " + aspect.name);
        GameSceneRun run;
        ASSERT_NO_FATAL_FAILURE(startOn(run, level, aspect));
        const glm::vec2 screen = run.screenSize();
        auto rectOf = [&](const std::string& path) {
            const platform::GameObject* object = run.canvasObject(path);
            return platform::screenRectOf(*object, screen).value();
        };
        // Pointer coordinates count from the top.
        const float underLabel = screen.y - rectOf("LevelPanel/pan_safeArea/LevelLabel").min.y;
        // The bar under the board holds PLAY in the menu and HINT in the game.
        const float abovePlay =
            screen.y - std::max(rectOf("MenuPanel/pan_safeArea/PlayButton").max.y,
                                rectOf("GamePanel/pan_safeArea/HintButton").max.y);

        glm::vec2 low(screen), high(0.0f);
        for (const glm::vec3& world : boardPoints(run.gm())) {
            const glm::vec2 p = run.screenOf(world);
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        EXPECT_GT(low.x, 0.02f * screen.x);
        EXPECT_LT(high.x, 0.98f * screen.x);
        EXPECT_GT(low.y, underLabel);
        EXPECT_LT(high.y, abovePlay);
        // Fitted: the board reaches across the screen or from bar to bar (these points lie a
        // little inside its edges).
        const float across = (high.x - low.x) / screen.x;
        const float down = (high.y - low.y) / (abovePlay - underLabel);
        EXPECT_GT(std::max(across, down), 0.75f) << across << " across, " << down << " down";
    }
}

TEST_P(BoardCameraTest, CarsTappedWhereTheyShowSetOff) {
    const Board& board = GetParam();
    const std::shared_ptr<LevelScriptable> level = board.make();
    for (const Aspect& aspect : kAspects) {
        SCOPED_TRACE(board.name + " at " + aspect.name);
        GameSceneRun run;
        ASSERT_NO_FATAL_FAILURE(startOn(run, level, aspect));
        ASSERT_NO_FATAL_FAILURE(run.pressPlay());
        // The two cars that can leave furthest apart on the grid.
        std::vector<ClickableObject*> movable;
        for (ClickableObject* car : run.gm().clickables) {
            if (car->gameObject().activeInHierarchy() && car->IsClickable()) movable.push_back(car);
        }
        ASSERT_FALSE(movable.empty());
        const auto [left, right] =
            std::minmax_element(movable.begin(), movable.end(),
                                [](auto* a, auto* b) { return a->field->x < b->field->x; });
        for (ClickableObject* car : {*left, *right}) {
            const int x = car->field->x, y = car->field->y;
            const glm::vec2 point = run.screenOfCell(x, y);
            ASSERT_TRUE(
                run.runUntil([&] { return !platform::raycastUi(*run.engine, point); }, 300));
            const auto tap = run.game.tapCell(x, y);
            ASSERT_TRUE(tap);
            EXPECT_EQ(tap->result, play::TapResult::Departed) << "cell " << x << ", " << y;
        }
    }
}

TEST(BoardCameraTilt, OnATallPhoneTheBoardLooksDownMoreSteeplyIntoTheHeight) {
    // A wide board, held by the screen's width on a tall phone: the camera turns down so
    // the board reaches further towards the bars and its rows stand further apart than at
    // the slant as built. No turn where the board fills the height already.
    struct Case {
        Aspect aspect;
        bool turns;
    };
    const Case cases[] = {{{"9:19.5", 720, 1560}, true},
                          {{"20:9", 720, 1600}, true},
                          {{"9:16", 720, 1280}, false},
                          {{"16:9", 1280, 720}, false}};
    const std::shared_ptr<LevelScriptable> level = wideBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect.name);
        GameSceneRun run;
        ASSERT_NO_FATAL_FAILURE(startOn(run, level, c.aspect));
        const GameManager& gm = run.gm();
        auto measure = [&] {
            float low = 1e9f, high = -1e9f;
            for (const glm::vec3& world : boardPoints(gm)) {
                low = std::min(low, run.screenOf(world).y);
                high = std::max(high, run.screenOf(world).y);
            }
            const int x = gm.field_bottom.width() / 2;
            const float rows = std::abs(run.screenOfCell(x, 0).y -
                                        run.screenOfCell(x, gm.field_bottom.height() - 1).y);
            return glm::vec2(high - low, rows);
        };
        const glm::vec2 turned = measure();
        auto* fitting =
            platform::Camera::main(*run.engine)->gameObject().getComponent<BoardCamera>();
        ASSERT_NE(fitting, nullptr);
        fitting->steepestTilt = 0.0f;
        ASSERT_TRUE(fitting->fit());
        const glm::vec2 slanted = measure();
        if (c.turns) {
            EXPECT_GT(turned.x, slanted.x * 1.06f) << turned.x << " against " << slanted.x;
            EXPECT_GT(turned.y, slanted.y * 1.015f) << turned.y << " against " << slanted.y;
        } else {
            EXPECT_NEAR(turned.x, slanted.x, 0.5f);
            EXPECT_NEAR(turned.y, slanted.y, 0.5f);
        }
    }
}

TEST(BoardRows, WithHeightToSpareRowsStandFurtherApartAndColumnsKeepTheirSize) {
    // Against the same board on the same screen with its rows kept at the columns'
    // distance: where that board leaves height free between the bars, the rows stand
    // further apart (never more than the bound in the world) and the board fills more of
    // the height (most of it unless the bound holds it), while the columns keep their
    // size on the screen (the nearest row as wide; the far rows, seen from further off,
    // a little narrower); elsewhere nothing moves.
    struct Case {
        Board board;
        Aspect aspect;
        bool stretches;
    };
    const Board pack{"pack", packBoard}, wide{"wide", wideBoard};
    constexpr Aspect kPhone{"390x844", 390, 844}, kAndroid{"360x800", 360, 800},
        kOld{"9:16", 720, 1280}, kTablet{"768x1024", 768, 1024}, kWindow{"1280x720", 1280, 720};
    const Case cases[] = {
        {pack, kPhone, true},   {pack, kAndroid, true}, {pack, kOld, false},
        {pack, kTablet, false}, {pack, kWindow, false}, {wide, kPhone, true},
        {wide, kAndroid, true}, {wide, kOld, true},     {wide, kTablet, false},
        {wide, kWindow, false},
    };
    const SceneData shipped = loadBoardSceneSetup().data;
    ASSERT_GT(shipped.settings.fieldBotYStretch, 1.0f);
    SceneData kept = shipped;
    kept.settings.fieldBotYStretch = 1.0f;
    const float columnDistance = shipped.settings.fieldBotXDistance;
    const float most = columnDistance * shipped.settings.fieldBotYStretch;
    // One game at a time: the scene's objects are the process's own.
    struct Seen {
        float rowDistance = 0.0f;
        // On the screen: neighbouring columns' centres in the exit row (the furthest from
        // the camera) and in the last row (the nearest), neighbouring rows' at the exit.
        float farColumns = 0.0f, nearColumns = 0.0f, rows = 0.0f;
        float down = 0.0f;  // the share of the height between the bars
    };
    auto see = [](const std::shared_ptr<LevelScriptable>& level, const Aspect& aspect,
                  const SceneData& data) {
        Seen seen;
        GameSceneRun run;
        startOn(run, level, aspect, data);
        if (::testing::Test::HasFatalFailure()) return seen;
        const int w = run.gm().field_bottom.width(), h = run.gm().field_bottom.height();
        auto apart = [&](glm::ivec2 a, glm::ivec2 b) {
            return glm::distance(run.screenOfCell(a.x, a.y), run.screenOfCell(b.x, b.y));
        };
        seen.farColumns = apart({w / 2, h - 1}, {w / 2 - 1, h - 1});
        seen.nearColumns = apart({w / 2, 0}, {w / 2 - 1, 0});
        seen.rows = apart({w / 2, h - 1}, {w / 2, h - 2});
        seen.rowDistance = SettingsScript::instance->fieldBotYDistance;
        const glm::vec2 screen = run.screenSize();
        float low = screen.y, high = 0.0f;
        for (const glm::vec3& world : boardPoints(run.gm())) {
            low = std::min(low, run.screenOf(world).y);
            high = std::max(high, run.screenOf(world).y);
        }
        const auto* top = run.canvasObject("LevelPanel/pan_safeArea/LevelLabel");
        const auto* bottom = run.canvasObject("GamePanel/pan_safeArea/HintButton");
        const float from = screen.y - platform::screenRectOf(*top, screen)->min.y;
        const float to = screen.y - platform::screenRectOf(*bottom, screen)->max.y;
        seen.down = (high - low) / (to - from);
        return seen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board.name + " at " + c.aspect.name);
        const std::shared_ptr<LevelScriptable> level = c.board.make();
        const Seen even = see(level, c.aspect, kept);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const Seen stretched = see(level, c.aspect, shipped);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_FLOAT_EQ(even.rowDistance, columnDistance);
        if (!c.stretches) {
            EXPECT_FLOAT_EQ(stretched.rowDistance, columnDistance);
            EXPECT_NEAR(stretched.farColumns, even.farColumns, 0.01f);
            EXPECT_NEAR(stretched.nearColumns, even.nearColumns, 0.01f);
            EXPECT_NEAR(stretched.rows, even.rows, 0.01f);
            continue;
        }
        EXPECT_GT(stretched.rowDistance, columnDistance * 1.1f);
        EXPECT_LE(stretched.rowDistance, most * 1.0001f);
        EXPECT_GT(stretched.rows, even.rows * 1.08f) << stretched.rows << " against " << even.rows;
        EXPECT_GE(stretched.nearColumns, even.nearColumns * 0.99f)
            << stretched.nearColumns << " against " << even.nearColumns;
        EXPECT_GE(stretched.farColumns, even.farColumns * 0.95f)
            << stretched.farColumns << " against " << even.farColumns;
        EXPECT_GT(stretched.down, even.down);
        if (stretched.rowDistance < most * 0.999f) {
            EXPECT_GT(stretched.down, 0.88f) << "of the height between the bars";
        }
    }
}

TEST(BoardRows, TheRowsKeepTheirPlaceThroughATurnAndBack) {
    // Chosen once for the level: a turn to landscape refits the view round the same board,
    // and the turn back shows every cell where it was.
    const std::shared_ptr<LevelScriptable> level = packBoard();
    GameSceneRun run;
    ASSERT_NO_FATAL_FAILURE(startOn(run, level, {"390x844", 390, 844}));
    const float rowDistance = SettingsScript::instance->fieldBotYDistance;
    const int w = run.gm().field_bottom.width(), h = run.gm().field_bottom.height();
    std::vector<glm::vec2> before;
    for (int y = 0; y < h; ++y) before.push_back(run.screenOfCell(w - 1, y));
    for (glm::ivec2 size : {glm::ivec2(844, 390), glm::ivec2(390, 844)}) {
        run.engine->screen().resize(size.x, size.y);
        run.runFrames(2);
        EXPECT_FLOAT_EQ(SettingsScript::instance->fieldBotYDistance, rowDistance);
        for (int y = 0; y < h; ++y) {
            const glm::vec2 p = run.screenOfCell(w - 1, y);
            EXPECT_TRUE(p.x > 0.0f && p.x < float(size.x) && p.y > 0.0f && p.y < float(size.y))
                << "row " << y << " at " << size.x << "x" << size.y;
        }
    }
    for (int y = 0; y < h; ++y) {
        EXPECT_NEAR(run.screenOfCell(w - 1, y).x, before[static_cast<std::size_t>(y)].x, 0.5f);
        EXPECT_NEAR(run.screenOfCell(w - 1, y).y, before[static_cast<std::size_t>(y)].y, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardCameraTest,
                         ::testing::Values(Board{"small", smallBoard},
                                           Board{"largest shipped", largestShipped},
                                           Board{"largest accepted", largestAccepted}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
}  // namespace carpool::testing
