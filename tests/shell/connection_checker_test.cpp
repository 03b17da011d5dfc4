// The connectivity watcher: connected actions every connected frame, offline actions once
// every `showInSeconds` of game time while offline.

#include "shell/connection_checker.hpp"
#include "shell_fixture.hpp"

namespace carpool {
namespace {

using testing_support::ShellTest;

class Connection : public ShellTest {
  protected:
    Connection() {
        driver->setFrameStep(0.25f);  // exact in binary, so the offline timer is too
        checker = &engine->createObject("Checker").addComponent<ConnectionChecker>();
        checker->onConnection.add([this] { ++connected; });
        checker->onNoConnection.add([this] { offlineAt.push_back(engine->time().time); });
    }
    void setOnline(bool online) {
        device->reachability.value = online ? platform::NetworkReachability::ReachableViaCarrier
                                            : platform::NetworkReachability::NotReachable;
    }
    ConnectionChecker* checker = nullptr;
    int connected = 0;
    std::vector<double> offlineAt;
};

TEST_F(Connection, ConnectedFramesRunTheConnectedActionsEveryFrame) {
    EXPECT_EQ(ConnectionChecker::instance, checker);
    driver->runFrames(3);
    EXPECT_EQ(connected, 3);
    EXPECT_TRUE(checker->connection);
    EXPECT_TRUE(offlineAt.empty());
}

TEST_F(Connection, OfflineActionsRunEveryThirtySecondsAndReconnectingResets) {
    driver->step();
    setOnline(false);
    double lost = engine->time().time;
    driver->runFor(95.0f);
    EXPECT_FALSE(checker->connection);
    EXPECT_EQ(offlineAt, (std::vector<double>{lost + 30.0, lost + 60.0, lost + 90.0}));

    // Back online: connected at once, the timer starts again from zero.
    setOnline(true);
    int before = connected;
    driver->step();
    EXPECT_EQ(connected, before + 1);
    EXPECT_EQ(checker->t, 0.0f);
    setOnline(false);
    lost = engine->time().time;
    offlineAt.clear();
    driver->runFor(40.0f);
    EXPECT_EQ(offlineAt, (std::vector<double>{lost + 30.0}));
}

TEST_F(Connection, OfflineTimerCountsGameTime) {
    driver->step();
    engine->time().timeScale = 2.0f;
    checker->showInSeconds = 10;
    setOnline(false);
    driver->runFor(5.0f);  // ten seconds of game time
    EXPECT_EQ(offlineAt.size(), 1u);
}

}  // namespace
}  // namespace carpool
