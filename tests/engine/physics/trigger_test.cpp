/*
 * Checks when volumes raise trigger entries, for boxes in space and for flat boxes in the plane.
 * The helpers build an object with a collider and a probe; a test then moves, switches, reparents
 * or destroys objects and ticks, and the step reports new pairs to the probes. Changes made
 * between two ticks are seen together by the next one, so the placing of each Tick is part of what
 * is tested. The probes never clear their lists, so an expected list holds the test's whole
 * history up to that point.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// Records the trigger entries its object hears, by the name of the other volume's object.
class TriggerProbe : public Behaviour {
  public:
    std::vector<std::string> entered;
    std::vector<std::string> entered2D;
    // Optional; lets a test act from inside an entry, while the other entries of the same step may
    // still be waiting.
    std::function<void(Collider&)> onEnter;

    void OnTriggerEnter(Collider& other) override {
        // The name is stored before the hook runs, so the entry stays on record even if the hook
        // destroys the other object or disables a volume.
        entered.push_back(other.name());
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerEnter2D(Collider2D& other) override { entered2D.push_back(other.name()); }
};

using Names = std::vector<std::string>;

class TriggerTest : public testing_support::EngineTest {
  protected:
    // Raw pointers into an object made by the engine; they must not be followed once that object
    // has been destroyed.
    struct Volume {
        GameObject* object;
        BoxCollider* box;
        TriggerProbe* probe;
    };
    struct Volume2D {
        GameObject* object;
        BoxCollider2D* box;
        TriggerProbe* probe;
    };

    // Position and size are in place before the first Tick, so a volume made here is first stepped
    // where the test put it. With the default size, two boxes along one axis overlap while their
    // centres are less than 1 apart.
    Volume Box(const std::string& name, const Vector3& position,
               const Vector3& size = Vector3(1.0f), bool isTrigger = true) {
        GameObject* object = engine().CreateGameObject(name);
        object->transform()->SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(isTrigger);
        return {object, box, object->AddComponent<TriggerProbe>()};
    }
    // The position keeps its z although the box is flat, which lets a test place flat volumes at
    // different depths.
    Volume2D Box2D(const std::string& name, const Vector3& position,
                   const Vector2& size = Vector2(1.0f)) {
        GameObject* object = engine().CreateGameObject(name);
        object->transform()->SetPosition(position);
        auto* box = object->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return {object, box, object->AddComponent<TriggerProbe>()};
    }
};

TEST_F(TriggerTest, EntryIsRaisedOnceOnBothSidesWhenVolumesStartToOverlap) {
    Volume hand = Box("Hand", {0, 0, 0});
    Volume coin = Box("Coin", {5, 0, 0});
    Tick();
    EXPECT_EQ(hand.probe->entered, Names{});

    // Half a unit between centres, against 0.5 + 0.5 of half sizes, so the boxes now overlap.
    coin.object->transform()->SetPosition({0.5f, 0, 0});
    Tick();
    EXPECT_EQ(hand.probe->entered, Names{"Coin"});
    EXPECT_EQ(coin.probe->entered, Names{"Hand"});

    // Still overlapping, and moving inside each other: no new entry.
    coin.object->transform()->SetPosition({0.2f, 0, 0});
    Tick(10);
    EXPECT_EQ(hand.probe->entered, Names{"Coin"});
    EXPECT_EQ(coin.probe->entered, Names{"Hand"});

    // The step spent apart is what ends the pair. Without this Tick the coin would go from one
    // overlapping place to another and no second entry would be due.
    coin.object->transform()->SetPosition({5, 0, 0});
    Tick();
    coin.object->transform()->SetPosition({0, 0.5f, 0});
    Tick();
    EXPECT_EQ(hand.probe->entered, (Names{"Coin", "Coin"}));
    EXPECT_EQ(coin.probe->entered, (Names{"Hand", "Hand"}));
    EXPECT_TRUE(hand.probe->entered2D.empty());
}

TEST_F(TriggerTest, VolumesThatBeginInsideEachOtherEnterOnTheirFirstStep) {
    Volume a = Box("A", {0, 0, 0});
    // The centres are 0.9 apart and the half sizes add up to 1, so the pair overlaps with no
    // earlier step in which it was apart.
    Volume b = Box("B", {0, 0, 0.9f});
    Tick();
    EXPECT_EQ(a.probe->entered, Names{"B"});
    EXPECT_EQ(b.probe->entered, Names{"A"});
}

TEST_F(TriggerTest, OneTriggerIsEnoughAndTwoSolidVolumesNeverEnter) {
    Volume trigger = Box("Trigger", {0, 0, 0});
    Volume solid = Box("Solid", {0.5f, 0, 0}, Vector3(1.0f), false);
    // The solids span 0 to 1 and -1 to 0 in x, so they share the face at x = 0 while both overlap
    // the trigger. Each must still hear the trigger alone.
    Volume otherSolid = Box("OtherSolid", {-0.5f, 0, 0}, Vector3(1.0f), false);
    Tick();
    // The comparison is ordered: the entries are expected in the order the solids were created.
    EXPECT_EQ(trigger.probe->entered, (Names{"Solid", "OtherSolid"}));
    EXPECT_EQ(solid.probe->entered, Names{"Trigger"});
    EXPECT_EQ(otherSolid.probe->entered, Names{"Trigger"});
}

TEST_F(TriggerTest, VolumesOfOneObjectDoNotMeetEachOther) {
    Volume a = Box("A", {0, 0, 0});
    // A second trigger on the same object; if the pair counted, the probe would hear its own
    // object's name.
    a.object->AddComponent<BoxCollider>()->SetIsTrigger(true);
    Tick();
    EXPECT_TRUE(a.probe->entered.empty());
}

TEST_F(TriggerTest, EveryEnabledBehaviourOfTheObjectHearsTheEntry) {
    Volume a = Box("A", {0, 0, 0});
    Box("B", {0.5f, 0, 0});
    auto* second = a.object->AddComponent<TriggerProbe>();
    auto* disabled = a.object->AddComponent<TriggerProbe>();
    // Only the behaviour is disabled. The object and its collider stay in play, so the other two
    // probes still hear B.
    disabled->SetEnabled(false);
    Tick();
    EXPECT_EQ(a.probe->entered, Names{"B"});
    EXPECT_EQ(second->entered, Names{"B"});
    EXPECT_TRUE(disabled->entered.empty());
}

// One bar at the origin with its turn and scale, and whether its world bounds reach a second box.
struct TurnCase {
    std::string name;
    Vector3 size;
    Vector3 euler;
    Vector3 scale;
    // Where the other unit box stands.
    Vector3 other;
    bool meets;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

// TriggerTest already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class TurnedBoxTest : public TriggerTest, public ::testing::WithParamInterface<TurnCase> {};

// A 4 x 0.2 x 0.2 bar reaches 2 along its length; a unit box at 2.3 along z is 1.8 away.
const std::vector<TurnCase> TurnCases = {
    {"UnturnedBarMissesAlongZ", {4, 0.2f, 0.2f}, {0, 0, 0}, {1, 1, 1}, {0, 0, 2.3f}, false},
    {"BarTurnedAboutYReachesAlongZ", {4, 0.2f, 0.2f}, {0, 90, 0}, {1, 1, 1}, {0, 0, 2.3f}, true},
    {"BarTurnedAboutYNoLongerReachesAlongX",
     {4, 0.2f, 0.2f},
     {0, 90, 0},
     {1, 1, 1},
     {2.3f, 0, 0},
     false},
    {"BarTurnedAboutZReachesUp", {4, 0.2f, 0.2f}, {0, 0, 90}, {1, 1, 1}, {0, 2.3f, 0}, true},
    {"BarTurnedHalfwayCoversTheBoxOfItsCorners",
     {4, 0.2f, 0.2f},
     {0, 45, 0},
     {1, 1, 1},
     {1.6f, 0, 1.6f},
     true},
    {"ScaledBoxReachesFurther", {1, 1, 1}, {0, 0, 0}, {3, 1, 1}, {1.8f, 0, 0}, true},
    {"UnscaledBoxDoesNotReach", {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {1.8f, 0, 0}, false},
};

// The bounds around the turned corners decide, not the turned box itself. At 45 degrees the bar
// covers (2 + 0.1) * 0.707 = 1.48 in both x and z, and the other box at 1.6 begins at 1.1, so they
// meet. A unit box scaled by 3 reaches 1.5, past the 1.3 where a box at 1.8 begins.
TEST_P(TurnedBoxTest, CoversTheBoxOfItsTurnedCorners) {
    const TurnCase& c = GetParam();
    Volume bar = Box("Bar", {0, 0, 0}, c.size);
    // Turn and scale are set after the collider was added but before the first Tick, so the step
    // has to read the transform as it stands then.
    bar.object->transform()->SetLocalEulerAngles(c.euler);
    bar.object->transform()->SetLocalScale(c.scale);
    Volume other = Box("Other", c.other);
    Tick();
    // Both sides are held to the same answer, so an entry reported to one of them alone fails.
    EXPECT_EQ(!bar.probe->entered.empty(), c.meets);
    EXPECT_EQ(!other.probe->entered.empty(), c.meets);
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnedBoxTest, ::testing::ValuesIn(TurnCases),
                         [](const ::testing::TestParamInfo<TurnCase>& info) {
                             return info.param.name;
                         });

TEST_F(TriggerTest, AVolumeFollowsItsParentAndItsCentre) {
    GameObject* runner = engine().CreateGameObject("Runner");
    Volume hand = Box("Hand", {0, 0, 0});
    hand.object->transform()->SetParent(runner->transform(), false);
    // The coin begins at 11.8 - 0.5 = 11.3. With the parent at 10 and this centre, the hand
    // reaches 10 + 1 + 0.5 = 11.5; without the parent it would stop at 1.5, and without the centre
    // at 10.5.
    hand.box->SetCenter({0, 0, 1});
    Volume coin = Box("Coin", {0, 0, 11.8f});
    Tick();
    EXPECT_TRUE(coin.probe->entered.empty());

    // The centre lies one unit ahead of the hand, which the parent carries to z = 10.
    runner->transform()->SetPosition({0, 0, 10});
    Tick();
    EXPECT_EQ(coin.probe->entered, Names{"Hand"});
    EXPECT_EQ(hand.probe->entered, Names{"Coin"});
}

TEST_F(TriggerTest, InactiveObjectsTakeNoPartUntilActivated) {
    Volume a = Box("A", {0, 0, 0});
    Volume b = Box("B", {0.5f, 0, 0});
    // Switched off before the first step, so the pair has never been seen when the object comes
    // back.
    b.object->SetActive(false);
    Tick(3);
    EXPECT_TRUE(a.probe->entered.empty());
    EXPECT_TRUE(b.probe->entered.empty());

    // Nothing moves here: activation in place is enough to raise the entry.
    b.object->SetActive(true);
    Tick();
    EXPECT_EQ(a.probe->entered, Names{"B"});
    EXPECT_EQ(b.probe->entered, Names{"A"});
}

TEST_F(TriggerTest, AVolumeUnderAnInactiveParentTakesNoPart) {
    GameObject* parent = engine().CreateGameObject("Parent");
    // The parent is already inactive when the child is attached, and the child's own active flag
    // is never touched. It has to take its state from the parent, both now and when the parent is
    // switched on.
    parent->SetActive(false);
    Volume a = Box("A", {0, 0, 0});
    Volume child = Box("Child", {0, 0, 0});
    child.object->transform()->SetParent(parent->transform(), false);
    Tick(2);
    EXPECT_TRUE(a.probe->entered.empty());

    parent->SetActive(true);
    Tick();
    EXPECT_EQ(a.probe->entered, Names{"Child"});
}

TEST_F(TriggerTest, ADisabledVolumeIsNotThereAndEntersAgainWhenEnabledInside) {
    Volume a = Box("A", {0, 0, 0});
    Volume b = Box("B", {0.5f, 0, 0});
    // Disables the collider alone; the object and its probe stay active.
    b.box->SetEnabled(false);
    Tick(2);
    EXPECT_TRUE(a.probe->entered.empty());

    b.box->SetEnabled(true);
    Tick();
    EXPECT_EQ(a.probe->entered, Names{"B"});

    b.box->SetEnabled(false);
    // One step with B absent, so enabling it again starts a new pair.
    Tick();
    b.box->SetEnabled(true);
    Tick();
    EXPECT_EQ(a.probe->entered, (Names{"B", "B"}));
}

// Leaving the world ends a pair even when the volume is back before the next step.
TEST_F(TriggerTest, AVolumeSwitchedOffAndOnBetweenStepsEntersAgain) {
    Volume a = Box("A", {0, 0, 0});
    Volume b = Box("B", {0.5f, 0, 0});
    Tick();
    // No step runs between these two calls, so both steps find B in the same place. Comparing the
    // overlaps of one step with the next would show no change; the switching itself has to end the
    // pair.
    b.box->SetEnabled(false);
    b.box->SetEnabled(true);
    Tick();
    EXPECT_EQ(a.probe->entered, (Names{"B", "B"}));

    // The same through the object instead of the collider, which must end the pair just as well.
    b.object->SetActive(false);
    b.object->SetActive(true);
    Tick();
    EXPECT_EQ(a.probe->entered, (Names{"B", "B", "B"}));
    EXPECT_EQ(b.probe->entered, (Names{"A", "A", "A"}));

    // The volume left once and so enters once; further steps over the same overlap add nothing.
    Tick(3);
    EXPECT_EQ(a.probe->entered.size(), 3u);
}

// A volume whose object is being destroyed is out of the world at once, not at the frame's end.
TEST_F(TriggerTest, AVolumeDestroyedBeforeTheStepMeetsNothing) {
    Volume a = Box("A", {0, 0, 0});
    Volume b = Box("B", {0.5f, 0, 0});
    engine().Destroy(b.object);
    Tick();
    EXPECT_TRUE(a.probe->entered.empty());
    // A missing entry is not enough: the pair must not be held as touching either.
    EXPECT_EQ(engine().physics.TouchingCount(), 0u);
}

TEST_F(TriggerTest, ADestroyedVolumeTakesNoPartAnyMore) {
    Volume a = Box("A", {0, 0, 0});
    Volume b = Box("B", {5, 0, 0});
    Tick();
    engine().Destroy(b.object);
    // Lets a step run without B before C takes its old place.
    Tick();
    Volume c = Box("C", {5, 0, 0});
    // C is made where B stood and moved before any step, so only its place beside A is ever
    // stepped.
    c.object->transform()->SetPosition({0.5f, 0, 0});
    Tick();
    EXPECT_EQ(a.probe->entered, Names{"C"});
    // A and C; the destroyed B is no longer counted.
    EXPECT_EQ(engine().physics.ColliderCount(), 2u);
}

// Entries are raised after the step, so a handler may destroy or move volumes freely; a volume
// destroyed by a handler hears nothing more.
TEST_F(TriggerTest, AHandlerThatDestroysAndMovesVolumesLeavesTheOtherEntriesWhole) {
    // B and C are 0.6 apart and each is 0.3 from A, so all three pairs overlap in the first step.
    Volume a = Box("A", {0, 0, 0});
    Volume b = Box("B", {0.3f, 0, 0});
    Volume c = Box("C", {-0.3f, 0, 0});
    // A local flag, because B's probe belongs to an object that is destroyed during the tick and
    // must not be read afterwards.
    bool bHeard = false;
    b.probe->onEnter = [&](Collider&) { bHeard = true; };
    a.probe->onEnter = [&](Collider& other) {
        if (other.name() == "B") {
            // A hears of B before B hears of A, so destroying B here also cancels B's half of this
            // pair, and its pair with C.
            engine().Destroy(other.gameObject());
            // The move comes too late to change this step: the pair of A and C was already found,
            // and both sides still hear it.
            c.object->transform()->SetPosition({50, 0, 0});
        }
    };
    Tick();
    EXPECT_EQ(a.probe->entered, (Names{"B", "C"}));
    // No "B" here: that pair overlapped too, but its entry is dropped because B was destroyed
    // first.
    EXPECT_EQ(c.probe->entered, Names{"A"});
    EXPECT_FALSE(bHeard);

    // B is gone and C stands at 50, so a second step has nothing new to report.
    Tick();
    EXPECT_EQ(a.probe->entered, (Names{"B", "C"}));
}

TEST_F(TriggerTest, FlatVolumesMeetInThePlaneWhateverTheirDepth) {
    Volume2D card = Box2D("Card", {0, 0, 0});
    // 0.5 apart in x and y but 40 in z; only the first two count for flat volumes.
    Volume2D slot = Box2D("Slot", {0.5f, 0.5f, 40});
    Tick();
    EXPECT_EQ(card.probe->entered2D, Names{"Slot"});
    EXPECT_EQ(slot.probe->entered2D, Names{"Card"});
    EXPECT_TRUE(card.probe->entered.empty());

    Tick(5);
    EXPECT_EQ(card.probe->entered2D, Names{"Slot"});

    // A step apart first, then back to 0.9 below the card, which is still within the 1 that the
    // half sizes add up to.
    slot.object->transform()->SetPosition({3, 0, 0});
    Tick();
    slot.object->transform()->SetPosition({0, -0.9f, 0});
    Tick();
    EXPECT_EQ(card.probe->entered2D, (Names{"Slot", "Slot"}));
}

TEST_F(TriggerTest, FlatVolumesTurnInThePlane) {
    // The bar is 0.2 high and reaches y = 0.1, while the box above begins at 2.3 - 0.5 = 1.8.
    // Turned a quarter about z, the bar's half length of 2 points up and passes that.
    Volume2D bar = Box2D("Bar", {0, 0, 0}, {4, 0.2f});
    Volume2D above = Box2D("Above", {0, 2.3f, 0});
    Tick();
    EXPECT_TRUE(above.probe->entered2D.empty());

    bar.object->transform()->SetLocalEulerAngles({0, 0, 90});
    Tick();
    EXPECT_EQ(above.probe->entered2D, Names{"Bar"});
    EXPECT_EQ(bar.probe->entered2D, Names{"Above"});
}

TEST_F(TriggerTest, FlatAndSolidVolumesNeverMeet) {
    Volume2D flat = Box2D("Flat", {0, 0, 0});
    Volume solid = Box("Solid", {0, 0, 0});
    // Gives the flat object two volumes of its own, so the empty 2D list also shows that they do
    // not meet each other.
    flat.object->AddComponent<BoxCollider2D>();
    Tick();
    EXPECT_TRUE(flat.probe->entered.empty());
    EXPECT_TRUE(flat.probe->entered2D.empty());
    EXPECT_TRUE(solid.probe->entered.empty());
    EXPECT_TRUE(solid.probe->entered2D.empty());
}

TEST_F(TriggerTest, AnInactiveFlatVolumeTakesNoPart) {
    Volume2D a = Box2D("A", {0, 0, 0});
    Volume2D b = Box2D("B", {0, 0, 0});
    b.object->SetActive(false);
    Tick();
    EXPECT_TRUE(a.probe->entered2D.empty());
    // Both boxes share one place, so activation alone has to bring the entry.
    b.object->SetActive(true);
    Tick();
    EXPECT_EQ(a.probe->entered2D, Names{"B"});
}

// A volume that jumps 12 units in a step over three thin slabs 4 apart, with and without a
// continuous search; a slab moved far in a step by a teleport is not swept.
struct SweepCase {
    const char* name;
    bool continuous;
    // In the order the mover passes the slabs on its way up.
    Names entered;
};

// Builds on TriggerTest for Box and the probes, and takes the search mode from the parameter.
class ContinuousTriggerTest : public TriggerTest,
                              public ::testing::WithParamInterface<SweepCase> {};

TEST_P(ContinuousTriggerTest, MeetsWhatItPassedOnTheWay) {
    Volume mover = Box("Mover", {0, 0, 0}, Vector3(1.0f, 0.5f, 1.0f));
    mover.box->SetContinuous(GetParam().continuous);
    // The slabs stand at y = 3, 7 and 11 and are 0.2 thick. The mover is 0.5 high and goes from y
    // = 0 to y = 12, so it covers up to 0.25 at the start and from 11.75 at the end. Neither place
    // touches a slab, and only a search along the way can find them.
    for (int i = 1; i <= 3; ++i) {
        Box("Slab" + std::to_string(i), {0, 4.0f * i - 1.0f, 0}, Vector3(4.0f, 0.2f, 4.0f));
    }
    // Gives the mover a step at its starting place; the sweep of the next step runs from there.
    Tick();
    ASSERT_TRUE(mover.probe->entered.empty());
    mover.object->transform()->SetPosition({0, 12.0f, 0});
    Tick();
    EXPECT_EQ(mover.probe->entered, GetParam().entered);
    // The sweep was one step's: standing still, it meets them again only by coming back.
    Tick(3);
    EXPECT_EQ(mover.probe->entered, GetParam().entered);
    mover.object->transform()->SetPosition({0, 0, 0});
    Tick();
    if (GetParam().continuous) {
        // Three entries on the way up and three on the way down. Only the count is checked, not
        // the order of the return.
        EXPECT_EQ(mover.probe->entered.size(), 6u) << "each slab again on the way down";
    } else {
        EXPECT_TRUE(mover.probe->entered.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Search, ContinuousTriggerTest,
    ::testing::Values(SweepCase{"Continuous", true, Names{"Slab1", "Slab2", "Slab3"}},
                      SweepCase{"Discrete", false, Names{}}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

// Entries are raised after the step: a handler that takes its volume out of the world stops the
// entries of that step still to come, on both sides.
TEST_F(TriggerTest, AVolumeTakenOutByAnEntryMeetsNothingMoreInThatStep) {
    // The gate spans -2 to 2 on each axis and holds both solids, so two entries are waiting when
    // the first one is raised.
    Volume gate = Box("Gate", {0, 0, 0}, Vector3(4.0f));
    Volume first = Box("First", {0, 0, 0}, Vector3(1.0f), false);
    Volume second = Box("Second", {0, 0, 1}, Vector3(1.0f), false);
    gate.probe->onEnter = [&](Collider&) { gate.box->SetEnabled(false); };
    Tick();
    EXPECT_EQ(gate.probe->entered.size(), 1u);
    // The sum is checked, since the test leaves open which of the two solids is met first.
    EXPECT_EQ(first.probe->entered.size() + second.probe->entered.size(), 1u)
        << "only the volume the gate took heard it";
}

TEST_F(TriggerTest, OnlyTheContinuousVolumeSweeps) {
    // Solid, continuous and never moved: its own path has no length, and the slab's path must not
    // be searched on its behalf. The slab is a trigger, so the pair could enter if it were found.
    Volume still = Box("Still", {0, 5, 0}, Vector3(1.0f), false);
    still.box->SetContinuous(true);
    Volume slab = Box("Slab", {0, 0, 0});
    Tick();
    // The slab teleports over the still volume: it is not continuous, so it meets nothing.
    slab.object->transform()->SetPosition({0, 10, 0});
    Tick();
    // The slab goes from y = 0 to y = 10 and passes over y = 5, but it overlaps the still volume
    // at neither end.
    EXPECT_TRUE(slab.probe->entered.empty());
    EXPECT_TRUE(still.probe->entered.empty());
}

}  // namespace
}  // namespace engine
