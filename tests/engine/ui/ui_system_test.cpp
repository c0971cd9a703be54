#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/result_helpers.h"

#include "../assets/content_test_support.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/content_scene_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/swipe_area.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using assets_test::AssetProbe;

// The middle of the 800 x 600 screen, where MakeButton puts buttons by default.
const Vector2 Centre(400, 300);

class UiTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        assets_test::RegisterTestComponents();
        // Centre and the literal tap positions below are worked out for this size; another size
        // would move the centred elements away from them.
        engine().SetScreenSize(800, 600);
    }

    GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* object = engine().CreateGameObject(name);
        object->AddComponent<RectTransform>();
        object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return object;
    }
    // A centred element of the given size, offset from the middle of its parent.
    GameObject* Element(const std::string& name, GameObject* parent, const Vector2& offset,
                        const Vector2& size = {200, 100}) {
        GameObject* object = engine().CreateGameObject(name);
        object->transform()->SetParent(parent->transform(), false);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchoredPosition = offset;
        rect->sizeDelta = size;
        return object;
    }
    // An image with a button that counts its clicks.
    Button* MakeButton(const std::string& name, GameObject* parent, const Vector2& offset = {0, 0},
                       const Vector2& size = {200, 100}) {
        GameObject* object = Element(name, parent, offset, size);
        object->AddComponent<Image>();
        auto* button = object->AddComponent<Button>();
        // The name is captured by copy because the listener outlives the reference passed in. This
        // is the first subscription, so the button's name comes before anything a test's own
        // listeners push.
        button->onClick.Subscribe([this, name] { clicks_.push_back(name); });
        return button;
    }

    void Press(const Vector2& at) { engine().input.Queue({PointerAction::Press, at}); }
    void Release(const Vector2& at) { engine().input.Queue({PointerAction::Release, at}); }
    void Move(const Vector2& to) { engine().input.Queue({PointerAction::Move, to}); }
    void Tap(const Vector2& at) {
        Press(at);
        Tick();
        Release(at);
        Tick();
    }

    // Holds one entry per click in the order of the calls, and is not cleared between taps: a
    // second expectation in a test lists the earlier clicks too.
    std::vector<std::string> clicks_;
};

using Clicks = std::vector<std::string>;

TEST_F(UiTest, ATapClicksTheButtonOnce) {
    MakeButton("Play", MakeCanvas("Canvas"));
    Tap(Centre);
    EXPECT_EQ(clicks_, Clicks{"Play"});
    // Idle frames after the release must not repeat the click.
    Tick(5);
    EXPECT_EQ(clicks_, Clicks{"Play"});
}

TEST_F(UiTest, PressAndReleaseInOneFrameIsAClick) {
    MakeButton("Play", MakeCanvas("Canvas"));
    Press(Centre);
    Release(Centre);
    Tick();
    EXPECT_EQ(clicks_, Clicks{"Play"});
}

TEST_F(UiTest, TheReleaseMustBeOverThePressedButton) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeButton("Left", canvas, {-200, 0});
    MakeButton("Right", canvas, {200, 0});
    // An offset of -200 from the middle at x 400 puts Left over x 100 to 300, and Right over 500
    // to 700. Both span y 250 to 350, so (400, 50) misses them.
    const Vector2 left{200, 300};
    const Vector2 right{600, 300};
    const Vector2 nowhere{400, 50};

    Press(left);
    Tick();
    Release(right);
    Tick();
    Press(left);
    Tick();
    Release(nowhere);
    Tick();
    Press(nowhere);
    Tick();
    Release(right);
    Tick();
    // None of the three pairs counts: from one button to another, from a button to empty space,
    // and from empty space to a button.
    EXPECT_EQ(clicks_, Clicks{});

    // Sliding off and back on before letting go still counts.
    Press(left);
    Tick();
    engine().input.Queue({PointerAction::Move, nowhere});
    Tick();
    Release(left);
    Tick();
    EXPECT_EQ(clicks_, Clicks{"Left"});
}

TEST_F(UiTest, TheTopmostTargetTakesThePress) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeButton("Below", canvas, {0, 0}, {200, 100});
    // Being the later sibling puts it on top. It covers x 350 to 450 while Below covers 300 to
    // 500, so a tap at x 320 reaches Below alone.
    MakeButton("Above", canvas, {0, 0}, {100, 50});
    Tap(Centre);
    EXPECT_EQ(clicks_, Clicks{"Above"});

    // Where only the lower one reaches, it takes the press.
    Tap({320, 300});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(clicks_, (Clicks{"Above", "Below"}));
}

