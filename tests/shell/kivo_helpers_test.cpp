// Small shared operations of the shell: colour from HSV, hierarchy paths, the load
// counter's end-of-loading rule, and the inert reward path of the ad component.

#include "shell/ad_script.hpp"
#include "shell/load_script.hpp"
#include "shell_fixture.hpp"

namespace carpool {
namespace {

using testing_support::ShellTest;

// Checks shared shell operations by calling them directly and comparing their results. The colour
// and path helpers only compute a value from their arguments, while LoadScript and AdScript keep
// static state, so their tests depend on the order in which the counter, the free flag and the
// callback are set.
TEST(Hsv, ColoursFromHueSaturationAndValue) {
    struct Case {
        glm::vec4 hsva;
        glm::vec4 rgba;
    };
    for (const Case& c : std::vector<Case>{
             {{0.0f, 1.0f, 1.0f, 1.0f}, {1, 0, 0, 1}},
             {{1.0f / 3.0f, 1.0f, 1.0f, 0.5f}, {0, 1, 0, 0.5f}},
             {{2.0f / 3.0f, 1.0f, 0.5f, 1.0f}, {0, 0, 0.5f, 1}},
             {{0.5f, 0.0f, 0.25f, 1.0f}, {0.25f, 0.25f, 0.25f, 1}},
             {{1.0f, 1.0f, 1.0f, 1.0f}, {1, 0, 0, 1}},  // hue wraps
             {{0.0f, 1.0f, 2.0f, 1.0f}, {2, 0, 0, 1}},  // value is not clamped
             {{NAN, 1.0f, 1.0f, 1.0f}, {1, 0, 0, 1}},   // no undefined sector
         }) {
        glm::vec4 rgba = Kivo::HSVToRGB(c.hsva.x, c.hsva.y, c.hsva.z, c.hsva.w);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(rgba[i], c.rgba[i], 1e-5f) << i;
    }
    // This variant takes degrees and percentages: 120/360 is the green third of the hue circle,
    // and 50/100 gives the 0.5 in the green channel.
    glm::vec4 scaled = Kivo::HSVToRGB360(120.0f, 100.0f, 50.0f, 100.0f);
    EXPECT_NEAR(scaled.g, 0.5f, 1e-5f);
    EXPECT_NEAR(scaled.r, 0.0f, 1e-5f);
    EXPECT_NEAR(scaled.a, 1.0f, 1e-5f);
}

TEST_F(ShellTest, HierarchyPathJoinsTheNamesFromTheRoot) {
    platform::GameObject& root = engine->createObject("Canvas");
    platform::GameObject& panel = engine->createObject("WinPanel", &root);
    platform::GameObject& label = engine->createObject("LevelLabel", &panel);
    EXPECT_EQ(Kivo::GetHierachyPath(label), "Canvas/WinPanel/LevelLabel");
    EXPECT_EQ(Kivo::GetHierachyPath(root), "Canvas");
}

TEST_F(ShellTest, LoadEndFiresOnEveryCheckAtOrBelowZero) {
    LoadScript::AddLoadOperation(false, "early");  // no loader yet: nothing to fire
    EXPECT_EQ(LoadScript::_loadOperation, -1);
    // The early call left the counter at -1; from there the loader's own "Init" would bring it to
    // 0 instead of 1.
    LoadScript::_loadOperation = 0;

    auto& loader = engine->createObject("Loader").addComponent<LoadScript>();
    EXPECT_EQ(LoadScript::_loadOperation, 1);  // "Init"
    int fired = 0;
    loader.loadEnd.add([&] { ++fired; });
    LoadScript::AddLoadOperation(true, "a");
    LoadScript::AddLoadOperation(false, "a");
    // The pair "a" took the counter from 1 to 2 and back to 1, which is still above zero.
    EXPECT_EQ(fired, 0);
    LoadScript::AddLoadOperation(false, "Init");
    LoadScript::AddLoadOperation(false, "extra");
    LoadScript::AddLoadOperation(false, "extra");
    // The counter went 1 to 0, then -1, then -2, and each of these checks fired. A listener must
    // therefore cope with being called more than once.
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(LoadScript::_loadOperation, -2);
}

TEST_F(ShellTest, RewardIsGrantedOnlyWhenFreeAndOnlyOnce) {
    int granted = 0;
    AdScript::onReward = [&](bool ok) { granted += ok ? 1 : 0; };
    AdScript::StartReward("coins");
    // The refused call keeps the callback, since the next call grants the reward without setting
    // it again.
    EXPECT_EQ(granted, 0);
    AdScript::free = true;
    AdScript::StartReward("coins");
    AdScript::StartReward("coins");
    EXPECT_EQ(granted, 1);
    // Granting empties the callback, which is why the second free call added nothing.
    EXPECT_FALSE(AdScript::onReward);
}

}  // namespace
}  // namespace carpool
