#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "support/engine_fixture.h"
#include "support/math_assertions.h"

namespace engine {
namespace {

struct FactorCase {
    std::string name;
    Vector2 screen;
    float match;
    float factor;
    ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
};

void PrintTo(const FactorCase& c, std::ostream* os) {
    *os << c.name;
}

class ScaleFactorTest : public ::testing::TestWithParam<FactorCase> {};

// From the 1080 x 1920 reference: the width and height ratios blended on a log scale, or the
// smaller of the two.
TEST_P(ScaleFactorTest, FollowsTheModeAndTheMatch) {
    CanvasScaler scaler;
    scaler.screenMatchMode = GetParam().mode;
    scaler.matchWidthOrHeight = GetParam().match;
    EXPECT_FLOAT_EQ(scaler.ScaleFactor(GetParam().screen), GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScaleFactorTest,
    ::testing::Values(
        FactorCase{"HalfTheReferenceByWidth", {540, 960}, 0.0f, 0.5f},
        FactorCase{"HalfTheReferenceByHeight", {540, 960}, 1.0f, 0.5f},
        FactorCase{"TallPhoneByWidth", {1080, 2400}, 0.0f, 1.0f},
        FactorCase{"TallPhoneByHeight", {1080, 2400}, 1.0f, 1.25f},
        FactorCase{"TallPhoneHalfway", {1080, 2400}, 0.5f, std::sqrt(1.25f)},
        FactorCase{"TwiceAsWideHalfAsTallHalfway", {2160, 960}, 0.5f, 1.0f},
        FactorCase{"MatchBeyondOneIsHeight", {1080, 2400}, 3.0f, 1.25f},
        FactorCase{"ExpandOnTheReferenceShape", {540, 960}, 1.0f, 0.5f, ScreenMatchMode::Expand},
        FactorCase{
            "ExpandOnATallPhoneIsTheWidth", {1080, 2400}, 1.0f, 1.0f, ScreenMatchMode::Expand},
        FactorCase{"ExpandOnATabletIsTheHeight",
                   {1536, 2048},
                   0.0f,
                   2048.0f / 1920.0f,
                   ScreenMatchMode::Expand},
        FactorCase{
            "ExpandOnAWideWindowIsTheHeight", {1280, 720}, 0.0f, 0.375f, ScreenMatchMode::Expand},
        FactorCase{
            "ExpandOn21By9IsTheHeight", {2560, 1080}, 0.0f, 0.5625f, ScreenMatchMode::Expand}),
    [](const ::testing::TestParamInfo<FactorCase>& info) { return info.param.name; });

// A canvas scaled from the reference by width, and the layout pass run by hand.
class ScaledCanvasTest : public testing_support::EngineTest {
  protected:
    // The screen size is set before the scaler is added, so the factor is already 0.5 when a test
    // starts.
    void SetUp() override {
        engine().SetScreenSize(540, 960);
        canvas_ = engine().CreateGameObject("Canvas")->transform();
        canvas_->gameObject()->AddComponent<RectTransform>();
        canvas_->gameObject()->AddComponent<Canvas>();
        canvas_->gameObject()->AddComponent<CanvasScaler>();
    }

    RectTransform* Element(const Vector2& anchor, const Vector2& position, const Vector2& size) {
        GameObject* object = engine().CreateGameObject("Element");
        object->transform()->SetParent(canvas_, false);
        auto* rect = object->AddComponent<RectTransform>();
        // With one value for anchors and pivot, the offset runs from a point of the canvas to the
        // same point of the element, such as corner to corner.
        rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return rect;
    }

    // Calls the layout service directly, so no whole frame has to run.
    void LayOut() { World::Current().Service<UiSystem>()->LayOut(World::Current()); }

    Transform* canvas_ = nullptr;
};

TEST_F(ScaledCanvasTest, TheCanvasCarriesTheFactorFromTheMomentItWakes) {
    // Read with no pass since SetUp: the scale must already be there.
    EXPECT_FLOAT_EQ(canvas_->lossyScale().x, 0.5f);
    engine().SetScreenSize(1080, 2400);
    LayOut();
    EXPECT_FLOAT_EQ(canvas_->lossyScale().x, 1.0f);
    EXPECT_FLOAT_EQ(canvas_->lossyScale().y, 1.0f);
}

TEST_F(ScaledCanvasTest, CornersKeepTheirElementsAndOffsetsAreInReferencePixels) {
    RectTransform* top = Element({1, 1}, {-36, -24}, {150, 150});
    RectTransform* bottom = Element({0, 0}, {80, 380}, {248, 248});
    LayOut();
    // The pivot lands at 540 - 36 * 0.5 = 522 and 960 - 24 * 0.5 = 948; taking off the scaled size
    // of 75 gives 447 and 873.
    testing_support::ExpectRect(top->ScreenRect(), {447, 873, 75, 75});
    testing_support::ExpectRect(bottom->ScreenRect(), {40, 190, 124, 124});
    // The Transform stays at the pivot's pixel.
    EXPECT_FLOAT_EQ(top->transform()->position().x, 522.0f);
    EXPECT_FLOAT_EQ(top->transform()->position().y, 948.0f);

    // A taller screen of the reference width: the top one stays at the top, the bottom one at the
    // bottom, both at their reference size.
    engine().SetScreenSize(1080, 2400);
    LayOut();
    testing_support::ExpectRect(top->ScreenRect(), {894, 2226, 150, 150});
    testing_support::ExpectRect(bottom->ScreenRect(), {80, 380, 248, 248});
    EXPECT_FLOAT_EQ(top->transform()->position().y, 2376.0f);
}

TEST_F(ScaledCanvasTest, AMoveByCodeInPixelsIsTakenUpInReferencePixels) {
    RectTransform* element = Element({0.5f, 0.5f}, {0, 0}, {100, 100});
    LayOut();
    element->transform()->SetPosition({300, 400, 0});
    LayOut();
    // The canvas centre is (270, 480), so the move is (30, -80) pixels, and dividing by 0.5 gives
    // (60, -160).
    EXPECT_FLOAT_EQ(element->anchoredPosition.x, 60.0f);
    EXPECT_FLOAT_EQ(element->anchoredPosition.y, -160.0f);
    EXPECT_FLOAT_EQ(element->transform()->position().x, 300.0f);
    testing_support::ExpectRect(element->ScreenRect(), {275, 375, 50, 50});
}

TEST_F(ScaledCanvasTest, AZoomGrowsTheDrawnRectangleByItselfAlone) {
    RectTransform* element = Element({0.5f, 0.5f}, {0, 0}, {100, 100});
    element->transform()->SetLocalScale(Vector3(2.0f));
    LayOut();
    // The size is 100 * 0.5 * 2 = 100 pixels about the centre (270, 480): the canvas factor is
    // counted once, and the element's own scale multiplies it.
    testing_support::ExpectRect(element->DrawnRect(), {220, 430, 100, 100});
}

TEST_F(ScaledCanvasTest, A2DVolumeOnAnElementGrowsWithTheCanvas) {
    RectTransform* element = Element({0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* volume = element->gameObject()->AddComponent<BoxCollider2D>();
    volume->SetSize({100, 40});
    LayOut();
    const Vector4 small = volume->WorldRect();
    EXPECT_FLOAT_EQ(small.z - small.x, 50.0f);
    EXPECT_FLOAT_EQ(small.w - small.y, 20.0f);

    engine().SetScreenSize(1080, 1920);
    LayOut();
    const Vector4 large = volume->WorldRect();
    EXPECT_FLOAT_EQ(large.z - large.x, 100.0f);
    // At factor 1 the volume is 100 wide about x = 540, so it starts at 490.
    EXPECT_FLOAT_EQ(large.x, 490.0f);
}

}  // namespace
}  // namespace engine
