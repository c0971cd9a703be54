#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

struct Reading {
    bool down;
    bool held;
    bool up;
    Vector3 position;

    bool operator==(const Reading&) const = default;
};

// Lets GoogleTest print a reading when a comparison fails. The z coordinate is left out, though
// equality does compare it.
std::ostream& operator<<(std::ostream& out, const Reading& r) {
    return out << "{down " << r.down << ", held " << r.held << ", up " << r.up << ", at "
               << r.position.x << "," << r.position.y << "}";
}

// Reads the pointer the way game code does, from inside its update.
class Reader : public Behaviour {
  public:
    Reading last{};
    bool otherButtons = false;
    void Update() override {
        last = {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                Input::mousePosition()};
        // Latches: once button 1 has shown anything in any frame it stays true, so one check at
        // the end of a test covers all its frames.
        otherButtons = otherButtons || Input::GetMouseButtonDown(1) || Input::GetMouseButton(1) ||
                       Input::GetMouseButtonUp(1);
    }
};

class InputTest : public testing_support::EngineTest {
  protected:
    // Member initialisers run after the base constructor, so the engine already exists here, and
    // the reader is in place before the first tick.
    Reader* reader = engine().CreateGameObject("Reader")->AddComponent<Reader>();

    // Only queues the event; nothing changes for the reader until Frame() ticks.
    void Send(PointerAction action, float x, float y) { engine().input.Queue({action, {x, y}}); }
    Reading Frame() {
        Tick();
        return reader->last;
    }
};

TEST_F(InputTest, APressHoldAndReleaseEachShowForTheirOwnFrame) {
    Send(PointerAction::Press, 10, 20);
    // In the frame of the press, down and held are both true.
    EXPECT_EQ(Frame(), (Reading{true, true, false, {10, 20, 0}}));
    EXPECT_EQ(Frame(), (Reading{false, true, false, {10, 20, 0}})) << "held, no longer pressed";
    Send(PointerAction::Move, 30, 40);
    EXPECT_EQ(Frame(), (Reading{false, true, false, {30, 40, 0}}));
    Send(PointerAction::Release, 35, 45);
    EXPECT_EQ(Frame(), (Reading{false, false, true, {35, 45, 0}}));
    EXPECT_EQ(Frame(), (Reading{false, false, false, {35, 45, 0}})) << "the position stays";
    EXPECT_FALSE(reader->otherButtons);
}

TEST_F(InputTest, ATapWithinOneFrameIsBothPressedAndReleased) {
    Send(PointerAction::Press, 5, 5);
    Send(PointerAction::Release, 6, 6);
    // The button is up again once both events are applied, so held is false, yet neither edge is
    // lost. The position is that of the last event, 6,6.
    EXPECT_EQ(Frame(), (Reading{true, false, true, {6, 6, 0}}));
    EXPECT_EQ(Frame(), (Reading{false, false, false, {6, 6, 0}}));
}

TEST_F(InputTest, AReleaseWithoutAPressIsNotAReleaseAndMovesAlone) {
    Send(PointerAction::Release, 7, 8);
    // The release gives no edge because nothing was held, but its position still moves the
    // pointer.
    EXPECT_EQ(Frame(), (Reading{false, false, false, {7, 8, 0}}));
    Send(PointerAction::Move, 9, 9);
    EXPECT_EQ(Frame(), (Reading{false, false, false, {9, 9, 0}}));
}

// An event arriving while a frame runs belongs to the next frame: the frame has already read
// the pointer.
TEST_F(InputTest, EventsQueuedDuringAFrameShowInTheNext) {
    class Presser : public Behaviour {
      public:
        void Update() override { Engine::Current().input.Queue({PointerAction::Press, {1, 2}}); }
    };
    GameObject* presser = engine().CreateGameObject("Presser");
    presser->AddComponent<Presser>();
    Tick();
    // The press was queued while this tick ran, so it is still waiting when the tick returns.
    EXPECT_FALSE(engine().input.pressedThisFrame);
    // Without this the presser would queue another press in the next frame. Destroy stops its
    // updates at once, so only the first press is seen below.
    engine().Destroy(presser);
    EXPECT_EQ(Frame(), (Reading{true, true, false, {1, 2, 0}}));
}

// One step of a key case: the events queued before a tick and the state expected after it. An
// empty list stands for a frame with no news, where only held may carry over.
struct KeyFrame {
    // The key's events that arrive before this frame, in order: true down, false up.
    std::vector<bool> events;
    bool down;
    bool held;
};

