#include "game/ui/dollar_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DollarTextTest, PutsTheDollarSignBeforeTheAmountAsItIs) {
    EXPECT_EQ(game::DollarText("250"), "$250");
    EXPECT_EQ(game::DollarText("1.5K"), "$1.5K");
    EXPECT_EQ(game::DollarText("-3"), "$-3");
    EXPECT_EQ(game::DollarText(""), "$");
}

}  // namespace
