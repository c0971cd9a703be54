/*
 * Checks the rectangle arithmetic: anchors, pivot, offset and size delta go in, and ScreenRect
 * comes out in pixels from the lower left of the screen. A table covers one element directly under
 * a canvas, and separate tests cover the canvas itself, a parent without a layout and a chain of
 * three levels. No frame or layout pass is run, so ScreenRect has to work from the current fields,
 * parents and screen size at each call.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "support/math_assertions.h"

namespace engine {
namespace {

struct LayoutCase {
    std::string name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    // Moves the pivot away from its place within the anchor span. In StretchedAndShifted that
    // place is x = 400, so the pivot is at 410 and the left edge at 410 - 760 / 2 = 30.
    Vector2 anchoredPosition;
    // Added to the anchor span: a span of 800 with -40 is 760 wide, while anchors that coincide
    // span 0 and leave the delta as the size.
    Vector2 sizeDelta;
    // Lower left corner, then width and height.
    Rect expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// On an 800 x 600 screen.
const std::vector<LayoutCase> LayoutCases = {
    {"CentredFixedSize",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 80},
     {300, 260, 200, 80}},
    {"OffsetFromTheCentre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {50, -20},
     {200, 80},
     {350, 240, 200, 80}},
    {"PivotAtTheBottomLeft",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {100, 100},
     {400, 300, 100, 100}},
    {"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {690, 540, 100, 50}},
    {"StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 760, 580}},
    {"StretchedAndShifted", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 5}, {-40, -20}, {30, 15, 760, 580}},
    {"BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}, {0, 0, 800, 120}},
    {"RightColumnPivotedLeft", {0.75f, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {600, 0, 200, 600}},
};

class LayoutTest : public testing_support::EngineTest {
  protected:
    void SetUp() override { engine().SetScreenSize(800, 600); }

    // A null parent leaves the object at the root, as the canvas needs.
    RectTransform* Layout(const std::string& name, Transform* parent) {
        GameObject* object = engine().CreateGameObject(name);
        if (parent != nullptr) {
            object->transform()->SetParent(parent, false);
        }
        return object->AddComponent<RectTransform>();
    }
    RectTransform* CanvasLayout() {
        RectTransform* rect = Layout("Canvas", nullptr);
        rect->gameObject()->AddComponent<Canvas>();
        return rect;
    }
    // Writes the fields after the component exists, with no call to announce the change.
    static void Apply(RectTransform* rect, const LayoutCase& c) {
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        rect->anchoredPosition = c.anchoredPosition;
        rect->sizeDelta = c.sizeDelta;
    }
};

class RectLayoutTest : public LayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, PlacesTheElementInItsCanvas) {
    RectTransform* element = Layout("Element", CanvasLayout()->transform());
    Apply(element, GetParam());
    testing_support::ExpectRect(element->ScreenRect(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectLayoutTest, ::testing::ValuesIn(LayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return info.param.name;
                         });

TEST_F(LayoutTest, ACanvasSpansTheScreenWhateverItsOwnLayout) {
    RectTransform* canvas = CanvasLayout();
    // These values would give a small rectangle off the centre if the canvas followed its own
    // fields.
    canvas->sizeDelta = {10, 10};
    canvas->anchoredPosition = {300, 300};
    testing_support::ExpectRect(canvas->ScreenRect(), {0, 0, 800, 600});

    engine().SetScreenSize(1080, 1920);
    // Follows the new screen size at once, with no frame in between.
    testing_support::ExpectRect(canvas->ScreenRect(), {0, 0, 1080, 1920});
}

TEST_F(LayoutTest, AnElementOutsideAnyLayoutLaysOutAgainstTheScreen) {
    // Has neither a RectTransform nor a Canvas, so the element below finds no parent rectangle and
    // stretches over the 800 x 600 screen. A delta of -100 leaves 700 x 500, with 50 free on each
    // side.
    GameObject* plain = engine().CreateGameObject("Plain");
    RectTransform* element = Layout("Element", plain->transform());
    element->anchorMin = {0, 0};
    element->anchorMax = {1, 1};
    element->sizeDelta = {-100, -100};
    testing_support::ExpectRect(element->ScreenRect(), {50, 50, 700, 500});
}

TEST_F(LayoutTest, ThreeLevelsDeepFollowTheWholeChain) {
    RectTransform* topBar = Layout("TopBar", CanvasLayout()->transform());
    topBar->anchorMin = {0, 1};
    topBar->anchorMax = {1, 1};
    topBar->pivot = {0.5f, 1};
    topBar->sizeDelta = {0, 100};
    RectTransform* coins = Layout("Coins", topBar->transform());
    coins->anchorMin = coins->anchorMax = {1, 0.5f};
    coins->pivot = {1, 0.5f};
    coins->anchoredPosition = {-20, 0};
    coins->sizeDelta = {160, 60};
    RectTransform* icon = Layout("Icon", coins->transform());
    icon->anchorMin = icon->anchorMax = {0, 0.5f};
    icon->pivot = {0, 0.5f};
    icon->sizeDelta = {40, 40};

    // Each level starts from the rectangle above it. The bar hangs from y = 600 down to 500. The
    // coins end at 800 - 20 = 780, so they start at 620, and are centred on the bar's middle at
    // 550, from 520 to 580. The icon starts at the coins' left edge, 620, and is centred on the
    // same 550, so its bottom is 530.
    testing_support::ExpectRect(topBar->ScreenRect(), {0, 500, 800, 100});
    testing_support::ExpectRect(coins->ScreenRect(), {620, 520, 160, 60});
    testing_support::ExpectRect(icon->ScreenRect(), {620, 530, 40, 40});
}

}  // namespace
}  // namespace engine
