/*
 * Checks that a layout pass and code that moves Transforms agree on where an element is. Each test
 * builds elements under a canvas, moves them by code, by a tween or by a new parent, and runs
 * frames with Tick. The rectangle's pivot on screen, the anchoredPosition and the Transform's
 * position must then describe the same place. The last two tests carry this on to trigger contacts
 * and to pointer hits.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// An 800 x 600 screen and a canvas at the origin.
class LayoutPassTest : public testing_support::EngineTest {
  protected:
    // There is no scaler on this canvas, so offsets and sizes are in screen pixels and the centre
    // is (400, 300).
    void SetUp() override {
        engine().SetScreenSize(800, 600);
        canvas_ = engine().CreateGameObject("Canvas")->transform();
        canvas_->gameObject()->AddComponent<RectTransform>();
        canvas_->gameObject()->AddComponent<Canvas>();
    }

    // A 100 x 50 element centred in `parent` (the canvas by default), offset by `offset`.
    RectTransform* Element(const std::string& name, Transform* parent = nullptr,
                           const Vector2& offset = {0, 0}) {
        GameObject* object = engine().CreateGameObject(name);
        object->transform()->SetParent(parent != nullptr ? parent : canvas_, false);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchoredPosition = offset;
        rect->sizeDelta = {100, 50};
        return rect;
    }

    // An element instantiated at the root at `local`, as a template is, before it joins the canvas.
    RectTransform* Loose(const Vector3& local) {
        GameObject* object = engine().CreateGameObject("Loose");
        object->transform()->SetLocalPosition(local);
        auto* rect = object->AddComponent<RectTransform>();
        rect->sizeDelta = {100, 50};
        return rect;
    }

    // Goes back from the rectangle's lower left corner to the pivot: a 100 x 50 rectangle at (690,
    // 540) with pivot (1, 1) gives (790, 590).
    static Vector2 Pivot(const RectTransform& rect) {
        const Rect r = rect.ScreenRect();
        return {r.x + r.width * rect.pivot.x, r.y + r.height * rect.pivot.y};
    }

    Transform* canvas_ = nullptr;
};

struct PlacementCase {
    // The functions cast their argument down to LayoutPassPlacementTest, so they may be called
    // with that fixture alone. The type is declared further down, which is why the parameter is
    // the base class.
    std::string name;
    // Builds the elements and makes the frame's moves; the element returned is checked.
    std::function<RectTransform*(LayoutPassTest&)> act;
    Vector2 pivot;  // on screen, and so the world x and y of its Transform
    // The offset expected after the pass, measured from the anchors: a pivot at (500, 200) under
    // centred anchors is (100, -100).
    Vector2 anchoredPosition;
};

// Makes the protected helpers public, since the case functions are lambdas outside the class and
// could not call them otherwise.
class LayoutPassPlacementTest : public LayoutPassTest,
                                public ::testing::WithParamInterface<PlacementCase> {
  public:
    using LayoutPassTest::Element;
    using LayoutPassTest::Loose;
    using LayoutPassTest::Tick;
    Transform* canvas() { return canvas_; }
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<PlacementCase> PlacementCases = {
    {"ACentredElementSitsAtTheScreensCentre",
     [](LayoutPassTest& t) { return static_cast<LayoutPassPlacementTest&>(t).Element("E"); },
     {400, 300},
     {0, 0}},
    {"TheCoinTextInTheTopRightCorner",
     [](LayoutPassTest& t) {
         RectTransform* coins = static_cast<LayoutPassPlacementTest&>(t).Element("Coins");
         coins->anchorMin = coins->anchorMax = coins->pivot = {1, 1};
         coins->anchoredPosition = {-10, -10};
         return coins;
     },
     {790, 590},
     {-10, -10}},
    {"AMovedElementFollowsItsTransform",
     [](LayoutPassTest& t) {
         auto& test = static_cast<LayoutPassPlacementTest&>(t);
         RectTransform* e = test.Element("E");
         // This frame places the element at the centre first, so the SetPosition below is a move
         // away from a finished layout. The z of 7 has to survive the next pass.
         test.Tick();
         e->transform()->SetPosition({500, 200, 7});
         return e;
     },
     {500, 200},
     {100, -100}},
    {"AMovedParentCarriesItsChildOnce",
     [](LayoutPassTest& t) {
         auto& test = static_cast<LayoutPassPlacementTest&>(t);
         RectTransform* parent = test.Element("Parent");
         RectTransform* child = test.Element("Child", parent->transform(), {50, 0});
         test.Tick();
         // The child is not touched, so it must shift with the parent once: 300 + 50 = 350, with
         // its own offset still 50. Counting the parent's move again as the child's would change
         // that offset.
         parent->transform()->SetPosition({300, 300, 0});
         return child;
     },
     {350, 300},
     {50, 0}},
    {"AChildMovedWithItsParentKeepsWhereTheCodePutIt",
     [](LayoutPassTest& t) {
         auto& test = static_cast<LayoutPassPlacementTest&>(t);
         RectTransform* parent = test.Element("Parent");
         RectTransform* child = test.Element("Child", parent->transform(), {50, 0});
         test.Tick();
         parent->transform()->SetPosition({300, 300, 0});
         // Set after the parent's move, so the child's world position is the last word. Its offset
         // is taken from the parent's new centre: 100 - 300 = -200 on both axes.
         child->transform()->SetPosition({100, 100, 0});
         return child;
     },
     {100, 100},
     {-200, -200}},
    {"ATemplateParentedWithoutItsPlacementTakesItsAnchors",
     [](LayoutPassTest& t) {
         auto& test = static_cast<LayoutPassPlacementTest&>(t);
         RectTransform* e = test.Loose({123, 45, 0});
         // With false the world position is not kept, and the old local (123, 45) must not turn
         // into an offset: the element goes to its anchors.
         e->transform()->SetParent(test.canvas(), false);
         return e;
     },
     {400, 300},
     {0, 0}},
    {"ATemplatePlacedByCodeKeepsTheCodesPlace",
     [](LayoutPassTest& t) {
         auto& test = static_cast<LayoutPassPlacementTest&>(t);
         RectTransform* e = test.Loose({123, 45, 0});
         e->transform()->SetParent(test.canvas(), true);
         // Here the position set after parenting counts as a placement and becomes the offset (100
         // - 400, 500 - 300) = (-300, 200).
         e->transform()->SetPosition({100, 500, 0});
         return e;
     },
     {100, 500},
     {-300, 200}},
};

TEST_P(LayoutPassPlacementTest, PutsTheTransformAtThePivotOfTheRectangle) {
    const PlacementCase& c = GetParam();
    RectTransform* rect = c.act(*this);
    // Read before the pass: the rectangle already counts the frame's moves.
    EXPECT_EQ(Pivot(*rect), c.pivot);
    // Layout decides x and y only, so z is saved before the pass and must come back unchanged.
    const float z = rect->transform()->position().z;
    Tick();
    EXPECT_EQ(Pivot(*rect), c.pivot);
    EXPECT_EQ(rect->anchoredPosition, c.anchoredPosition);
    EXPECT_EQ(rect->transform()->position(), Vector3(c.pivot, z));

    // Frames without moves leave it where it is.
    Tick(3);
    // A pass that took its own writes for new moves would make the offset drift over these frames.
    EXPECT_EQ(rect->anchoredPosition, c.anchoredPosition);
    EXPECT_EQ(rect->transform()->position(), Vector3(c.pivot, z));
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutPassPlacementTest, ::testing::ValuesIn(PlacementCases),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                             return info.param.name;
                         });

TEST_F(LayoutPassTest, ATweenOfTheWorldYMovesTheRectangleEveryFrame) {
    RectTransform* popup = Element("Popup");
    Tick();
    Tweens::MoveY(popup->transform(), 500.0f, 1.0f).Eased(Ease::Linear);
    // Starts at 300, so the strict comparison below already demands a rise in the first frame.
    float previous = Pivot(*popup).y;
    for (int frame = 0; frame < 60; ++frame) {
        Tick();
        const float y = Pivot(*popup).y;
        EXPECT_GT(y, previous) << "frame " << frame;
        EXPECT_FLOAT_EQ(popup->transform()->position().y, y);
        previous = y;
    }
    // One more frame brings the tween to its end at 500, which is 200 above the centre.
    Tick();
    EXPECT_FLOAT_EQ(Pivot(*popup).y, 500.0f);
    EXPECT_FLOAT_EQ(popup->anchoredPosition.y, 200.0f);
}

TEST_F(LayoutPassTest, AnIconTweenedOntoTheCoinTextMeetsItsTrigger) {
    RectTransform* coins = Element("Coins");
    coins->anchorMin = coins->anchorMax = {1, 1};
    // Puts the text's pivot at (800 - 60, 600 - 40) = (740, 560), far from the icon's start at
    // (100, 100).
    coins->anchoredPosition = {-60, -40};
    auto* target = coins->gameObject()->AddComponent<BoxCollider2D>();
    target->SetSize({100, 50});
    target->SetIsTrigger(true);
    Tick();

    RectTransform* icon = Loose({0, 0, 0});
    icon->sizeDelta = {40, 40};
    icon->transform()->SetParent(canvas_, true);
    icon->transform()->SetPosition({100, 100, 0});
    auto* body = icon->gameObject()->AddComponent<BoxCollider2D>();
    body->SetSize({40, 40});
    body->SetIsTrigger(true);
    int entries = 0;
    struct Counter : Behaviour {
        int* entries = nullptr;
        void OnTriggerEnter2D(Collider2D&) override { ++*entries; }
    };
    // Counter adds to the test's local through this pointer, which must be set before a frame can
    // report an entry.
    icon->gameObject()->AddComponent<Counter>()->entries = &entries;
    Tick();
    EXPECT_EQ(Vector2(icon->transform()->position()), Vector2(100, 100));
    EXPECT_EQ(Vector2(coins->transform()->position()), Vector2(740, 560));
    EXPECT_EQ(entries, 0);

    Tweens::Move(icon->transform(), coins->transform()->position(), 0.5f);
    Tick(40);
    // The icon stays on the text once it arrives, and the overlap must count as one entry, not one
    // per frame.
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(Pivot(*icon), Vector2(740, 560));
}

TEST_F(LayoutPassTest, TheTransformsScaleGrowsTheRectangleAboutThePivotForThePointer) {
    RectTransform* rect = Element("Play");
    rect->pivot = {0, 0};
    int clicks = 0;
    rect->gameObject()->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    const Vector2 beyond(400 + 120, 300 + 10);  // right of the 100 x 50 rectangle
    // Queues press and release together, so a single frame handles the whole click.
    const auto tap = [&] {
        engine().input.Queue({PointerAction::Press, beyond});
        engine().input.Queue({PointerAction::Release, beyond});
        Tick();
    };
    tap();
    EXPECT_EQ(clicks, 0);

    // With the pivot at the lower left, the rectangle grows from 400..500 to 400..550 in x, so the
    // tap at 520 now falls inside.
    rect->transform()->SetLocalScale({1.5f, 1.5f, 1});
    const Rect drawn = rect->DrawnRect();
    EXPECT_EQ(drawn.x, 400);
    EXPECT_EQ(drawn.y, 300);
    EXPECT_EQ(drawn.width, 150);
    EXPECT_EQ(drawn.height, 75);
    tap();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
