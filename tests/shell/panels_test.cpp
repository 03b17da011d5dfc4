// Panels of the game scene, the level labels and the developer panel.

#include <functional>
#include <limits>

#include "shell/dev_panel.hpp"
#include "shell/get_current_level.hpp"
#include "shell/panel_manager.hpp"
#include "shell_fixture.hpp"

namespace carpool {
namespace {

using testing_support::ShellTest;

// A panel hierarchy built by hand: the manager on a child, panels nested and hidden.
class Panels : public ShellTest {
  protected:
    // Builds panels, labels and a developer panel by hand and checks which panels show, what text
    // the labels get and which level ends up in Kivo::SaveData. The manager sits on a child of the
    // root, beside the panels, so it has to look beyond its own object to find them. The panels
    // are collected and the menu opened by the end of the first step, so tests step the driver
    // before they switch anything. The label and developer panel tests use no manager and set the
    // shared record themselves before the component reads it.
    Panels() {
        root = &engine->createObject("UI");
        platform::GameObject& holder = engine->createObject("Manager", root);
        manager = &holder.addComponent<PanelManager>();
        add(*root, "Menu", PanelType::menu);
        platform::GameObject& game = add(*root, "Game", PanelType::game);
        add(game, "GameInner", PanelType::win);  // nested: after its parent
        add(*root, "Win", PanelType::win);
        add(*root, "Level", PanelType::level).setActive(false);  // hidden ones count
        add(*root, "Coins", PanelType::coins);
    }
    // Creation order under a parent is the order the manager is expected to list, so moving an add
    // call changes which panel counts as first of its type. The returned reference lets the caller
    // nest or hide the panel.
    platform::GameObject& add(platform::GameObject& parent, const std::string& name,
                              PanelType type) {
        platform::GameObject& panel = engine->createObject(name, &parent);
        panel.addComponent<PanelTypeHolder>().panelType = type;
        return panel;
    }
    std::vector<std::string> shownPanels() const {
        std::vector<std::string> names;
        for (PanelTypeHolder* panel : manager->allPanels) {
            // Looks at the panel's own switch, not at its parents: after WinPanel the list has
            // GameInner although Game, its parent, is hidden.
            if (panel->gameObject().activeSelf()) names.push_back(panel->gameObject().name());
        }
        return names;
    }
    platform::GameObject* root = nullptr;
    PanelManager* manager = nullptr;
};

TEST_F(Panels, SetupCollectsEveryPanelInHierarchyOrderAndOpensTheMenu) {
    EXPECT_EQ(PanelManager::manager, manager);
    driver->step();
    std::vector<std::string> order;
    for (PanelTypeHolder* panel : manager->allPanels) order.push_back(panel->gameObject().name());
    // The order is depth first: GameInner comes right after its parent Game and before Win, which
    // is what makes it the first win panel.
    EXPECT_EQ(order,
              (std::vector<std::string>{"Menu", "Game", "GameInner", "Win", "Level", "Coins"}));
    // Level was built hidden, so opening the menu must have switched it on.
    EXPECT_EQ(shownPanels(), (std::vector<std::string>{"Menu", "Level", "Coins"}));
}

TEST_F(Panels, SwitchingOperations) {
    driver->step();
    struct Case {
        const char* what;
        std::function<void(PanelManager&)> operation;
        std::vector<std::string> shown;
    };
    // The cases share one manager and run in this order, so each expected list also depends on the
    // panels the case before left showing.
    for (const Case& c : std::vector<Case>{
             {"game", [](PanelManager& m) { m.GamePanel(); }, {"Game", "Level", "Coins"}},
             // The first win panel in hierarchy order is the nested one.
             {"win", [](PanelManager& m) { m.WinPanel(); }, {"GameInner", "Coins"}},
             {"menu", [](PanelManager& m) { m.MenuPanel(); }, {"Menu", "Level", "Coins"}},
             {"disable all", [](PanelManager& m) { m.DisableAll(); }, {}},
         }) {
        SCOPED_TRACE(c.what);
        c.operation(*manager);
        EXPECT_EQ(shownPanels(), c.shown);
    }
    // From an empty screen GamePanel shows Game alone, so the Level and Coins in the first case
    // were left over from the menu, not opened by this call.
    manager->GamePanel();
    EXPECT_EQ(shownPanels(), (std::vector<std::string>{"Game"}));
    manager->LosePanel();  // hides game and level; there is no lose panel to show
    EXPECT_TRUE(shownPanels().empty());
    EXPECT_EQ(log.count("Kivo: Panel not found: lose"), 1);
}

TEST_F(Panels, MissingPanelTypeIsReportedByName) {
    driver->step();
    // Drops whatever start-up logged, so the counts below cover the SettingsPanel call alone.
    log.clear();
    manager->SettingsPanel();
    EXPECT_EQ(log.count("Kivo: Panel not found: settings"), 1);
    EXPECT_EQ(countLevel(platform::LogLevel::Warning), 1);
    // The panels that were showing are hidden even though there is no settings panel to take their
    // place.
    EXPECT_TRUE(shownPanels().empty());
}

TEST_F(Panels, ActivateWithASharedTypeChangesOnlyTheFirst) {
    driver->step();
    // GameInner and Win share this type and both are hidden at this point, so a change to either
    // would show.
    manager->Activate(PanelType::win, true);
    EXPECT_TRUE(root->find("Game/GameInner")->activeSelf());
    EXPECT_FALSE(root->find("Win")->activeSelf());
}

// The level labels: (type, stored level, settings texts) -> text.
TEST_F(ShellTest, LevelLabelTexts) {
    struct Case {
        GetCurrentLevel::TextType type;
        int level;
        bool customTexts;
        std::string expected;
    };
    using T = GetCurrentLevel::TextType;
    // Most texts show the stored level plus one: 2 gives "LEVEL 3". The completed text shows it as
    // stored, because a win has already raised it by the time it is read. The ingame type takes
    // its word from the component's own levelText, not from the settings. The largest 32-bit level
    // still counts up to 2147483648, so the sum needs a wider type, and an unknown type replaces
    // the text with an empty one.
    for (const Case& c : std::vector<Case>{
             {T::level, 2, false, "LEVEL 3"},
             {T::levelCompleted, 3, false, "LEVEL 3 COMPLETED!"},
             {T::levelFailed, 2, false, "LEVEL 3 FAILED!"},
             {T::ingame, 0, false, "Stage 1"},
             {T::level, 0, true, "NIVEAU 1"},
             {T::levelCompleted, 1, true, "NIVEAU 1 GAGNE"},
             {T::levelFailed, 1, true, "NIVEAU 2 PERDU"},
             {T::level, std::numeric_limits<int32_t>::max(), false, "LEVEL 2147483648"},
             {static_cast<T>(9), 0, false, ""},
         }) {
        SCOPED_TRACE(c.expected);
        SettingsData settings;
        if (c.customTexts) {
            settings.uiSettings.levelText = "NIVEAU";
            settings.uiSettings.levelCompletedText = "GAGNE";
            settings.uiSettings.levelFailedText = "PERDU";
        }
        // Settings and record must be in place before the step below, because the label is written
        // once and does not follow later changes.
        Kivo::Settings = std::make_shared<SettingsData>(settings);
        Kivo::SaveData = SaveData{};
        Kivo::SaveData->level = c.level;
        platform::GameObject& object = engine->createObject("Label");
        auto& text = object.addComponent<platform::TextLabel>();
        text.text = "unchanged";
        auto& level = object.addComponent<GetCurrentLevel>();
        level.textType = c.type;
        level.levelText = "Stage";
        driver->step();
        EXPECT_EQ(text.text, c.expected);
        engine->destroy(object);
    }
}

TEST_F(ShellTest, LevelLabelPrefersTheRichLabelAndIsWrittenWhenFirstShown) {
    Kivo::SaveData = SaveData{};
    platform::GameObject& panel = engine->createObject("Panel");
    // Hidden before the label is added, so the step below must not write it yet.
    panel.setActive(false);
    platform::GameObject& object = engine->createObject("Label", &panel);
    auto& plain = object.addComponent<platform::TextLabel>();
    platform::GameObject& richObject = engine->createObject("Rich", &panel);
    auto& rich = richObject.addComponent<platform::TextLabel>();
    auto& level = object.addComponent<GetCurrentLevel>();
    // The component's own object has a plain label too; with both present only the one assigned
    // here is written.
    level.tmp_text = &rich;
    driver->step();
    EXPECT_EQ(rich.text, "");
    Kivo::SaveData->level = 6;  // raised before the panel is shown
    panel.setActive(true);
    driver->step();
    EXPECT_EQ(rich.text, "LEVEL 7");
    EXPECT_EQ(plain.text, "");
    Kivo::SaveData->level = 8;
    driver->step();
    EXPECT_EQ(rich.text, "LEVEL 7");  // written once
}

TEST_F(ShellTest, LevelLabelWithoutAnyLabelDoesNothing) {
    engine->createObject("Label").addComponent<GetCurrentLevel>();
    driver->step();
    // Having no label to write to is accepted silently, without a warning.
    EXPECT_TRUE(log.lines().empty());
}

// The developer panel: typed text -> saved level (the number the player sees minus one).
TEST_F(ShellTest, DevPanelLevelInput) {
    struct Case {
        std::string input;
        int expected;  // kUnchanged: the level stays
    };
    // No accepted input below leads to 42, so a kept level cannot be mistaken for a parsed one.
    constexpr int kUnchanged = 42;
    // Once outer spaces are trimmed, the whole text must be one decimal number with at most one
    // sign that fits 32 bits; otherwise the level stays. The stored level is the number minus one,
    // but at least 0: "7" gives 6, "0" and "-5" give 0. For "-2147483648" the lower limit has to
    // come before the subtraction, which would overflow in 32 bits.
    for (const Case& c : std::vector<Case>{
             {"7", 6},
             {"1", 0},
             {"0", 0},
             {"-5", 0},
             {" 12 ", 11},
             {"+3", 2},
             {"2147483647", 2147483646},
             {"-2147483648", 0},
             {"", kUnchanged},
             {"   ", kUnchanged},
             {"abc", kUnchanged},
             {"3.5", kUnchanged},
             {"12abc", kUnchanged},
             {"1 2", kUnchanged},
             {"0x10", kUnchanged},
             {"+-1", kUnchanged},
             {"--1", kUnchanged},
             {"-", kUnchanged},
             {"2147483648", kUnchanged},
             {"-2147483649", kUnchanged},
             {"99999999999999999999", kUnchanged},
         }) {
        SCOPED_TRACE("input \"" + c.input + "\"");
        Kivo::SaveData = SaveData{};
        Kivo::SaveData->level = kUnchanged;
        platform::GameObject& object = engine->createObject("DevPanel");
        auto& field = object.addComponent<platform::InputField>();
        auto& dev = object.addComponent<DevPanel>();
        dev.ipf = &field;
        field.text = c.input;
        dev.Call();
        EXPECT_EQ(Kivo::GetLevel(), c.expected);
        engine->destroy(object);
        driver->step();
    }
    // Changing the level writes nothing by itself.
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
}

TEST_F(ShellTest, DevPanelResetGivesAFreshRecordWithoutWriting) {
    // Level 9 and 500 coins are both set, so a reset that cleared only the level would fail the
    // comparison.
    Kivo::SaveData = SaveData{true, 3, 9, 500};
    DevPanel& dev = engine->createObject("DevPanel").addComponent<DevPanel>();
    dev.ResetData();
    EXPECT_EQ(*Kivo::SaveData, SaveData{});
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
}

}  // namespace
}  // namespace carpool
