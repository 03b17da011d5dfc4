/*
 * Switches the game scene's panels by type. Setup gathers every holder under the topmost ancestor,
 * hides them all and opens the menu; the other methods then turn single panels on and off. Menu,
 * settings and dev start from a clean slate through DisableAll, while game, win and lose change
 * only the panels they name and so rely on what was shown before.
 */
#include "shell/panel_manager.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "shell/kivo.hpp"
#include "shell/scene_numbers.hpp"

namespace carpool {

PanelManager* PanelManager::manager = nullptr;

std::string_view panelTypeName(PanelType type) {
    switch (type) {
        case PanelType::menu:
            return "menu";
        case PanelType::game:
            return "game";
        case PanelType::win:
            return "win";
        case PanelType::lose:
            return "lose";
        case PanelType::level:
            return "level";
        case PanelType::coins:
            return "coins";
        case PanelType::settings:
            return "settings";
        case PanelType::dev:
            return "dev";
    }
    return "unknown";
}

void PanelManager::onCreate() {
    registerSingleton(manager);
}

void PanelManager::onStart() {
    if (manager) manager->Setup();
}

void PanelManager::Setup() {
    // Climbs to the topmost object first, so panels that sit beside or above this manager are
    // found as well as those below it.
    platform::GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    allPanels = root->getComponentsInChildren<PanelTypeHolder>(true);
    DisableAll();
    MenuPanel();
}

// Stops at the first match, so a second panel of the same type would keep its state here, though
// DisableAll does reach it.
void PanelManager::Activate(PanelType panelType, bool activate) {
    for (PanelTypeHolder* panel : allPanels) {
        if (panel->panelType == panelType) {
            panel->gameObject().setActive(activate);
            return;
        }
    }
    platform::log::warning("Kivo: Panel not found: " + std::string(panelTypeName(panelType)));
}

void PanelManager::DisableAll() {
    for (PanelTypeHolder* panel : allPanels) panel->gameObject().setActive(false);
}

void PanelManager::MenuPanel() {
    DisableAll();
    Activate(PanelType::menu, true);
    Activate(PanelType::level, true);
    Activate(PanelType::coins, true);
}

// Level and coins are left alone, so after MenuPanel they stay visible during play.
void PanelManager::GamePanel() {
    Activate(PanelType::menu, false);
    Activate(PanelType::game, true);
}

void PanelManager::WinPanel() {
    Activate(PanelType::game, false);
    Activate(PanelType::level, false);
    Activate(PanelType::win, true);
}

void PanelManager::LosePanel() {
    Activate(PanelType::game, false);
    Activate(PanelType::level, false);
    Activate(PanelType::lose, true);
}

void PanelManager::SettingsPanel() {
    DisableAll();
    Activate(PanelType::settings, true);
}

void PanelManager::DevPanel() {
    DisableAll();
    Activate(PanelType::dev, true);
}

void PanelManager::StartGame() {
    Kivo::StartGame(true);
}

void PanelManager::NextScene() {
    Kivo::ReloadScene(kGameSceneIndex);
}

void PanelManager::ReloadScene(const std::string&) {
    // The text is ignored; the bool argument selects the other overload, so this does not call
    // itself.
    ReloadScene(false);
}

void PanelManager::ReloadScene(bool) {
    Kivo::SetIsGame(false);
    Kivo::ReloadScene(kGameSceneIndex);
}

}  // namespace carpool
