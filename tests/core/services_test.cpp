// Engine services: one of each type per engine, made on first use (a service may ask for
// others while it is made), run in the order they were made, and never found in another
// engine, before or after.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"

using platform::Engine;
using platform::EngineService;
using platform::FramePhase;

namespace {

std::vector<std::string>* serviceRuns = nullptr;

struct Noting : EngineService {
    explicit Noting(std::string name) : name_(std::move(name)) {}
    void onFramePhase(FramePhase phase) override {
        if (serviceRuns && phase == FramePhase::Input) serviceRuns->push_back(name_);
    }

  private:
    std::string name_;
};
struct InnerService : Noting {
    explicit InnerService(Engine&) : Noting("inner") {}
};
// Asks for the inner service while it is made, so the inner one is made (and runs) first.
struct OuterService : Noting {
    explicit OuterService(Engine& engine)
        : Noting("outer"), inner(engine.service<InnerService>()) {}
    InnerService& inner;
};
struct LoneService : Noting {
    explicit LoneService(Engine&) : Noting("lone") {}
};

TEST(Services, OnePerTypeAndEngineMadeOnFirstUseRunInTheOrderMade) {
    std::vector<std::string> runs;
    serviceRuns = &runs;
    {
        Engine first;
        EXPECT_EQ(first.findService<OuterService>(), nullptr);
        EXPECT_EQ(first.findService<InnerService>(), nullptr);
        LoneService& lone = first.service<LoneService>();
        OuterService& outer = first.service<OuterService>();
        EXPECT_EQ(&first.service<LoneService>(), &lone);
        EXPECT_EQ(&first.service<OuterService>(), &outer);
        EXPECT_EQ(first.findService<InnerService>(), &outer.inner);
        EXPECT_EQ(&first.service<InnerService>(), &outer.inner);
        first.step(1.0f / 60.0f);
        EXPECT_EQ(runs, (std::vector<std::string>{"lone", "inner", "outer"}));

        // A second engine alive beside the first has its own, made when it asks.
        runs.clear();
        Engine second;
        EXPECT_EQ(second.findService<LoneService>(), nullptr);
        EXPECT_EQ(second.findService<OuterService>(), nullptr);
        InnerService& inner = second.service<InnerService>();
        EXPECT_NE(&inner, &outer.inner);
        EXPECT_EQ(second.findService<LoneService>(), nullptr);
        second.step(1.0f / 60.0f);
        EXPECT_EQ(runs, (std::vector<std::string>{"inner"}));
        EXPECT_EQ(first.findService<InnerService>(), &outer.inner);
    }
    // One made after both are gone starts with none.
    Engine later;
    EXPECT_EQ(later.findService<LoneService>(), nullptr);
    EXPECT_EQ(later.findService<InnerService>(), nullptr);
    EXPECT_EQ(later.findService<OuterService>(), nullptr);
    serviceRuns = nullptr;
}

}  // namespace
