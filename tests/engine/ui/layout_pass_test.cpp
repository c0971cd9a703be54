#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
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

// A settled interface, then one change of what the layout reads, made between two passes: the
// pass after it must place what the change moved, as a pass over everything would. The oracle
// is ScreenRect, which walks the chain of parents itself and keeps nothing between passes.
struct LayoutChangeCase {
    std::string name;
    std::function<void(LayoutPassTest&, RectTransform& panel, RectTransform& badge)> change;
    // Frames ticked after the change (a tween needs some).
    int frames;
    // Whether the change moves the badge's rectangle; a rotation or a scale of the panel moves
    // only its Transform, which the pass puts back.
    bool movesBadge;
};

class LayoutPassChangeTest : public LayoutPassTest,
                             public ::testing::WithParamInterface<LayoutChangeCase> {
  public:
    using LayoutPassTest::Element;
    using LayoutPassTest::engine;
    using LayoutPassTest::Tick;
    Transform* canvas() { return canvas_; }
};

void PrintTo(const LayoutChangeCase& c, std::ostream* os) {
    *os << c.name;
}

LayoutPassChangeTest& AsChangeTest(LayoutPassTest& t) {
    return static_cast<LayoutPassChangeTest&>(t);
}

const std::vector<LayoutChangeCase> LayoutChangeCases = {
    {"ATweenMovesThePanel",
     [](LayoutPassTest&, RectTransform& panel, RectTransform&) {
         Tweens::MoveY(panel.transform(), 450.0f, 0.25f);
     },
     30, true},
    {"ATweenScalesThePanel",
     [](LayoutPassTest&, RectTransform& panel, RectTransform&) {
         Tweens::Scale(panel.transform(), 1.5f, 0.25f);
     },
     30, false},
    {"ATweenOfAFieldMovesThePanel",
     [](LayoutPassTest&, RectTransform& panel, RectTransform&) {
         Tweens::Field(&panel, &panel.anchoredPosition.x, -120.0f, 0.25f);
     },
     30, true},
    {"CodeRotatesThePanel",
     [](LayoutPassTest&, RectTransform& panel, RectTransform&) {
         panel.transform()->SetLocalEulerAngles({0, 0, 30});
     },
     1, false},
    {"TheAnchoredPositionIsWritten",
     [](LayoutPassTest&, RectTransform& panel, RectTransform&) {
         panel.anchoredPosition = {-30, 70};
     },
     1, true},
    {"TheSizeIsWritten",
     [](LayoutPassTest&, RectTransform& panel, RectTransform&) {
         panel.sizeDelta = {300, 20};
     },
     1, true},
    {"TheAnchorsAreWritten",
     [](LayoutPassTest&, RectTransform& panel, RectTransform&) {
         panel.anchorMin = {0, 0};
         panel.anchorMax = {0.25f, 1};
     },
     1, true},
    {"ThePanelsPivotIsWritten",
     [](LayoutPassTest&, RectTransform& panel, RectTransform&) {
         panel.pivot = {0, 1};
     },
     1, true},
    {"TheBadgeIsPlacedByCode",
     [](LayoutPassTest&, RectTransform&, RectTransform& badge) {
         badge.transform()->SetPosition({10, 20, 0});
     },
     1, true},
    // The scaler matches the width, so its factor stays: only the screen's size says it moved.
    {"TheScreenGrowsTallerAtTheScalersFactor",
     [](LayoutPassTest& t, RectTransform&, RectTransform&) {
         AsChangeTest(t).engine().SetScreenSize(800, 900);
     },
     1, true},
    {"TheScalersReferenceChanges",
     [](LayoutPassTest& t, RectTransform&, RectTransform&) {
         AsChangeTest(t).canvas()->GetComponent<CanvasScaler>()->referenceResolution = {400, 300};
     },
     1, true},
    {"TheBadgeMovesToAnotherParent",
     [](LayoutPassTest& t, RectTransform&, RectTransform& badge) {
         badge.transform()->SetParent(AsChangeTest(t).canvas(), false);
     },
     1, true},
    {"AHiddenBadgeIsShownAfterThePanelMoved",
     [](LayoutPassTest& t, RectTransform& panel, RectTransform& badge) {
         badge.gameObject()->SetActive(false);
         AsChangeTest(t).Tick();
         panel.anchoredPosition = {90, -40};
         AsChangeTest(t).Tick();
         badge.gameObject()->SetActive(true);
     },
     1, true},
    {"AnElementIsCreatedUnderTheBadge",
     [](LayoutPassTest& t, RectTransform&, RectTransform& badge) {
         RectTransform* dot = AsChangeTest(t).Element("Dot", badge.transform(), {5, 5});
         dot->anchorMin = dot->anchorMax = {0, 0};
     },
     1, false},
};

TEST_P(LayoutPassChangeTest, ThePassAfterAChangePlacesWhatItMoved) {
    const LayoutChangeCase& c = GetParam();
    // A scaled canvas, so that positions and sizes go through its factor.
    auto* scaler = canvas_->gameObject()->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1600, 1200};
    RectTransform* panel = Element("Panel", nullptr, {40, -60});
    panel->sizeDelta = {200, 120};
    RectTransform* badge = Element("Badge", panel->transform(), {-10, -10});
    badge->anchorMin = badge->anchorMax = {1, 1};
    badge->sizeDelta = {30, 30};
    Tick(3);
    const Vector2 before(badge->transform()->position());

    c.change(*this, *panel, *badge);
    Tick(c.frames);
    // Every element of the canvas, whichever the change touched.
    std::vector<const RectTransform*> elements;
    for (const RectTransform* rect :
         canvas_->gameObject()->GetComponentsInChildren<RectTransform>()) {
        if (rect->GetComponent<Canvas>() == nullptr) {
            elements.push_back(rect);
        }
    }
    struct Placed {
        Vector2 anchoredPosition;
        Vector3 position;
    };
    std::vector<Placed> placed;
    for (const RectTransform* rect : elements) {
        const Vector2 at(rect->transform()->position());
        EXPECT_NEAR(at.x, Pivot(*rect).x, 1e-3f) << rect->gameObject()->name;
        EXPECT_NEAR(at.y, Pivot(*rect).y, 1e-3f) << rect->gameObject()->name;
        placed.push_back({rect->anchoredPosition, rect->transform()->position()});
    }
    // A new object changes the world's structure, after which a pass places every element: it
    // finds nothing left to take up or put back.
    engine().CreateGameObject("Nudge");
    engine().ui.LayOut(engine());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(elements[i]->anchoredPosition, placed[i].anchoredPosition)
            << elements[i]->gameObject()->name;
        EXPECT_EQ(elements[i]->transform()->position(), placed[i].position)
            << elements[i]->gameObject()->name;
    }
    // The check above is not of an interface that stood still.
    if (c.movesBadge) {
        EXPECT_NE(Pivot(*badge), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutPassChangeTest, ::testing::ValuesIn(LayoutChangeCases),
                         [](const ::testing::TestParamInfo<LayoutChangeCase>& info) {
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