TEST_F(UiTest, AChildLiesOverItsParent) {
    Button* parent = MakeButton("Parent", MakeCanvas("Canvas"), {0, 0}, {400, 400});
    // The child covers x 350 to 450 of a parent that covers 200 to 600, so the tap at x 250 finds
    // only the parent.
    MakeButton("Child", parent->gameObject(), {0, 0}, {100, 100});
    Tap(Centre);
    Tap({250, 300});
    EXPECT_EQ(clicks_, (Clicks{"Child", "Parent"}));
}

TEST_F(UiTest, AHigherSortingOrderLiesOnTopWhateverTheTreeOrder) {
    // Popups is made first, so tree order alone would put Hud above it; only the order 5 against 0
    // lifts it.
    GameObject* popups = MakeCanvas("Popups", 5);
    GameObject* hud = MakeCanvas("Hud", 0);
    MakeButton("Close", popups);
    MakeButton("Pause", hud);
    Tap(Centre);
    EXPECT_EQ(clicks_, Clicks{"Close"});

    // The change has to count at the next tap, with no rebuilding of the canvas: -1 now lies under
    // Hud's 0.
    popups->GetComponent<Canvas>()->sortingOrder = -1;
    Tap(Centre);
    EXPECT_EQ(clicks_, (Clicks{"Close", "Pause"}));
}

TEST_F(UiTest, AnImageOnTopShieldsTheButtonBelowUnlessItIsNoRaycastTarget) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeButton("Play", canvas);
    // The cover has the same default size as the button and comes later in the tree, so it hides
    // the button completely.
    auto* cover = Element("Cover", canvas, {0, 0})->AddComponent<Image>();
    Tap(Centre);
    EXPECT_EQ(clicks_, Clicks{});

    cover->raycastTarget = false;
    Tap(Centre);
    EXPECT_EQ(clicks_, Clicks{"Play"});
}

TEST_F(UiTest, ALabelOverAButtonLetsThePressThrough) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeButton("Play", canvas);
    Element("Caption", canvas, {0, 0})->AddComponent<Text>()->text = "PLAY";
    Tap(Centre);
    EXPECT_EQ(clicks_, Clicks{"Play"});
}

TEST_F(UiTest, AnImageInsideAButtonClicksTheButton) {
    Button* play = MakeButton("Play", MakeCanvas("Canvas"), {0, 0}, {300, 100});
    // The icon covers x 475 to 525 inside a button that reaches x 550. It takes the hit at 500 but
    // has no button of its own, so the click has to go up to its parent.
    Element("Icon", play->gameObject(), {100, 0}, {50, 50})->AddComponent<Image>();
    Tap({500, 300});
    EXPECT_EQ(clicks_, Clicks{"Play"});
}

TEST_F(UiTest, AButtonThatIsNotInteractableDoesNotClickAndStillShields) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeButton("Below", canvas);
    Button* locked = MakeButton("Locked", canvas);
    locked->interactable = false;

    Tap(Centre);
    // A click from code obeys the flag as well as a click from the pointer.
    locked->Click();
    EXPECT_EQ(clicks_, Clicks{});
    EXPECT_EQ(engine().ui.ButtonAt(Centre), nullptr);

    locked->interactable = true;
    Tap(Centre);
    EXPECT_EQ(clicks_, Clicks{"Locked"});
    EXPECT_EQ(engine().ui.ButtonAt(Centre), locked);
}

TEST_F(UiTest, ADisabledButtonDoesNotClick) {
    Button* play = MakeButton("Play", MakeCanvas("Canvas"));
    // Only the button component is switched off here; its image stays enabled.
    play->SetEnabled(false);
    Tap(Centre);
    play->Click();
    EXPECT_EQ(clicks_, Clicks{});

    play->SetEnabled(true);
    Tap(Centre);
    EXPECT_EQ(clicks_, Clicks{"Play"});
}

TEST_F(UiTest, AnInactiveButtonNeitherClicksNorShields) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeButton("Below", canvas);
    Button* hidden = MakeButton("Hidden", canvas);
    hidden->gameObject()->SetActive(false);
    Tap(Centre);
    // Would add "Hidden" to the list if Click() ignored the inactive object.
    hidden->Click();
    EXPECT_EQ(clicks_, Clicks{"Below"});
}

