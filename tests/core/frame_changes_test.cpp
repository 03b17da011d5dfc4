// The frame loop while hooks change the scene under it: objects shown, hidden, moved
// between parents and destroyed, components enabled, disabled and added during onUpdate
// and onLateUpdate. The loop still runs every component that can run when its turn comes,
// in creation order, and no other.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.hpp"

using platform::Component;
using platform::Engine;
using platform::GameObject;

namespace {

using Journal = std::vector<std::string>;

// Notes each per-frame hook and runs what the case asks of it.
class FrameRunner : public Component {
  public:
    // The journal is held by reference and must outlive the runner; the tests declare it ahead of
    // the engine for that reason.
    FrameRunner(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    // The tag is noted before the action runs, so a runner that hides itself still shows up in the
    // update part of that frame.
    void onUpdate() override {
        journal_.push_back(tag_);
        if (onUpdateDo) onUpdateDo();
    }
    void onLateUpdate() override { journal_.push_back(tag_ + ":late"); }

    std::function<void()> onUpdateDo;

  private:
    Journal& journal_;
    std::string tag_;
};

struct FrameChange {
    const char* name;
    // Runs in a's onUpdate in the second frame. The objects are a, b, c, d (created in
    // that order, each with one FrameRunner), "shelf" (hidden, with e under it, created last)
    // and "spare" (shown, empty).
    std::function<void(Engine&, std::map<std::string, GameObject*>&, Journal&)> inUpdate;
    // What the frame with the change journals. The journal is cleared just before it, so the
    // frames run as preparation leave no trace here.
    Journal secondFrame;
    // The frame after the change, with nothing further done, which shows that the effect lasts.
    Journal thirdFrame;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FrameChange. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const FrameChange& change, std::ostream* out) {
    *out << change.name;
}

class ChangeDuringFrame : public ::testing::TestWithParam<FrameChange> {};

// The change is made from a's update because a is created first: b, c, d and e all still have
// their turn ahead of them, in both loops.
TEST_P(ChangeDuringFrame, RunsWhatCanRunWhenItsTurnComes) {
    Journal journal;
    Engine engine;
    std::map<std::string, GameObject*> objects;
    std::map<std::string, FrameRunner*> runners;
    for (const char* name : {"a", "b", "c", "d"}) {
        objects[name] = &engine.createObject(name);
        runners[name] = &objects[name]->addComponent<FrameRunner>(journal, name);
    }
    objects["shelf"] = &engine.createObject("shelf");
    objects["e"] = &engine.createObject("e", objects["shelf"]);
    runners["e"] = &objects["e"]->addComponent<FrameRunner>(journal, "e");
    objects["spare"] = &engine.createObject("spare");
    // Every runner has had its first frame, then e goes on the shelf.
    engine.step(1.0f / 60.0f);
    objects["shelf"]->setActive(false);
    // One whole frame passes with e hidden, so the case starts from a loop that already leaves e
    // out.
    engine.step(1.0f / 60.0f);

    bool done = false;
    runners["a"]->onUpdateDo = [&] {
        // a updates again in the following frame, where a repeated change would add a second
        // runner or destroy objects that are already gone.
        if (done) return;
        done = true;
        GetParam().inUpdate(engine, objects, journal);
    };
    journal.clear();
    engine.step(1.0f / 60.0f);
    EXPECT_EQ(journal, GetParam().secondFrame) << GetParam().name;
    journal.clear();
    engine.step(1.0f / 60.0f);
    EXPECT_EQ(journal, GetParam().thirdFrame) << GetParam().name;
}

// Updates of all components come before the first late update. e is absent because its parent is
// hidden. This must be defined above kFrameChanges, which copies it while the file's globals are
// initialised in order.
const Journal kAllFourRun = {"a", "b", "c", "d", "a:late", "b:late", "c:late", "d:late"};

const FrameChange kFrameChanges[] = {
    {"a later object hidden is skipped until shown",
     [](Engine&, auto& o, Journal&) { o["c"]->setActive(false); },
     {"a", "b", "d", "a:late", "b:late", "d:late"},
     {"a", "b", "d", "a:late", "b:late", "d:late"}},
    {"a later object shown runs in this frame",
     [](Engine&, auto& o, Journal&) { o["shelf"]->setActive(true); },
     {"a", "b", "c", "d", "e", "a:late", "b:late", "c:late", "d:late", "e:late"},
     {"a", "b", "c", "d", "e", "a:late", "b:late", "c:late", "d:late", "e:late"}},
    {"hidden and shown again before its turn, it runs",
     [](Engine&, auto& o, Journal&) {
         // Both calls come while c's turn is still ahead, so the pair must leave no mark: c runs
         // once, in its usual place.
         o["c"]->setActive(false);
         o["c"]->setActive(true);
     },
     kAllFourRun, kAllFourRun},
    {"the runner hides itself: its late hook waits",
     [](Engine&, auto& o, Journal&) { o["a"]->setActive(false); },
     {"a", "b", "c", "d", "b:late", "c:late", "d:late"},
     {"b", "c", "d", "b:late", "c:late", "d:late"}},
    {"moved under a hidden parent, and from it onto a shown one",
     [](Engine&, auto& o, Journal&) {
         // b drops out of both loops at once. e, made visible by its new parent before its turn,
         // runs in this very frame, and still after d, as a move does not change the creation
         // order.
         o["b"]->setParent(o["shelf"]);
         o["e"]->setParent(o["spare"]);
     },
     {"a", "c", "d", "e", "a:late", "c:late", "d:late", "e:late"},
     {"a", "c", "d", "e", "a:late", "c:late", "d:late", "e:late"}},
    {"a later component disabled, an earlier one hidden and shown",
     [](Engine&, auto& o, Journal&) {
         // The front component is the object's FrameRunner, the only one it has.
         o["d"]->components().front()->setEnabled(false);
         // a is in the middle of its own update here. Hiding and showing it must not give it a
         // second update in this frame, so "a" is expected just once.
         o["a"]->setActive(false);
         o["a"]->setActive(true);
     },
     {"a", "b", "c", "a:late", "b:late", "c:late"},
     {"a", "b", "c", "a:late", "b:late", "c:late"}},
    {"destroyed objects run to the end of the frame",
     [](Engine& e, auto& o, Journal&) {
         // Destruction is queued, so b and d still get their update and late update in this frame
         // and are missing only from the next one.
         e.destroy(*o["b"]);
         e.destroy(*o["d"]);
     },
     kAllFourRun,
     {"a", "c", "a:late", "c:late"}},
    {"a component added now starts in the next frame, after the others",
     [](Engine&, auto& o, Journal& j) { o["b"]->template addComponent<FrameRunner>(j, "new"); },
     kAllFourRun,
     {"a", "b", "c", "d", "new", "a:late", "b:late", "c:late", "d:late", "new:late"}},
};

// GoogleTest allows only letters, digits and underscores in these names, so the cases are
// numbered, as in "case0", and their sentences appear in the failure message.
INSTANTIATE_TEST_SUITE_P(Cases, ChangeDuringFrame, ::testing::ValuesIn(kFrameChanges),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// --- random changes, checked as they happen ---

struct FrameProbe;

// What the probes know of each other: the ones alive, and the last one each loop ran.
struct FrameProbeWorld {
    // Stays in creation order because probes are appended as their index rises and std::erase
    // keeps the order of the rest.
    std::vector<FrameProbe*> probes;  // alive, in creation order
    // Slot 0 is for the update loop and slot 1 for the late one. Zero means no probe has run yet
    // in this frame, which works because the first index given out is 1.
    unsigned long long lastRan[2] = {0, 0};
    std::vector<std::string> faults;
};
// The probes' hooks reach the shared record through this pointer without a null check, so it must
// be set before the first probe is created and stay set until the engine has torn down the last.
FrameProbeWorld* frameProbes = nullptr;

// Declared ahead because FrameProbe::ran() calls it, while its body needs FrameProbe to be
// complete.
void checkLoopPassed(int loop, unsigned long long upTo);

struct FrameProbe : Component {
    unsigned long long index = 0;  // creation order
    // A probe added in the middle of a frame is active before it has started. Without this flag
    // the checks would report it as skipped.
    bool started = false;
    std::function<void()> act;

    bool canRun() const { return started && isActiveAndEnabled(); }
    void onCreate() override {
        // The counter is shared by all probes of the process and does not restart, so only the
        // order of indexes means anything.
        static unsigned long long next = 0;
        index = ++next;
        frameProbes->probes.push_back(this);
    }
    void onStart() override { started = true; }
    void onDestroy() override { std::erase(frameProbes->probes, this); }
    void onUpdate() override { ran(0); }
    void onLateUpdate() override { ran(1); }

    // The checks come before act, so they see the scene as it was when the loop moved from the
    // last probe to this one. If probe 3 ran last and 7 runs now, none of 4, 5 and 6 may be able
    // to run at this point.
    void ran(int loop) {
        if (!canRun())
            frameProbes->faults.push_back("probe " + std::to_string(index) + " ran hidden");
        checkLoopPassed(loop, index);
        frameProbes->lastRan[loop] = index;
        if (act) act();
    }
};

// Every probe the loop went past since the last one it ran could not run.
void checkLoopPassed(int loop, unsigned long long upTo) {
    // Equality counts as a fault too, so a probe that runs twice in one loop is caught as well as
    // one that runs too late.
    if (upTo <= frameProbes->lastRan[loop])
        frameProbes->faults.push_back("probe " + std::to_string(upTo) + " ran out of order");
    for (const FrameProbe* p : frameProbes->probes) {
        // Probes at or before the last one run are left out: one shown after its turn has gone by
        // was not skipped, it just waits for the next frame.
        if (p->index > frameProbes->lastRan[loop] && p->index < upTo && p->canRun())
            frameProbes->faults.push_back("loop " + std::to_string(loop) + " skipped probe " +
                                          std::to_string(p->index));
    }
}

// Checks the end of each loop: nothing that could run was left behind.
struct FrameLoopEnds : platform::EngineService {
    explicit FrameLoopEnds(Engine&) {}
    // The checks rest on Input coming before both loops, Tweens between them, and the other phases
    // after the late loop.
    void onFramePhase(platform::FramePhase phase) override {
        if (!frameProbes) return;
        if (phase == platform::FramePhase::Input) {
            // Both marks go back to zero so that the new frame's first probe, whatever its index,
            // is not taken for one out of order.
            frameProbes->lastRan[0] = frameProbes->lastRan[1] = 0;
        } else if (phase == platform::FramePhase::Tweens) {
            // The largest value stands past every index, so the check covers the probes from the
            // last one run to the end of the list.
            checkLoopPassed(0, ~0ULL);
        } else {
            checkLoopPassed(1, ~0ULL);
        }
    }
};

TEST(FrameLoop, RandomChangesDuringHooksSkipNothingAndKeepTheOrder) {
    FrameProbeWorld probes;
    // Set before the inner scope and cleared after it, because the engine's teardown at the end of
    // that scope still calls the probes' onDestroy.
    frameProbes = &probes;
    {
        Engine engine;
        engine.service<FrameLoopEnds>();
        // With a fixed seed and a plain remainder instead of a standard distribution, whose
        // results differ between libraries, the same draws come out on every run.
        std::mt19937 random(19);
        // Gives 0 to n - 1. n must not be zero, so a caller drawing from a list that can run empty
        // checks it first.
        const auto below = [&](std::size_t n) {
            return static_cast<std::size_t>(random() % static_cast<unsigned>(n));
        };
        // Three roots, two of them with a group below; probes sit on leaves under any.
        std::vector<GameObject*> groups;
        for (int i = 0; i < 3; ++i) groups.push_back(&engine.createObject("root"));
        // Indexes 0 to 2 of the list are the roots, and 3 and 4 the two lower groups; the change
        // that moves a group counts on this layout.
        groups.push_back(&engine.createObject("group", groups[0]));
        groups.push_back(&engine.createObject("group", groups[1]));
        std::vector<GameObject*> leaves;
        const auto addProbe = [&] {
            GameObject& leaf = engine.createObject("leaf", groups[below(groups.size())]);
            leaves.push_back(&leaf);
            leaf.addComponent<FrameProbe>();
        };
        // Each probe gets a copy of this as its act, so it can run in any update or late update,
        // while the loop is under way.
        std::function<void()> change = [&] {
            // Draws of 4 to 9 do nothing, so about four hooks in ten make a change.
            if (below(10) >= 4) return;
            GameObject* leaf = leaves.empty() ? nullptr : leaves[below(leaves.size())];
            switch (below(7)) {
                case 0:
                    if (leaf) leaf->setActive(!leaf->activeSelf());
                    break;
                case 1: {
                    GameObject* group = groups[below(groups.size())];
                    // Hides or shows everything below the group at once, often including the probe
                    // whose hook is running.
                    group->setActive(!group->activeSelf());
                    break;
                }
                case 2:
                    if (leaf) leaf->setParent(groups[below(groups.size())]);
                    break;
                case 3:
                    // Only a lower group moves, and only to one of the roots, which never move
                    // themselves. So no group can end up beneath itself.
                    groups[3 + below(2)]->setParent(groups[below(3)]);
                    break;
                case 4:
                    if (leaf && !leaf->components().empty()) {
                        Component& c = *leaf->components().front();
                        c.setEnabled(!c.enabled());
                    }
                    break;
                case 5:
                    // Only one draw in three here destroys anything, so additions outnumber
                    // removals and the scene does not run out of probes.
                    if (leaf && below(3) == 0) {
                        // Taken off the list first, since the object is freed at the end of the
                        // frame and a later draw must not pick it.
                        std::erase(leaves, leaf);
                        engine.destroy(*leaf);
                    }
                    break;
                default:
                    // No more are added once sixty probes are alive, which bounds the work of a
                    // frame, as each run probe scans the whole list.
                    if (probes.probes.size() < 60) addProbe();
                    break;
            }
        };
        for (int i = 0; i < 30; ++i) addProbe();
        for (int frame = 0; frame < 300; ++frame) {
            for (FrameProbe* p : probes.probes) {
                // Probes created during a frame get their act here, before the next one, and until
                // then they run without changing anything.
                if (!p->act) p->act = change;
            }
            engine.step(1.0f / 60.0f);
            // Stops at the first frame with a fault, so the report is not buried under what
            // follows from it.
            if (!probes.faults.empty()) break;
        }
        EXPECT_EQ(probes.faults, std::vector<std::string>{});
        // An empty scene would pass every check, so some probes must be left at the end.
        EXPECT_GT(probes.probes.size(), 0u);
    }
    frameProbes = nullptr;
}

// The hook a Rester records and pauses.
enum class RestingHook { Update, LateUpdate };

// A component whose update or late update rests while `rest` is set: it records the frames
// that hook runs in and pauses it there, and what the case does wakes it again.
class Rester : public Component {
  public:
    // Only the hook chosen here records and pauses; the other goes on being called and does
    // nothing. That lets one list of cases serve both loops.
    Rester(Journal& journal, RestingHook hook) : journal_(journal), hook_(hook) {}
    void onUpdate() override {
        if (hook_ == RestingHook::Update) ran();
    }
    void onLateUpdate() override {
        if (hook_ == RestingHook::LateUpdate) ran();
    }
    void pause() { hook_ == RestingHook::Update ? pauseUpdate() : pauseLateUpdate(); }
    void resume() { hook_ == RestingHook::Update ? resumeUpdate() : resumeLateUpdate(); }
    // While set, each run pauses the hook again, so one resume buys exactly one more run. Cleared,
    // a single resume keeps it running.
    bool rest = true;

  private:
    void ran() {
        // Noted before the pause, so the run that puts the hook to rest is itself recorded.
        journal_.push_back(std::to_string(engine().time().frameCount));
        if (rest) pause();
    }
    Journal& journal_;
    RestingHook hook_;
};

// Runs what it is given once, in its next update or late update.
class Waker : public Component {
  public:
    std::function<void()> inUpdate;
    std::function<void()> inLateUpdate;
    void onUpdate() override {
        // The member is emptied before the call, so the action cannot run again in a later frame.
        if (inUpdate) std::exchange(inUpdate, nullptr)();
    }
    void onLateUpdate() override {
        if (inLateUpdate) std::exchange(inLateUpdate, nullptr)();
    }
};

// Both actions run between frames and may be null, which leaves that point untouched. The expected
// frames are given per hook, because a resume at the same moment can fall before one loop's turn
// and after the other's.
struct RestCase {
    const char* name;
    // Runs before frame 3, with r, `before` (made before r) and `after` (made after it).
    std::function<void(Rester& r, Waker& before, Waker& after)> beforeThird;
    std::function<void(Rester& r)> beforeFifth;
    Journal updateFrames;  // the frames (1 to 5) r's update ran in, when it rests that hook
    Journal lateFrames;    // the same for its late update
};

// A resumed hook runs in the first loop of that hook that reaches it after the resume: in
// this frame's when the resume comes ahead of its turn, else in the next frame's. So a
// component that rests while its hook would do nothing misses no work.
TEST(FrameLoop, APausedHookRestsUntilResumed) {
    // Take the resume made by the update of `after` in frame 3. r's update turn has passed by
    // then, so a resting update runs next in frame 4. The late loop of frame 3 is still to come,
    // so a resting late update runs in frame 3.
    const RestCase cases[] = {
        {"paused in its first run, never resumed", nullptr, nullptr, {"1"}, {"1"}},
        {"resumed between frames",
         [](Rester& r, Waker&, Waker&) { r.resume(); },
         nullptr,
         {"1", "3"},
         {"1", "3"}},
        {"resumed by an update ahead of its turn",
         [](Rester& r, Waker& before, Waker&) { before.inUpdate = [&r] { r.resume(); }; },
         nullptr,
         {"1", "3"},
         {"1", "3"}},
        {"resumed by an update after its turn",
         [](Rester& r, Waker&, Waker& after) { after.inUpdate = [&r] { r.resume(); }; },
         nullptr,
         {"1", "4"},
         {"1", "3"}},
        {"resumed by a late update ahead of its turn",
         [](Rester& r, Waker& before, Waker&) { before.inLateUpdate = [&r] { r.resume(); }; },
         nullptr,
         {"1", "4"},
         {"1", "3"}},
        {"resumed and told to stay awake",
         [](Rester& r, Waker&, Waker&) {
             r.rest = false;
             r.resume();
         },
         nullptr,
         {"1", "3", "4", "5"},
         {"1", "3", "4", "5"}},
        {"resumed while hidden, shown again two frames on",
         [](Rester& r, Waker&, Waker&) {
             // Being hidden and being paused are separate conditions. The resume lifts the pause
             // but nothing runs in frames 3 and 4; once shown before frame 5 the hook runs there,
             // with no second resume.
             r.gameObject().setActive(false);
             r.resume();
         },
         [](Rester& r) { r.gameObject().setActive(true); },
         {"1", "5"},
         {"1", "5"}},
        {"resumed while disabled, enabled two frames on",
         [](Rester& r, Waker&, Waker&) {
             // The same as for a hidden object, with the component's own switch holding the hook
             // back until frame 5.
             r.setEnabled(false);
             r.resume();
         },
         [](Rester& r) { r.setEnabled(true); },
         {"1", "5"},
         {"1", "5"}},
        {"awake, paused and resumed before its turn",
         [](Rester& r, Waker&, Waker&) {
             r.rest = false;
             r.resume();
         },
         [](Rester& r) {
             // With no frame between the two calls they cancel out: frame 5 still has its run, and
             // only one.
             r.pause();
             r.resume();
         },
         {"1", "3", "4", "5"},
         {"1", "3", "4", "5"}},
        {"awake, paused between frames",
         [](Rester& r, Waker&, Waker&) {
             r.rest = false;
             r.resume();
         },
         [](Rester& r) { r.pause(); },
         {"1", "3", "4"},
         {"1", "3", "4"}},
    };
    for (const RestingHook hook : {RestingHook::Update, RestingHook::LateUpdate}) {
        for (const RestCase& c : cases) {
            SCOPED_TRACE(std::string(hook == RestingHook::Update ? "update: " : "late update: ") +
                         c.name);
            Journal journal;
            Engine engine;
            // The order of these three lines is the order of turns in both loops: `before` acts
            // ahead of r, and `after` behind it.
            auto& before = engine.createObject("before").addComponent<Waker>();
            auto& r = engine.createObject("r").addComponent<Rester>(journal, hook);
            auto& after = engine.createObject("after").addComponent<Waker>();
            // Frame 2 has no action in any case, so its absence from the expected lists shows that
            // the pause made in frame 1 holds by itself.
            for (int frame = 1; frame <= 5; ++frame) {
                if (frame == 3 && c.beforeThird) c.beforeThird(r, before, after);
                if (frame == 5 && c.beforeFifth) c.beforeFifth(r);
                engine.step(1.0f / 60.0f);
            }
            EXPECT_EQ(journal, hook == RestingHook::Update ? c.updateFrames : c.lateFrames);
        }
    }
}

// --- what the loop keeps of each component between frames ---

// A top object with mid under it and leaf under mid, a runner on mid (M) and on leaf (L),
// and a hidden root "shelf". Each step makes a change between frames, then one frame.
struct KeptStateScene {
    Engine& engine;
    Journal& journal;
    GameObject& top;
    GameObject& mid;
    GameObject& leaf;
    GameObject& shelf;
    FrameRunner& m;
    FrameRunner& l;
};

struct KeptStateStep {
    std::function<void(KeptStateScene&)> change;
    // The whole journal of the one frame run after the change, not what has built up since the
    // start.
    Journal frame;
};

struct KeptStateCase {
    const char* name;
    // Steps run on one scene in turn, so each starts from the state the last one left.
    std::vector<KeptStateStep> steps;
};

TEST(FrameLoop, KeptRunStateFollowsEveryChangeBetweenFrames) {
    const Journal both = {"M", "L", "M:late", "L:late"};
    const Journal midOnly = {"M", "M:late"};
    const Journal none = {};
    // In the second case L is disabled while mid is hidden, so nothing runs either way. Showing
    // mid brings back M alone, and enabling L then gives both. The object's visibility and the
    // component's switch must each be remembered while the other keeps the hook off.
    const KeptStateCase cases[] = {
        {"top hidden and shown again",
         {{[](KeptStateScene& s) { s.top.setActive(false); }, none},
          {[](KeptStateScene& s) { s.top.setActive(true); }, both}}},
        {"disabled under a hidden parent stays off when the parent is shown",
         {{[](KeptStateScene& s) { s.mid.setActive(false); }, none},
          {[](KeptStateScene& s) { s.l.setEnabled(false); }, none},
          {[](KeptStateScene& s) { s.mid.setActive(true); }, midOnly},
          {[](KeptStateScene& s) { s.l.setEnabled(true); }, both}}},
        {"enabled while hidden runs once shown",
         {{[](KeptStateScene& s) { s.l.setEnabled(false); }, midOnly},
          {[](KeptStateScene& s) { s.leaf.setActive(false); }, midOnly},
          {[](KeptStateScene& s) { s.l.setEnabled(true); }, midOnly},
          {[](KeptStateScene& s) { s.leaf.setActive(true); }, both}}},
        {"hidden twice over: showing the top leaves mid hidden",
         {{[](KeptStateScene& s) { s.mid.setActive(false); }, none},
          {[](KeptStateScene& s) { s.top.setActive(false); }, none},
          {[](KeptStateScene& s) { s.top.setActive(true); }, none},
          {[](KeptStateScene& s) { s.mid.setActive(true); }, both}}},
        {"moved under a hidden root and back",
         {{[](KeptStateScene& s) { s.leaf.setParent(&s.shelf); }, midOnly},
          {[](KeptStateScene& s) { s.shelf.setActive(true); }, both},
          {[](KeptStateScene& s) { s.shelf.setActive(false); }, midOnly},
          {[](KeptStateScene& s) { s.leaf.setParent(&s.mid); }, both}}},
        {"a hidden subtree moved under the hidden shelf, then the shelf shown",
         {{[](KeptStateScene& s) { s.top.setActive(false); }, none},
          {[](KeptStateScene& s) { s.mid.setParent(&s.shelf); }, none},
          {[](KeptStateScene& s) { s.shelf.setActive(true); }, both},
          {[](KeptStateScene& s) { s.top.setActive(true); }, both}}},
        {"a runner added to a hidden object starts when it is shown",
         {{[](KeptStateScene& s) { s.shelf.addComponent<FrameRunner>(s.journal, "N"); }, both},
          {[](KeptStateScene& s) { s.shelf.setActive(true); },
           {"M", "L", "N", "M:late", "L:late", "N:late"}}}},
        {"destroyed while hidden does not come back",
         {{[](KeptStateScene& s) { s.leaf.setActive(false); }, midOnly},
          {[](KeptStateScene& s) { s.engine.destroy(s.l); }, midOnly},
          {[](KeptStateScene& s) { s.leaf.setActive(true); }, midOnly}}},
        {"disabled and enabled again while hidden, twice",
         {{[](KeptStateScene& s) { s.top.setActive(false); }, none},
          {[](KeptStateScene& s) {
               // M is switched off and on, so it ends enabled, while L ends disabled. Nothing runs
               // while top is hidden, and showing it brings back M only.
               s.m.setEnabled(false);
               s.m.setEnabled(true);
               s.l.setEnabled(false);
           },
           none},
          {[](KeptStateScene& s) { s.top.setActive(true); }, midOnly}}},
    };
    for (const KeptStateCase& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        Engine engine;
        GameObject& top = engine.createObject("top");
        GameObject& mid = engine.createObject("mid", &top);
        GameObject& leaf = engine.createObject("leaf", &mid);
        GameObject& shelf = engine.createObject("shelf");
        shelf.setActive(false);
        // Members in a braced list are initialised from left to right, so M's runner is made
        // before L's. The expected order of the journals depends on that.
        KeptStateScene scene{engine,
                             journal,
                             top,
                             mid,
                             leaf,
                             shelf,
                             mid.addComponent<FrameRunner>(journal, "M"),
                             leaf.addComponent<FrameRunner>(journal, "L")};
        engine.step(1.0f / 60.0f);
        // Both runners must have started and run once before any change, or the steps would test a
        // first start instead of kept state.
        ASSERT_EQ(journal, both);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            journal.clear();
            c.steps[i].change(scene);
            engine.step(1.0f / 60.0f);
            EXPECT_EQ(journal, c.steps[i].frame) << "after step " << i + 1;
        }
    }
}

}  // namespace
