// Start-up: the keep-alive object and its behaviours, the load count and its timeline
// (0.25 s hold, publisher SDK readiness, fill bar, fade), loaders and loading screen.

#include <typeinfo>

#include "shell/ad_script.hpp"
#include "shell/event_script.hpp"
#include "shell/fade_script.hpp"
#include "shell/init_bx.hpp"
#include "shell/initialize.hpp"
#include "shell/load_script.hpp"
#include "shell/loading_screen.hpp"
#include "shell/panel_manager.hpp"
#include "shell_fixture.hpp"

namespace carpool {
namespace {

using testing_support::ShellTest;
using Startup = ShellTest;

constexpr float kStep = 1.0f / 60.0f;

// A publisher SDK that reports ready only when told to, or from inside initialize().
class ControlledSdk : public platform::LocalPublisherSdk {
  public:
    bool readyInsideInitialize = false;
    void addReadyListener(Callback onReady) override { listener = std::move(onReady); }
    void initialize() override {
        if (readyInsideInitialize && listener) listener();
    }
    void onFrame() override {}
    Callback listener;
};

// Reads the fade image's opacity when the start scene is torn down by the switch.
struct FadeProbe : platform::Component {
    struct Target {
        platform::Image* image = nullptr;
        float* alpha = nullptr;
    } at;
    void onDestroy() override { *at.alpha = at.image->color.a; }
};

struct Frame {
    double time;
    int pending;
};

// Runs frames until the game scene is up (or maxFrames), recording the count each frame.
std::vector<Frame> runStartUp(platform::Engine& engine, platform::HeadlessDriver& driver,
                              int maxFrames) {
    std::vector<Frame> frames;
    for (int i = 0; i < maxFrames && engine.activeSceneIndex() != 1; ++i) {
        driver.step();
        frames.push_back({engine.time().unscaledTime, LoadScript::_loadOperation});
    }
    return frames;
}

TEST_F(Startup, KeepAliveObjectCarriesTheEightBehavioursInOrder) {
    registerShellScenes();
    engine->loadSceneImmediately(0);

    ASSERT_NE(Kivo::Init, nullptr);
    platform::GameObject& keeper = Kivo::Init->gameObject();
    std::vector<std::string> types;
    for (const auto& component : keeper.components()) {
        const platform::Component& c = *component;
        types.push_back(typeid(c).name());
    }
    std::vector<std::string> expected = {
        typeid(Initialize).name(), typeid(LoadScript).name(),  typeid(EventScript).name(),
        typeid(AdScript).name(),   typeid(Development).name(), typeid(OtherSettings).name(),
        typeid(SDKScript).name(),  typeid(Kivo).name(),        typeid(InitBX).name()};
    EXPECT_EQ(types, expected);
    EXPECT_EQ(Kivo::instance, keeper.getComponent<Kivo>());
    EXPECT_EQ(LoadScript::loadScript, keeper.getComponent<LoadScript>());
    EXPECT_EQ(engine->time().vSyncCount, 0);
    EXPECT_EQ(engine->time().targetFrameRate, 60);
    ASSERT_NE(Kivo::Settings, nullptr);
    ASSERT_TRUE(Kivo::SaveData.has_value());
    EXPECT_EQ(*Kivo::SaveData, SaveData{});
    EXPECT_NE(Kivo::TextSettingsData, nullptr);
    // "Init" and "InitBX"; the SDK reports on a later frame.
    EXPECT_EQ(LoadScript::_loadOperation, 2);
    EXPECT_TRUE(log.contains("Init BrevonSDK"));
    EXPECT_FALSE(log.contains("Init Done"));

    startUp();
    EXPECT_EQ(&Kivo::Init->gameObject(), &keeper);
    EXPECT_EQ(keeper.components().size(), 9u);
    EXPECT_NE(PanelManager::manager, nullptr);
    EXPECT_EQ(engine->find("LoadingCanvas"), nullptr);
}

TEST_F(Startup, CountReachesZeroAtTheQuarterSecondHoldThenFadesIntoTheGameScene) {
    useSettings(R"({"loadSettings": {"loadingStyle": 0}})");
    registerShellScenes();
    engine->loadSceneImmediately(0);
    std::vector<Frame> frames = runStartUp(*engine, *driver, 600);
    ASSERT_EQ(engine->activeSceneIndex(), 1);

    // Frame 1: the SDK is ready (one given back) and the fill bar takes one.
    ASSERT_GE(frames.size(), 20u);
    EXPECT_EQ(frames[0].pending, 2);
    EXPECT_TRUE(log.contains("Init Done"));
    // The fill bar gives its operation back 0.1 s after its first frame in the black
    // style; the hold counts from start-up.
    for (const Frame& f : frames) {
        int expected = f.time < 0.1 + kStep - 1e-6 ? 2 : f.time < 0.25 - 1e-6 ? 1 : 0;
        EXPECT_EQ(f.pending, expected) << "at " << f.time;
    }
    // Zero at 0.25 s starts the fade; the game scene follows one fade time later.
    double loadedAt = frames.back().time;
    EXPECT_GE(loadedAt, 0.25 + 0.375 - kStep - 1e-6);
    EXPECT_LE(loadedAt, 0.25 + 0.375 + kStep + 1e-6);
    EXPECT_TRUE(log.contains("Kivo: fade to black"));
    EXPECT_EQ(log.count("Kivo: loading scene 1"), 1);
}

TEST_F(Startup, SceneChangeWaitsForTheHoldEvenWhenTheSdkIsReadyAtOnce) {
    ControlledSdk sdk;
    sdk.readyInsideInitialize = true;
    auto previous = platform::device().install([&] {
        auto services = platform::device().installed();
        services.publisherSdk = &sdk;
        return services;
    }());
    registerShellScenes();
    engine->loadSceneImmediately(0);
    // Ready inside initialise: the count dipped before InitBX took its operation.
    EXPECT_EQ(LoadScript::_loadOperation, 1);
    std::vector<Frame> frames = runStartUp(*engine, *driver, 600);
    for (const Frame& f : frames) {
        if (f.time < 0.25 - 1e-6) {
            EXPECT_GT(f.pending, 0) << "at " << f.time;
        }
    }
    EXPECT_EQ(LoadScript::_loadOperation, 0);
    platform::device().install(previous);
}

TEST_F(Startup, SdkThatNeverReportsReadyKeepsTheStartSceneUp) {
    ControlledSdk sdk;
    auto services = platform::device().installed();
    services.publisherSdk = &sdk;
    auto previous = platform::device().install(services);
    registerShellScenes();
    engine->loadSceneImmediately(0);
    driver->runFor(10.0f);
    EXPECT_EQ(engine->activeSceneIndex(), 0);
    EXPECT_EQ(LoadScript::_loadOperation, 1);
    EXPECT_FALSE(log.contains("Kivo: fade to black"));
    // A late readiness still lets it go on.
    sdk.listener();
    EXPECT_TRUE(driver->runUntil([&] { return engine->activeSceneIndex() == 1; }, 120));
    platform::device().install(previous);
}

TEST_F(Startup, SecondStartObjectRemovesItselfAndChangesNothing) {
    startUp();
    platform::GameObject* keeper = &Kivo::Init->gameObject();
    Initialize* first = Kivo::Init;
    int pending = LoadScript::_loadOperation;

    platform::GameObject& extra = engine->createObject("Start");
    auto& second = extra.addComponent<Initialize>();
    EXPECT_FALSE(second.enabled());
    EXPECT_FALSE(extra.activeSelf());
    driver->step();
    EXPECT_EQ(engine->find("Start"), keeper);
    EXPECT_EQ(Kivo::Init, first);
    EXPECT_EQ(keeper->components().size(), 9u);
    EXPECT_EQ(LoadScript::_loadOperation, pending);
    EXPECT_EQ(engine->activeSceneIndex(), 1);
}

TEST_F(Startup, StartingInTheGameSceneJumpsToTheStartSceneFirst) {
    engine->registerScene(0, "Start", buildStartScene);
    engine->registerScene(1, "Game", [](platform::Engine& e) {
        e.createObject("Start").addComponent<Initialize>();
        buildGameSceneShell(e);
    });
    engine->loadSceneImmediately(1);
    EXPECT_EQ(Kivo::Init, nullptr);
    driver->step();
    EXPECT_EQ(engine->activeSceneIndex(), 0);
    ASSERT_NE(Kivo::Init, nullptr);
    EXPECT_TRUE(driver->runUntil([&] { return engine->activeSceneIndex() == 1; }, 600));
    // The game scene's own start object found the keep-alive one and went away.
    driver->step();
    int starts = 0;
    for (std::size_t i = 0; i < engine->rootCount(); ++i)
        starts += engine->root(i)->name() == "Start" ? 1 : 0;
    EXPECT_EQ(starts, 1);
}

// Loading styles and loaders: (type, style) -> the earliest time the game scene may come.
TEST_F(Startup, LoadingStylesAndLoadersReachTheGameScene) {
    struct Case {
        int loadingType;
        int loadingStyle;
        double earliest;  // seconds
        bool barFinishedLine;
    };
    const double fade = 0.375;
    const double fillTime = std::cbrt(2.0);  // a full bar after about 1.26 s
    for (Case c : {Case{0, 0, 0.25 + fade - kStep, false},
                   // The bar starts 0.1 s in and holds the count until it is full.
                   Case{0, 1, 0.1 + fillTime + fade - 2 * kStep, false},
                   Case{1, 0, 0.25 + fade - kStep, false},
                   // The background load starts after the opening fade; the bar waits
                   // for it to be ready before it moves.
                   Case{1, 1, fade + fillTime + fade - 2 * kStep, true}}) {
        SCOPED_TRACE("loadingType " + std::to_string(c.loadingType) + ", loadingStyle " +
                     std::to_string(c.loadingStyle));
        resetShellState();
        log.clear();
        engine = std::make_unique<platform::Engine>();
        driver = std::make_unique<platform::HeadlessDriver>(*engine);
        useSettings(R"({"loadSettings": {"loadingType": )" + std::to_string(c.loadingType) +
                    R"(, "loadingStyle": )" + std::to_string(c.loadingStyle) + "}}");
        float alphaAtSwitch = -1.0f;
        engine->registerScene(0, "Start", [&](platform::Engine& e) {
            buildStartScene(e);
            platform::GameObject* fadeImage = e.find("FadeImage");
            fadeImage->addComponent<FadeProbe>().at = {fadeImage->getComponent<platform::Image>(),
                                                       &alphaAtSwitch};
        });
        engine->registerScene(1, "Game", buildGameSceneShell);
        engine->loadSceneImmediately(0);

        platform::GameObject* loadingImage = engine->find("LoadingImage");
        ASSERT_NE(loadingImage, nullptr);
        EXPECT_EQ(loadingImage->getComponent<platform::Image>()->enabled(), c.loadingStyle == 0);

        std::vector<Frame> frames = runStartUp(*engine, *driver, 600);
        ASSERT_EQ(engine->activeSceneIndex(), 1);
        double loadedAt = frames.back().time;
        EXPECT_GE(loadedAt, c.earliest);
        EXPECT_LE(loadedAt, c.earliest + 0.2);
        // The switch happens behind a black screen.
        EXPECT_EQ(alphaAtSwitch, 1.0f);
        EXPECT_EQ(log.contains("Kivo: Loading async"), c.loadingType == 1);
        EXPECT_EQ(log.contains("LoadBarFinished()"), c.barFinishedLine);
    }
}

TEST_F(Startup, FillBarWithoutImageReportsAndTakesNoPart) {
    engine->registerScene(0, "Start", [](platform::Engine& e) {
        e.createObject("Start").addComponent<Initialize>();
        e.createObject("FillBar").addComponent<LoadFillBar>();
    });
    engine->registerScene(1, "Game", buildGameSceneShell);
    engine->loadSceneImmediately(0);
    EXPECT_EQ(log.count("Kivo: Set fillImage in Load Scene."), 1);
    driver->step();
    EXPECT_EQ(LoadScript::_loadOperation, 1);  // only "Init": the SDK is ready
    EXPECT_TRUE(driver->runUntil([&] { return engine->activeSceneIndex() == 1; }, 600));
}

TEST_F(Startup, FillBarFillsWithTheCubeOfTimeInTheLoadingScreenStyle) {
    useSettings(R"({"loadSettings": {"loadingStyle": 1}})");
    registerShellScenes();
    engine->loadSceneImmediately(0);
    ASSERT_NE(engine->find("Fill"), nullptr);
    platform::Image* fill = engine->find("Fill")->getComponent<platform::Image>();
    EXPECT_EQ(fill->fillAmount, 0.0f);
    driver->runFor(0.1f + 1.0f);  // one second of filling
    EXPECT_NEAR(fill->fillAmount, 0.5f, 0.03f);
    EXPECT_EQ(LoadScript::_loadOperation, 1);  // only the bar holds on
    driver->runFor(0.3f);
    EXPECT_EQ(fill->fillAmount, 1.0f);
    EXPECT_EQ(LoadScript::_loadOperation, 0);
}

TEST_F(Startup, LoadingImageTakesTheLoadingColour) {
    useSettings(R"({"loadSettings": {"loadingColor": [0.2, 0.4, 0.6, 1.0]}})");
    registerShellScenes();
    engine->loadSceneImmediately(0);
    auto* image = engine->find("LoadingImage")->getComponent<platform::Image>();
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
}

}  // namespace
}  // namespace carpool