TEST_F(UiTest, AButtonDisabledBetweenPressAndReleaseDoesNotClick) {
    Button* play = MakeButton("Play", MakeCanvas("Canvas"));
    Press(Centre);
    Tick();
    // The button was interactable when pressed, so the state at the release is what decides.
    play->interactable = false;
    Release(Centre);
    Tick();
    play->interactable = true;
    EXPECT_EQ(clicks_, Clicks{});
}

TEST_F(UiTest, ABindingCallsTheRegisteredMethodByNameBeforeTheListeners) {
    Button* play = MakeButton("Play", MakeCanvas("Canvas"));
    auto* manager = engine().CreateGameObject("Manager")->AddComponent<AssetProbe>();
    play->bindings.push_back({manager, "Jump"});
    // Reads the counter from inside a listener: "jumps=0" here would mean that the listeners ran
    // before the bindings.
    play->onClick.Subscribe([&] { clicks_.push_back("jumps=" + std::to_string(manager->jumps)); });

    Tap(Centre);
    EXPECT_EQ(manager->jumps, 1);
    EXPECT_EQ(clicks_, (Clicks{"Play", "jumps=1"}));
}

TEST_F(UiTest, ABindingToAMissingMethodOrAGoneTargetIsSkipped) {
    Button* play = MakeButton("Play", MakeCanvas("Canvas"));
    auto* manager = engine().CreateGameObject("Manager")->AddComponent<AssetProbe>();
    GameObject* gone = engine().CreateGameObject("Gone");
    play->bindings.push_back({gone->AddComponent<AssetProbe>(), "Jump"});
    play->bindings.push_back({manager, "Fly"});
    play->bindings.push_back({manager, "Jump"});
    engine().Destroy(gone);
    // The destruction is finished by this frame, so the first binding's target is really gone when
    // Click() runs.
    Tick();
    // Capturing starts only now, so the one line expected below can come from nothing but the
    // click.
    testing_support::LogCapture log;

    play->Click();

    // The good binding stands last, which shows that neither skipped one stops the loop. Only the
    // missing method logs a line; the gone target is passed over silently.
    EXPECT_EQ(manager->jumps, 1);
    EXPECT_EQ(clicks_, Clicks{"Play"});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("AssetProbe.Fly")) << log.Lines()[0];
}

TEST_F(UiTest, AClickThatDestroysItsButtonFinishesItsCalls) {
    Button* play = MakeButton("Play", MakeCanvas("Canvas"));
    // A Ref reads as null once its object is destroyed, where a plain pointer would dangle.
    Ref<GameObject> object = play->gameObject();
    play->onClick.Subscribe([this, object] { engine().Destroy(object.Get()); });
    play->onClick.Subscribe([this] { clicks_.push_back("after"); });

    Tap(Centre);

    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_EQ(clicks_, (Clicks{"Play", "after"}));
    Tap(Centre);
    EXPECT_EQ(clicks_, (Clicks{"Play", "after"}));
}

TEST_F(UiTest, AButtonThatClicksOnADragClicksOnceAsSoonAsTheHeldFingerMoves) {
    Button* panel = MakeButton("Panel", MakeCanvas("Canvas"), {0, 0}, {800, 600});
    panel->clickOnDrag = true;
    Press(Centre);
    Tick();
    // Held where it landed: still a tap in the making.
    Tick(3);
    EXPECT_EQ(clicks_, Clicks{});
    Move({401, 300});
    Tick();
    EXPECT_EQ(clicks_, Clicks{"Panel"});
    Move({600, 300});
    Tick();
    Release({600, 300});
    Tick();
    EXPECT_EQ(clicks_, Clicks{"Panel"});

    // Lifted without moving, it clicks as any button does.
    Tap(Centre);
    EXPECT_EQ(clicks_, (Clicks{"Panel", "Panel"}));
    // A finger that moves and lifts within one frame clicks once, on the release.
    Press(Centre);
    Tick();
    Move({500, 300});
    Release({500, 300});
    Tick();
    EXPECT_EQ(clicks_, (Clicks{"Panel", "Panel", "Panel"}));
}

TEST_F(UiTest, ADragPressedOnAPlainButtonStillClicksOnlyOnItsRelease) {
    MakeButton("Play", MakeCanvas("Canvas"));
    Press(Centre);
    Tick();
    Move({420, 300});
    Tick();
    EXPECT_EQ(clicks_, Clicks{});
    Release({420, 300});
    Tick();
    EXPECT_EQ(clicks_, Clicks{"Play"});
}

