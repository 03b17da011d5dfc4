// A disable hook that hides a child while its parent is being hidden: the child's
// components are disabled all the same, so showing everything again enables them and
// they start as if the child had never been hidden.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"

using namespace platform;

namespace {

class Hook : public Component {
  public:
    Hook(std::vector<std::string>& journal, std::string tag)
        : journal(&journal), tag(std::move(tag)) {}
    std::vector<std::string>* journal;
    std::string tag;
    std::function<void()> onHide;

  protected:
    void onEnable() override { journal->push_back(tag + ":enable"); }
    void onStart() override { journal->push_back(tag + ":start"); }
    void onDisable() override {
        journal->push_back(tag + ":disable");
        if (onHide) onHide();
    }
};

TEST(HideWhileHiding, AChildHiddenByItsParentsDisableHookIsDisabledAndComesBack) {
    std::vector<std::string> journal;
    Engine engine;
    HeadlessDriver driver(engine);
    GameObject& panel = engine.createObject("Panel");
    GameObject& element = engine.createObject("Element", &panel);
    Hook& list = panel.addComponent<Hook>(journal, "list");
    // Hides its element whenever it is hidden, as a panel's reveal list does.
    list.onHide = [&element] { element.setActive(false); };
    element.addComponent<Hook>(journal, "label");
    journal.clear();

    panel.setActive(false);  // before the label's first frame
    EXPECT_EQ(journal, (std::vector<std::string>{"list:disable", "label:disable"}));
    panel.setActive(true);
    element.setActive(true);
    driver.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"list:disable", "label:disable", "list:enable",
                                                 "label:enable", "list:start", "label:start"}));
}

}  // namespace
