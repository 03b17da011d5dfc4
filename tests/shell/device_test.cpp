// Device services shared by every backend: which URLs may be opened, our publisher SDK,
// and installing and restoring the headless services.

#include "platform/device/common/device.hpp"
#include "shell_fixture.hpp"

namespace carpool {
namespace {

using testing_support::ShellTest;

TEST(WebUrl, OnlyAbsoluteHttpAndHttpsUrlsWithAHostAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The refused cases each break one part of the rule: a port or a user name without a host does
    // not count as a host, "httpx" shows that the scheme must match as a whole, and a space, line
    // break or semicolon spoils an otherwise good address. Upper-case letters in the scheme are
    // accepted.
    for (Case c : {Case{"https://example.org/privacy", true}, Case{"http://example.org", true},
                   Case{"HTTPS://Example.org/a?b=c#d", true}, Case{"https://host:8080/x", true},
                   Case{"https://user@host/", true}, Case{"", false}, Case{"example.org", false},
                   Case{"https://", false}, Case{"https:///path", false},
                   Case{"https://:80/", false}, Case{"https://user@/x", false},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"ftp://example.org", false}, Case{"https://exa mple.org", false},
                   Case{"https://example.org/\n", false}, Case{"https://a.org/;rm -rf", false},
                   Case{" https://example.org", false}, Case{"httpx://example.org", false}}) {
        EXPECT_EQ(platform::isWebUrl(c.url), c.ok) << c.url;
    }
    // The address is well formed but 5014 characters long, so its length is what gets it refused.
    EXPECT_FALSE(platform::isWebUrl("https://a.org/" + std::string(5000, 'a')));
}

TEST_F(ShellTest, LocalSdkReportsReadyOnceOnTheFrameAfterInitialising) {
    platform::attachDevice(*engine);
    platform::PublisherSdk& sdk = platform::device().publisherSdk();
    EXPECT_EQ(&sdk, &device->publisherSdk);
    int ready = 0;
    // Registered before initialize(), this listener must stay silent through a whole frame first.
    sdk.addReadyListener([&] { ++ready; });
    driver->step();
    EXPECT_EQ(ready, 0);  // not before initialising
    sdk.initialize();
    // The second call must not queue a second report; ready stays at 1 below.
    sdk.initialize();
    EXPECT_EQ(ready, 0);
    // The report waits for the next frame, and until then the engine counts it as pending work.
    EXPECT_TRUE(engine->hasPendingWork());
    driver->step();
    EXPECT_EQ(ready, 1);
    driver->runFrames(5);
    EXPECT_EQ(ready, 1);
    // A listener that comes late is told on the next frame, once.
    int late = 0;
    sdk.addReadyListener([&] { ++late; });
    driver->runFrames(3);
    EXPECT_EQ(late, 1);
    // Two initialize() calls and a late listener still leave a single line in the log.
    EXPECT_EQ(log.count("Publisher SDK: ready"), 1);
}

TEST_F(ShellTest, LocalSdkLogsEachNotificationWithItsFourArguments) {
    platform::attachDevice(*engine);
    auto& sdk = device->publisherSdk;
    int done = 0;
    sdk.levelStarted(platform::SdkLevelType::Regular, 1, nullptr, "");
    sdk.levelCompleted(
        platform::SdkLevelType::Regular, 1, [&] { ++done; }, "");
    // 5000000000 does not fit in 32 bits, so this checks that the level keeps its 64-bit width
    // both in the log and in the record. The quotes in the custom text must come out escaped.
    sdk.levelFailed(platform::SdkLevelType::Regular, 5000000000LL, nullptr, "say \"hi\"");
    EXPECT_EQ(log.count("Publisher SDK: LevelStarted(type 0, level 1, callback none, custom \"\")"),
              1);
    EXPECT_EQ(
        log.count("Publisher SDK: LevelCompleted(type 0, level 1, callback set, custom \"\")"), 1);
    EXPECT_EQ(log.count("Publisher SDK: LevelFailed(type 0, level 5000000000, callback none, "
                        "custom \"say \\\"hi\\\"\")"),
              1);
    ASSERT_EQ(sdk.notifications().size(), 3u);
    EXPECT_EQ(sdk.notifications()[2].level, 5000000000LL);
    // The completion callback does not run inside levelCompleted; it is delivered by the next
    // frame.
    EXPECT_EQ(done, 0);
    driver->step();
    EXPECT_EQ(done, 1);
}

// Scopes nest like a stack: the inner device replaces the outer one while it lives, and its end
// puts the outer services back. The address of the haptics service tells which device is in force.
TEST(HeadlessDeviceScope, InstallsForItsScopeAndRestoresWhatWasThere) {
    platform::Haptics* outer = nullptr;
    {
        platform::HeadlessDevice first(std::filesystem::path("/nonexistent-for-test"));
        outer = &platform::device().haptics();
        EXPECT_EQ(outer, &first.haptics);
        {
            platform::HeadlessDevice second;
            EXPECT_EQ(&platform::device().haptics(), &second.haptics);
            EXPECT_TRUE(platform::device().dataFolder().path().empty());
        }
        EXPECT_EQ(&platform::device().haptics(), outer);
    }
    // Nothing installed: inert stand-ins that never touch the machine.
    EXPECT_EQ(platform::device().installed().haptics, nullptr);
    // With no device left, the data folder is empty, opening an address reports failure, and
    // reachability reads as connected through the local network.
    EXPECT_TRUE(platform::device().dataFolder().path().empty());
    platform::LogCapture log;
    EXPECT_FALSE(platform::device().urlOpener().open("https://example.org"));
    EXPECT_EQ(platform::device().reachability().reachability(),
              platform::NetworkReachability::ReachableViaLocalArea);
}

TEST(FixedDataFolder, CreatesTheFolderOnUse) {
    const testing::TempFolder temp;
    const std::filesystem::path& root = temp.path();
    // Neither "a" nor "b" exists yet, so both levels have to be there once path() has returned.
    platform::FixedDataFolder folder(root / "a" / "b");
    EXPECT_EQ(folder.path(), root / "a" / "b");
    EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b"));
}

}  // namespace
}  // namespace carpool