// A swipe area 500 wide with a background (a drag past 100 pixels sideways swipes it) around a
// card 200 wide at its middle, with a button beside the area.
struct SwipeCase {
    const char* name;
    Vector2 from;
    Vector2 to;
    std::vector<int> swipes;
    Clicks clicks;
};

void PrintTo(const SwipeCase& c, std::ostream* os) {
    *os << c.name;
}

class SwipeTest : public UiTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, ALongSidewaysDragFromInsideSwipesInsteadOfClicking) {
    const SwipeCase& c = GetParam();
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* area = Element("Area", canvas, {0, 0}, {500, 300});
    area->AddComponent<Image>();
    auto* swipe = area->AddComponent<SwipeArea>();
    std::vector<int> swipes;
    swipe->onSwipe.Subscribe([&swipes](int direction) { swipes.push_back(direction); });
    MakeButton("Card", area);
    MakeButton("Beside", canvas, {0, 250}, {800, 80});
    Press(c.from);
    Tick();
    Move((c.from + c.to) * 0.5f);
    Tick();
    Release(c.to);
    Tick();
    EXPECT_EQ(swipes, c.swipes);
    EXPECT_EQ(clicks_, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, SwipeTest,
    ::testing::Values(
        // The card spans x 300 to 500; the area 150 to 650, y 150 to 450.
        SwipeCase{"LeftAcrossTheCard", {480, 300}, {370, 300}, {-1}, {}},
        SwipeCase{"RightFromBesideTheCard", {200, 200}, {320, 230}, {1}, {}},
        SwipeCase{"ShortDragStaysATap", {420, 300}, {340, 300}, {}, {"Card"}},
        SwipeCase{"MostlyUpIsNoSwipe", {400, 200}, {510, 440}, {}, {}},
        SwipeCase{"PressedOutsideTheArea", {400, 550}, {100, 550}, {}, {"Beside"}},
        SwipeCase{"EndingOutsideTheAreaStillSwipes", {400, 300}, {40, 300}, {-1}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, ADisabledSwipeAreaLetsTheLongDragClick) {
    GameObject* area = Element("Area", MakeCanvas("Canvas"), {0, 0}, {500, 300});
    auto* swipe = area->AddComponent<SwipeArea>();
    int swipes = 0;
    swipe->onSwipe.Subscribe([&swipes](int) { ++swipes; });
    swipe->SetEnabled(false);
    MakeButton("Card", area, {0, 0}, {500, 300});
    Press({200, 300});
    Tick();
    Release({600, 300});
    Tick();
    EXPECT_EQ(swipes, 0);
    EXPECT_EQ(clicks_, Clicks{"Card"});
}

class ContentMenuTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests may rely on the
        // scene and on manager_.
        ASSERT_NE(assets_test::UseTestContent(engine()), nullptr);
        std::string error;
        ASSERT_TRUE(testing_support::Succeeded(engine().LoadSceneNow(2), error)) << error;
        manager_ = engine().FindByName("Manager")->GetComponent<AssetProbe>();
    }
    void Tap(const Vector2& at) {
        engine().input.Queue({PointerAction::Press, at});
        Tick();
        engine().input.Queue({PointerAction::Release, at});
        Tick();
    }

    AssetProbe* manager_ = nullptr;
};

// The default screen is 540 x 960; "Play" is centred, "Locked" 200 pixels below it.
TEST_F(ContentMenuTest, AButtonFromContentCallsItsBoundMethodOnClick) {
    Tap({270, 480});
    EXPECT_EQ(manager_->jumps, 1);
    // 35 pixels above the middle is still inside the button.
    Tap({270, 515});
    EXPECT_EQ(manager_->jumps, 2);
}

TEST_F(ContentMenuTest, ANonInteractableButtonFromContentDoesNotCall) {
    Tap({270, 280});
    EXPECT_EQ(manager_->jumps, 0);
    EXPECT_FALSE(engine().FindByName("Locked")->GetComponent<Button>()->interactable);
}

TEST_F(ContentMenuTest, APressBesideEveryButtonCallsNothing) {
    Tap({20, 20});
    // Halfway between the centre of "Play" at y 480 and that of "Locked" at y 280.
    Tap({270, 380});
    EXPECT_EQ(manager_->jumps, 0);
}

}  // namespace
}  // namespace engine
