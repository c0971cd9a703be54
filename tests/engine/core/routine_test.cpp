/*
 * Checks routines and delayed calls owned by a behaviour: the frame on which each one resumes, and
 * what ends it early. A test starts a coroutine that notes the frame number after its waits, moves
 * the engine on with Tick, and compares the notes with the frames expected. Each test begins at
 * frame 0, so its first Tick runs frame 1, and a Tick without a step advances a sixtieth of a
 * second, which makes a wait of 0.5 thirty frames. Guarded routines also count the release of
 * their coroutine frame, which tells a routine that ended from one that merely waits.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"
#include "support/hook_behaviour.h"

namespace engine {
namespace {

using Frames = std::vector<long long>;

// Owns routines and delayed calls; no per-frame calls of its own.
class Host : public Behaviour {
  public:
    int calls = 0;
    void Count() { ++calls; }
};

using testing_support::Hook;

// Counts its own destruction, so a test can tell that a stopped routine's frame was freed.
struct Guard {
    // Belongs to the test and must outlive the routine that holds the guard. A copied guard would
    // count twice, so Guarded builds it in place.
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

// Notes the frame after each of the given waits.
Routine WaitInTurn(std::vector<float> waits, Frames* marks) {
    // The waits are taken by value and so live in the coroutine frame; a reference would be left
    // pointing at the caller's temporary list once the first wait suspends.
    for (float seconds : waits) {
        co_await WaitForSeconds(seconds);
        marks->push_back(Time::frameCount());
    }
}

// Loops for ever, so its frame is freed only by a stop or by the end of its owner. Destroying a
// suspended coroutine runs the destructors of its locals, which is how guard reports it.
Routine Guarded(int* destroyed, Frames* marks) {
    Guard guard{destroyed};
    for (;;) {
        co_await WaitForSeconds(0);
        marks->push_back(Time::frameCount());
    }
}

class RoutineTest : public testing_support::EngineTest {
  protected:
    Host* MakeHost(const std::string& name = "Host") {
        return engine().CreateGameObject(name)->AddComponent<Host>();
    }
    long long Frame() { return engine().time.frameCount; }
};

enum class Timer { Routine, Invoke };

// Frame rates whose float frame time lies above (60) and below (50) the exact fraction, so the
// sum of frame times runs ahead of or behind the true time.
using TimingParam = std::tuple<Timer, float, int, int>;

// Uses WithParamInterface rather than TestWithParam because the fixture already derives from
// GoogleTest's Test class, and a second copy of that base would be ambiguous.
class TimingTest : public RoutineTest, public ::testing::WithParamInterface<TimingParam> {};

// Whatever the rounding of the sum of frame times, a wait of t lands on the first frame whose
// game time reaches t, never one later or one early.
TEST_P(TimingTest, LandsOnTheFirstFrameThatReachesTheWait) {
    const auto [timer, seconds, framesPerSecond, startFrame] = GetParam();
    // The 1e-3 taken off below absorbs the float error in the wait: 0.1f at 50 frames a second is
    // 5.00000007, which would round up to 6 instead of 5. Waits of 0 and -1 come out as 0 and -50,
    // and max turns both into the next frame.
    const float dt = 1.0f / static_cast<float>(framesPerSecond);
    // Exact arithmetic: the frame count that first covers the wait, and at least the next frame.
    const int frames = std::max(
        1, static_cast<int>(std::ceil(static_cast<double>(seconds) * framesPerSecond - 1e-3)));
    Host* host = MakeHost();
    // Starting from frame 6000 lets rounding errors pile up in the summed game time before the
    // wait begins.
    Tick(startFrame, dt);
    Frames marks;
    if (timer == Timer::Routine) {
        host->StartCoroutine(WaitInTurn({seconds}, &marks));
    } else {
        host->Invoke([&] { marks.push_back(Frame()); }, seconds);
    }
    Tick(frames - 1, dt);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(marks.empty()) << "ran after " << marks.front() - startFrame << " of " << frames
                               << " frames";
    // Runs past the due frame, so a late or repeated call shows up in marks.
    Tick(frames + 1, dt);
    EXPECT_EQ(marks, Frames{startFrame + frames});
}

// Test names take no sign or decimal point, so -1.0f first gives "-1000" and then "Minus1000",
// while 1/60 rounds to 17. The rounded milliseconds must stay distinct, as GoogleTest refuses
// duplicate names.
std::string TimingName(const ::testing::TestParamInfo<TimingParam>& info) {
    const auto [timer, seconds, framesPerSecond, startFrame] = info.param;
    std::string ms = std::to_string(static_cast<int>(std::lround(seconds * 1000.0f)));
    if (seconds < 0.0f) {
        ms = "Minus" + ms.substr(1);
    }
    return std::string(timer == Timer::Routine ? "Routine" : "Invoke") + ms + "msAt" +
           std::to_string(framesPerSecond) + "FpsFromFrame" + std::to_string(startFrame);
}

INSTANTIATE_TEST_SUITE_P(Waits, TimingTest,
                         ::testing::Combine(::testing::Values(Timer::Routine, Timer::Invoke),
                                            ::testing::Values(0.0f, -1.0f, 0.001f, 1.0f / 60.0f,
                                                              0.05f, 0.1f, 0.2f, 0.3f, 0.7f, 1.0f,
                                                              2.5f),
                                            ::testing::Values(60, 50), ::testing::Values(0, 6000)),
                         TimingName);

TEST_F(RoutineTest, RunsToItsFirstPauseAtOnceAndAWaitOfZeroFromAnUpdateResumesNextFrame) {
    Hook* hook = engine().CreateGameObject("Hook")->AddComponent<Hook>();
    Tick(3);
    Frames marks;
    bool ranAtOnce = false;
    hook->onNextUpdate = [&] {
        hook->StartCoroutine(WaitInTurn({0.0f, 0.0f}, &marks));
        ranAtOnce = true;
        // The negated frame number marks the update itself, so -4 followed by 5 and 6 shows that
        // neither wait ended within frame 4.
        marks.push_back(-Frame());
    };
    Tick();
    EXPECT_TRUE(ranAtOnce);
    EXPECT_EQ(marks, Frames{-4}) << "the routine steps of this frame already ran";
    Tick(3);
    EXPECT_EQ(marks, (Frames{-4, 5, 6}));
}

TEST_F(RoutineTest, SuccessiveWaitsCountFromWhenEachBegins) {
    Host* host = MakeHost();
    Frames marks;
    // Each wait starts where the last one ended: the first zero ends at 1, 0.5 takes 30 frames to
    // 31, the next zero one to 32, 0.25 takes 15 to 47, and one frame's time ends at 48.
    host->StartCoroutine(WaitInTurn({0.0f, 0.5f, 0.0f, 0.25f, 1.0f / 60.0f}, &marks));
    Tick(60);
    EXPECT_EQ(marks, (Frames{1, 31, 32, 47, 48}));
}

Routine Outer(Behaviour* owner, Frames* outerMarks, Frames* innerMarks) {
    co_await WaitForSeconds(0.1f);
    outerMarks->push_back(Time::frameCount());
    // The inner routine is started, not awaited, so both run side by side from frame 6: the inner
    // one wakes at 12 and 18, the outer one three frames on, at 9.
    owner->StartCoroutine(WaitInTurn({0.1f, 0.1f}, innerMarks));
    co_await WaitForSeconds(0.05f);
    outerMarks->push_back(Time::frameCount());
}

TEST_F(RoutineTest, ARoutineStartedByARoutineKeepsItsOwnClock) {
    Host* host = MakeHost();
    Frames outerMarks;
    Frames innerMarks;
    host->StartCoroutine(Outer(host, &outerMarks, &innerMarks));
    Tick(30);
    EXPECT_EQ(outerMarks, (Frames{6, 9}));
    EXPECT_EQ(innerMarks, (Frames{12, 18}));
    EXPECT_EQ(engine().scheduler.RoutineCount(), 0u) << "finished routines are let go";
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatRoutine) {
    Host* host = MakeHost();
    Frames stopped;
    Frames kept;
    int destroyed = 0;
    const RoutineId id = host->StartCoroutine(Guarded(&destroyed, &stopped));
    host->StartCoroutine(WaitInTurn({0.0f, 0.0f, 0.0f}, &kept));
    Tick();
    host->StopCoroutine(id);
    Tick(2);
    EXPECT_EQ(stopped, Frames{1});
    EXPECT_EQ(kept, (Frames{1, 2, 3}));
    EXPECT_EQ(destroyed, 1) << "the stopped routine's frame is freed";
}

TEST_F(RoutineTest, StopAllCoroutinesEndsThisBehavioursRoutinesOnly) {
    Host* host = MakeHost();
    // Sits on the same object, so stopping by object instead of by behaviour would wrongly end its
    // routine as well.
    Host* sibling = host->gameObject()->AddComponent<Host>();
    Frames mine;
    Frames theirs;
    int destroyed = 0;
    host->StartCoroutine(Guarded(&destroyed, &mine));
    host->StartCoroutine(Guarded(&destroyed, &mine));
    sibling->StartCoroutine(WaitInTurn({0.0f, 0.0f}, &theirs));
    Tick();
    host->StopAllCoroutines();
    Tick(2);
    EXPECT_EQ(mine, (Frames{1, 1}));
    EXPECT_EQ(theirs, (Frames{1, 2}));
    EXPECT_EQ(destroyed, 2);

    host->StartCoroutine(WaitInTurn({0.0f}, &mine));
    Tick();
    EXPECT_EQ(mine, (Frames{1, 1, 4})) << "a later routine is not affected";
}

Routine StopsItself(Behaviour* owner, Frames* marks) {
    co_await WaitForSeconds(0);
    marks->push_back(Time::frameCount());
    // The body is still running here, and a coroutine may be destroyed only while suspended. Its
    // frame therefore has to last until the next co_await, after which the second note must not be
    // made.
    owner->StopAllCoroutines();
    co_await WaitForSeconds(0);
    marks->push_back(Time::frameCount());
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    Host* host = MakeHost();
    Frames marks;
    host->StartCoroutine(StopsItself(host, &marks));
    Tick(4);
    EXPECT_EQ(marks, Frames{1});
    EXPECT_EQ(engine().scheduler.RoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwnersObject) {
    Hook* hook = engine().CreateGameObject("Hook")->AddComponent<Hook>();
    Frames marks;
    int destroyed = 0;
    hook->StartCoroutine(Guarded(&destroyed, &marks));
    Tick(2);
    // Runs in frame 3, in which the routine is due as well, so marks may hold no 3.
    hook->onNextUpdate = [&] { Behaviour::Destroy(hook->gameObject()); };
    Tick();
    EXPECT_EQ(marks, (Frames{1, 2})) << "destroyed objects run nothing more, even this frame";
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(engine().scheduler.RoutineCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheBehaviourAloneEndsItsRoutines) {
    Host* host = MakeHost();
    Frames marks;
    int destroyed = 0;
    host->StartCoroutine(Guarded(&destroyed, &marks));
    Tick();
    // Only the component goes here; the object is left alone, so the routine's end must follow
    // from the behaviour itself.
    Behaviour::Destroy(host);
    Tick(2);
    EXPECT_EQ(marks, Frames{1});
    EXPECT_EQ(destroyed, 1);
}

struct Deactivation {
    const char* name;
    // Whether a frame passes between deactivation and reactivation.
    bool tickWhileInactive;
    // Deactivate the parent rather than the owner's own object.
    bool viaParent;
};

void PrintTo(const Deactivation& c, std::ostream* out) {
    *out << c.name;
}

class DeactivationTest : public RoutineTest, public ::testing::WithParamInterface<Deactivation> {};

// A stopped object's routines do not come back when it is activated again, however soon.
TEST_P(DeactivationTest, RoutinesEndWhenTheOwnerGoesInactive) {
    const Deactivation c = GetParam();
    Host* host = MakeHost("Child");
    GameObject* parent = engine().CreateGameObject("Parent");
    host->transform()->SetParent(parent->transform());
    GameObject* switched = c.viaParent ? parent : host->gameObject();
    Frames marks;
    int destroyed = 0;
    host->StartCoroutine(Guarded(&destroyed, &marks));
    Tick();

    // In the cases with no frame in between, the object is active again before anything runs, so a
    // check made only while stepping routines would miss the change. In the parent cases the
    // owner's own object is not switched at all, yet its routine must end too.
    switched->SetActive(false);
    if (c.tickWhileInactive) {
        Tick();
    }
    switched->SetActive(true);
    Tick(3);
    EXPECT_EQ(marks, Frames{1});
    EXPECT_EQ(destroyed, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, DeactivationTest,
                         ::testing::Values(Deactivation{"OwnObjectForAFrame", true, false},
                                           Deactivation{"OwnObjectBetweenFrames", false, false},
                                           Deactivation{"ParentForAFrame", true, true},
                                           Deactivation{"ParentBetweenFrames", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, DisablingTheBehaviourLeavesItsRoutinesRunning) {
    Host* host = MakeHost();
    Frames marks;
    host->StartCoroutine(WaitInTurn({0.0f, 0.0f}, &marks));
    // Disabled before the first frame, yet both waits still end on time, unlike after deactivating
    // the object.
    host->SetEnabled(false);
    Tick(2);
    EXPECT_EQ(marks, (Frames{1, 2}));
}

TEST_F(RoutineTest, InvokeCallsAMethodOnceAfterTheDelay) {
    Host* host = MakeHost();
    host->Invoke(&Host::Count, 0.5f);
    // One frame short of the 30 that 0.5 takes; the 60 frames at the end show that the call does
    // not repeat.
    Tick(29);
    EXPECT_EQ(host->calls, 0);
    Tick();
    EXPECT_EQ(host->calls, 1);
    Tick(60);
    EXPECT_EQ(host->calls, 1);
}

TEST_F(RoutineTest, InvokeFromAnUpdateCountsFromThatFrame) {
    Hook* hook = engine().CreateGameObject("Hook")->AddComponent<Hook>();
    Tick(5);
    Frames marks;
    // Made in frame 6, so 0.1 falls due six frames later, at 12; counting from the end of frame 5
    // would give 11.
    hook->onNextUpdate = [&] { hook->Invoke([&] { marks.push_back(Frame()); }, 0.1f); };
    Tick(12);
    EXPECT_EQ(marks, Frames{12});
}

TEST_F(RoutineTest, CancelInvokeDropsThisBehavioursPendingCallsOnly) {
    Host* host = MakeHost();
    Host* other = MakeHost("Other");
    host->Invoke(&Host::Count, 0.1f);
    host->Invoke(&Host::Count, 0.5f);
    other->Invoke(&Host::Count, 0.1f);
    Tick(3);
    // After frame 3 both of the host's calls, due at 6 and 30, are still waiting. The new one is
    // due at 15, and the 60 frames pass all three times, so a call that outlived the cancel would
    // be counted.
    host->CancelInvoke();
    host->Invoke(&Host::Count, 0.2f);
    Tick(60);
    EXPECT_EQ(host->calls, 1) << "only the call made after the cancel";
    EXPECT_EQ(other->calls, 1);
}

TEST_F(RoutineTest, DelayedCallsAreDroppedWithTheirBehaviour) {
    Hook* hook = engine().CreateGameObject("Hook")->AddComponent<Hook>();
    Host* host = hook->gameObject()->AddComponent<Host>();
    Host* later = MakeHost("Later");
    Tick();
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.05f);
    later->Invoke([&] { ++calls; }, 0.5f);
    // The first call was made after frame 1 and takes three frames, so these two stop one frame
    // before it is due.
    Tick(2);
    // Destroyed in the very frame the call falls due: the call must not reach it.
    hook->onNextUpdate = [&] { Behaviour::Destroy(hook->gameObject()); };
    Tick();
    EXPECT_EQ(calls, 0);
    // Its call would come at frame 31, well within the 60 frames that follow.
    Behaviour::Destroy(later);
    Tick(60);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
