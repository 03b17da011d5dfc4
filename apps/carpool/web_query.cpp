/*
 * Answers the page's JavaScript with a JSON snapshot of the running game. exposeQuery stores the
 * engine and the page in two globals and installs the window function; each call of that goes
 * through the exported carpool_query to query(), which gathers the scene, widgets, cars and frame
 * costs afresh and returns them as text for the page to parse. exposeQuery has to run before the
 * first query, since query() dereferences both globals.
 */
#include "web_query.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "board/game_manager.hpp"
#include "cars/clickable_object.hpp"
#include "content/board_rest.hpp"
#include "platform/backends/web/web_page.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/data/camera.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/ui/ui_raycast.hpp"
#include "shell/button_click.hpp"
#include "shell/kivo.hpp"
#include "shell/panel_manager.hpp"

// clang-format off
EM_JS(void, carpool_expose_query, (), {
    window["carpoolQuery"] = function() { return JSON.parse(UTF8ToString(_carpool_query())); };
});
// clang-format on

namespace carpool::app {
namespace {

// A finger taps a car a little above the ground, within its body.
constexpr float kTapHeight = 0.3f;

// Borrowed, not owned: both pointers are set together by exposeQuery and must stay valid for as
// long as the page can ask.
platform::Engine* queriedEngine = nullptr;
const platform::WebPage* queriedPage = nullptr;

// Climbs the parents from `object`, which counts as within itself. A ray at a button's centre may
// hit a child such as its label, so comparing the hit with the button alone would miss it. A null
// object gives false.
bool within(const platform::GameObject* object, const platform::GameObject& ancestor) {
    for (; object; object = object->parent())
        if (object == &ancestor) return true;
    return false;
}

nlohmann::json point(glm::vec2 client) {
    return nlohmann::json::array({client.x, client.y});
}

nlohmann::json cars(platform::Engine& engine, const platform::WebPage& page) {
    // An explicit array, so that with no board or no camera the page gets [] and not null.
    nlohmann::json list = nlohmann::json::array();
    const GameManager* board = GameManager::instance;
    const platform::Camera* camera = platform::Camera::main(engine);
    if (!board || !camera) return list;
    for (const ClickableObject* car : board->clickables) {
        if (!car || !car->gameObject().activeInHierarchy() || !car->field) continue;
        if (car->mechanicType != MechanicType::Color || car->myParkField || car->isFull ||
            car->atPark)
            continue;
        // A copy, so raising it by kTapHeight moves the aimed point and not the car: a car at
        // height 0 is aimed at 0.3.
        glm::vec3 world = car->gameObject().transform.position();
        world.y += kTapHeight;
        const glm::vec3 screen = camera->worldToScreenPoint(world, engine.screen());
        // A braced list of pairs that start with a string becomes a JSON object, while {x, y}
        // becomes an array: a car on field x 2, y 3 gives "cell": [2, 3].
        list.push_back({{"cell", {car->field->x, car->field->y}},
                        {"at", point(page.fit().toClient({screen.x, screen.y}))},
                        {"clickable", car->IsClickable()}});
    }
    return list;
}

nlohmann::json screenParts(platform::Engine& engine, const platform::WebPage& page) {
    nlohmann::json panels = nlohmann::json::array();
    if (PanelManager::manager) {
        for (const PanelTypeHolder* panel : PanelManager::manager->allPanels)
            if (panel && panel->gameObject().activeInHierarchy())
                panels.push_back(panelTypeName(panel->panelType));
    }
    // The height is needed below to flip a button's centre: on a screen 800 high, a centre 100 up
    // from the bottom is 700 down from the top.
    const glm::vec2 size(static_cast<float>(engine.screen().width),
                         static_cast<float>(engine.screen().height));
    nlohmann::json buttons = nlohmann::json::object();
    for (const ButtonClick* button : engine.findAll<ButtonClick>()) {
        std::optional<platform::ScreenRect> rect =
            platform::screenRectOf(button->gameObject(), size);
        if (!rect) continue;
        // Screen rectangles count from the bottom, the page from the top.
        const glm::vec2 centre(rect->center().x, size.y - rect->center().y);
        // Only what a tap would press: not a button a fade or a panel still covers.
        if (!within(platform::raycastUi(engine, centre), button->gameObject())) continue;
        // Keyed by object name, so of two pressable buttons with the same name only the one found
        // later is kept.
        buttons[button->gameObject().name()] = point(page.fit().toClient(centre));
    }
    nlohmann::json texts = nlohmann::json::array();
    for (const platform::TextLabel* label : engine.findAll<platform::TextLabel>())
        if (!label->text.empty()) texts.push_back(label->text);
    return {{"panels", panels}, {"buttons", buttons}, {"texts", texts}};
}

std::string query() {
    platform::Engine& engine = *queriedEngine;
    const platform::WebPage& page = *queriedPage;
    const platform::WebFrameCost& cost = page.frameCost();
    nlohmann::json out = screenParts(engine, page);
    out["scene"] = engine.activeSceneIndex();
    const platform::Screen& screen = engine.screen();
    const platform::PixelRect safe = screen.safeArea();
    out["screen"] = {{"size", {screen.width, screen.height}},
                     {"safe", {safe.x, safe.y, safe.width, safe.height}},
                     {"ratio", page.pixelRatio()}};
    // The saved counter starts at 0: a counter of 4 is reported as level 5.
    out["level"] = Kivo::GetLevel() + 1;
    out["playing"] = Kivo::IsGame();
    // The null test comes first, so without a board this is false and boardAtRest is not called.
    out["atRest"] = GameManager::instance && boardAtRest(engine, *GameManager::instance);
    out["cars"] = cars(engine, page);
    auto part = [](const platform::WebFrameCost::Part& p) {
        return nlohmann::json{{"lastMs", p.lastMs}, {"worstMs", p.worstMs}, {"meanMs", p.meanMs}};
    };
    out["frame"] = {{"count", cost.frames},
                    {"step", part(cost.step)},
                    {"draw", part(cost.draw)},
                    {"intervalMs", cost.intervalMs},
                    {"firstFrameMs", cost.firstFrameMs},
                    {"drawCalls", page.renderer().lastFrame().drawCalls}};
    return out.dump();
}

}  // namespace

void exposeQuery(platform::Engine& engine, const platform::WebPage& page) {
    // Both pointers are set before the function is installed, so the page's first call finds them.
    queriedEngine = &engine;
    queriedPage = &page;
    carpool_expose_query();
}

}  // namespace carpool::app

// The page's JavaScript reads the answer before the next call replaces it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* carpool_query() {
    // Static, because the returned pointer has to outlive this call; a local string would be gone
    // before the page could read it.
    static std::string answer;
    answer = carpool::app::query();
    return answer.c_str();
}
