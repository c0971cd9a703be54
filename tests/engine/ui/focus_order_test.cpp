#include "engine/ui/focus_order.h"

#include <cstddef>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Rectangles in pixels from the bottom-left corner, y up, as the screen has them.
// A card of two rows: two wide buttons side by side over one below, as a popup lays them out.
const std::vector<Rect> TwoRows = {{300, 100, 200, 80}, {100, 300, 180, 80}, {320, 310, 180, 70}};
// A screen-wide start button between a top-right corner button and two at the bottom.
const std::vector<Rect> StartScreen = {
    {0, 0, 540, 960}, {440, 880, 80, 80}, {20, 100, 120, 120}, {400, 100, 120, 120}};
// A grid of 3 x 2 cards under a row of four tabs.
const std::vector<Rect> ShopLayout = {
    {20, 800, 100, 60},   {140, 800, 100, 60},  {260, 800, 100, 60},  {380, 800, 100, 60},
    {20, 500, 150, 200},  {190, 500, 150, 200}, {360, 500, 150, 200}, {20, 250, 150, 200},
    {190, 250, 150, 200}, {360, 250, 150, 200}};

TEST(FocusOrderTest, ReadsRowsFromTheTopEachFromTheLeft) {
    EXPECT_EQ(ReadingOrder(TwoRows), (std::vector<std::size_t>{1, 2, 0}));
    EXPECT_EQ(ReadingOrder(StartScreen), (std::vector<std::size_t>{1, 0, 2, 3}));
    EXPECT_EQ(ReadingOrder(ShopLayout), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(ReadingOrder({}).empty());
}

struct MoveCase {
    const char* name;
    const std::vector<Rect>* rects;
    std::size_t from;
    FocusMove move;
    std::size_t to;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class FocusMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(FocusMoveTest, GoesWhereThePlayerLooks) {
    const MoveCase& c = GetParam();
    EXPECT_EQ(MoveFocus(*c.rects, c.from, c.move), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FocusMoveTest,
    ::testing::Values(
        MoveCase{"TabGoesAlongTheRow", &TwoRows, 1, FocusMove::Next, 2},
        MoveCase{"TabGoesDownToTheNextRow", &TwoRows, 2, FocusMove::Next, 0},
        MoveCase{"TabWrapsRoundToTheTop", &TwoRows, 0, FocusMove::Next, 1},
        MoveCase{"ShiftTabWrapsRoundToTheEnd", &TwoRows, 1, FocusMove::Previous, 0},
        MoveCase{"ShiftTabGoesBackAlongTheRow", &TwoRows, 2, FocusMove::Previous, 1},
        MoveCase{"DownTakesTheNearerOfARowBelow", &TwoRows, 2, FocusMove::Down, 0},
        MoveCase{"UpFromBelowTakesTheOneStraightAbove", &TwoRows, 0, FocusMove::Up, 2},
        MoveCase{"RightAlongTheRow", &TwoRows, 1, FocusMove::Right, 2},
        MoveCase{"NothingThatWayStays", &TwoRows, 2, FocusMove::Right, 2},
        MoveCase{"NothingBelowTheBottomStays", &TwoRows, 0, FocusMove::Down, 0},
        MoveCase{"DownFromTheScreenWideButtonTakesTheFirstOfATie", &StartScreen, 0, FocusMove::Down,
                 2},
        MoveCase{"UpFromTheCornerTakesTheScreenWideButton", &StartScreen, 3, FocusMove::Up, 0},
        MoveCase{"RightAlongTheFoot", &StartScreen, 2, FocusMove::Right, 3},
        MoveCase{"UpFromTheScreenWideButtonTakesTheCorner", &StartScreen, 0, FocusMove::Up, 1},
        MoveCase{"DownFromATabTakesTheCardBelowIt", &ShopLayout, 1, FocusMove::Down, 5},
        MoveCase{"DownFromTheLastTabTakesTheCardNearestBelow", &ShopLayout, 3, FocusMove::Down, 6},
        MoveCase{"DownThroughTheGrid", &ShopLayout, 5, FocusMove::Down, 8},
        MoveCase{"LeftAlongTheGrid", &ShopLayout, 9, FocusMove::Left, 8},
        MoveCase{"UpFromTheGridTakesATab", &ShopLayout, 4, FocusMove::Up, 0},
        MoveCase{"TabFromTheLastTabTakesTheFirstCard", &ShopLayout, 3, FocusMove::Next, 4},
        MoveCase{"NothingLeftOfTheFirstTabStays", &ShopLayout, 0, FocusMove::Left, 0}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
