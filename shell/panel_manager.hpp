#pragma once
// The panels of the game scene's UI: each panel's root carries a `PanelTypeHolder`, and
// `PanelManager` shows and hides them by type. The game scene opens on the menu with the
// level and coin panels.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"

namespace carpool {

enum class PanelType : int {
    menu = 0,
    game = 1,
    win = 2,
    lose = 3,
    level = 4,
    coins = 5,
    settings = 6,
    dev = 7,
};

std::string_view panelTypeName(PanelType type);

class PanelTypeHolder : public platform::Component {
  public:
    PanelType panelType = PanelType::menu;
};

class PanelManager : public platform::Component {
  public:
    static PanelManager* manager;

    // Every panel under the root of this manager's hierarchy, hidden ones included, in
    // hierarchy order; filled before the first frame.
    std::vector<PanelTypeHolder*> allPanels;

    // Shows or hides the first panel of the type; warns when there is none.
    void Activate(PanelType panelType, bool activate);
    void DisableAll();
    void MenuPanel();
    void GamePanel();
    void WinPanel();
    void LosePanel();
    void SettingsPanel();
    void DevPanel();
    void StartGame();
    void NextScene();
    void ReloadScene(const std::string& s);
    void ReloadScene(bool inter);

    // Collects the panels and opens the menu.
    void Setup();

  protected:
    void onCreate() override;
    void onStart() override;
};

}  // namespace carpool