struct KeyCase {
    const char* name;
    std::vector<KeyFrame> frames;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

// Samples Space each frame and latches any sign of a few other keys, so that an event applied to
// the wrong key is noticed.
class KeyReader : public Behaviour {
  public:
    bool down = false;
    bool held = false;
    bool othersSeen = false;
    void Update() override {
        down = Input::GetKeyDown(KeyCode::Space);
        held = Input::GetKey(KeyCode::Space);
        othersSeen = othersSeen || Input::GetKey(KeyCode::Return) || Input::GetKey(KeyCode::A) ||
                     Input::GetKeyDown(KeyCode::Return);
    }
};

// The engine fixture is already a GoogleTest fixture, so the parameter comes from the interface
// class and not from TestWithParam, which would bring in a second test base.
class InputKeyTest : public testing_support::EngineTest,
                     public ::testing::WithParamInterface<KeyCase> {};

TEST_P(InputKeyTest, AKeyIsPressedInTheFrameItWentDownAndHeldUntilItGoesUp) {
    auto* reader = engine().CreateGameObject("Reader")->AddComponent<KeyReader>();
    int index = 0;
    for (const KeyFrame& frame : GetParam().frames) {
        // All events of a step are queued before its single tick, so {true, false} means down and
        // up inside one frame.
        for (bool down : frame.events) {
            engine().input.Queue(KeyEvent{KeyCode::Space, down});
        }
        Tick();
        EXPECT_EQ(reader->down, frame.down) << "frame " << index;
        EXPECT_EQ(reader->held, frame.held) << "frame " << index;
        ++index;
    }
    EXPECT_FALSE(reader->othersSeen) << "one key's events leave the others alone";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, InputKeyTest,
    ::testing::Values(
        KeyCase{
            "DownHeldUp",
            {{{true}, true, true}, {{}, false, true}, {{false}, false, false}, {{}, false, false}}},
        // A key struck between two frames still counts as struck.
        KeyCase{"DownAndUpWithinAFrame", {{{true, false}, true, false}, {{}, false, false}}},
        // The system repeats a key held down; the repeat is no second press.
        KeyCase{"RepeatedDownIsOnePress",
                {{{true}, true, true}, {{true}, false, true}, {{true, true}, false, true}}},
        KeyCase{"UpWithoutDown", {{{false}, false, false}}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// What an observer is told, one line per event in the order the frame took them.
class Watcher : public InputObserver {
  public:
    std::vector<std::string> seen;
    void Took(const PointerEvent& event) override {
        seen.push_back("frame " + std::to_string(Time::frameCount()) + " pointer " +
                       std::to_string(static_cast<int>(event.action)) + " at " +
                       std::to_string(static_cast<int>(event.position.x)));
    }
    void Took(const KeyEvent& event) override {
        seen.push_back("frame " + std::to_string(Time::frameCount()) + " key " +
                       std::to_string(static_cast<int>(event.key)) +
                       (event.down ? " down" : " up"));
    }
};

TEST_F(InputTest, AnObserverIsToldOfEveryEventAsTheFrameTakesItIn) {
    class LateTapper : public Behaviour {
      public:
        void Update() override { Engine::Current().input.ApplyNow({PointerAction::Press, {9, 0}}); }
    };
    Watcher watcher;
    engine().input.SetObserver(&watcher);
    Send(PointerAction::Press, 1, 0);
    engine().input.Queue(KeyEvent{KeyCode::Space, true});
    Send(PointerAction::Move, 2, 0);
    EXPECT_TRUE(watcher.seen.empty()) << "queued events are not taken until a frame begins";
    Tick();
    GameObject* tapper = engine().CreateGameObject("Tapper");
    tapper->AddComponent<LateTapper>();
    Tick();
    engine().Destroy(tapper);
    engine().input.SetObserver(nullptr);
    Send(PointerAction::Release, 3, 0);
    Tick();
    // The pointer's queue is taken before the keys'; a late event in the frame it was added to.
    EXPECT_EQ(watcher.seen,
              (std::vector<std::string>{"frame 1 pointer 0 at 1", "frame 1 pointer 1 at 2",
                                        "frame 1 key 4 down", "frame 2 pointer 0 at 9"}));
}

}  // namespace
}  // namespace engine
