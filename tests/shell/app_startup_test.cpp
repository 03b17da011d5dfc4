// The real scenes as the app registers them, board included: start-up reaches the game
// scene in the logged order, and the menu starts a level.

#include <algorithm>

#include "content/scenes.hpp"
#include "shell/panel_manager.hpp"
#include "shell_fixture.hpp"

namespace carpool {
namespace {

using testing_support::ShellTest;

TEST_F(ShellTest, RealScenesStartUpInTheLoggedOrderAndTheMenuStartsALevel) {
    registerScenes(*engine);
    engine->loadSceneImmediately(kStartScene);
    ASSERT_TRUE(driver->runUntil([&] { return engine->activeSceneIndex() == kGameScene; }, 600));
    driver->step();

    std::vector<std::string> texts = log.texts();
    auto at = [&](const std::string& line) {
        return std::find(texts.begin(), texts.end(), line) - texts.begin();
    };
    std::vector<std::string> sequence = {
        "Kivo: start-up",      "Kivo: load operation taken (Init), 1 pending",
        "Init BrevonSDK",      "Kivo: load operation taken (InitBX), 2 pending",
        "Init Done",
        // The shipped loading screen's fill bar is the last to finish.
        "Kivo: load operation given back (Init), 1 pending",
        "Kivo: load operation given back (Fill Bar), 0 pending",
        "Kivo: fade to black", "Kivo: loading scene 1",
    };
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        ASSERT_LT(at(sequence[i]), static_cast<long>(texts.size())) << sequence[i];
        if (i > 0) {
            EXPECT_LT(at(sequence[i - 1]), at(sequence[i])) << sequence[i];
        }
    }

    ASSERT_NE(PanelManager::manager, nullptr);
    PanelManager::manager->StartGame();
    EXPECT_TRUE(Kivo::IsGame());
}

}  // namespace
}  // namespace carpool
