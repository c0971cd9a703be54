/*
 * Compares every easing curve with a table of values worked out beforehand. Each row of Cases runs
 * through three parameterised tests: the curve at the four SamplePoints, its exact ends at 0 and
 * 1, and its name. A last test counts the distinct eases in the table against EaseCount, so that
 * an ease without a row can't go unnoticed.
 */
#include <array>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace engine {
namespace {

// Each point lies in a different arc of OutBounce, whose breaks are at 1/2.75, 2/2.75 and
// 2.5/2.75, about 0.364, 0.727 and 0.909. At 0.5 the second arc gives 7.5625 * (0.5 - 1.5/2.75)^2
// + 0.75 = 0.765625.
constexpr std::array<float, 4> SamplePoints{0.2f, 0.5f, 0.8f, 0.95f};

struct EaseCase {
    Ease ease;
    const char* name;
    std::array<float, 4> expected;  // at SamplePoints
};

// Worked out from Penner's original (t, b, c, d) formulas with b = 0 and c = d = 1, in double
// precision. The points reach every branch of the piecewise eases (both halves of InOut, all four
// arcs of OutBounce).
const EaseCase Cases[] = {
    {Ease::Linear, "Linear", {0.2000000f, 0.5000000f, 0.8000000f, 0.9500000f}},
    {Ease::InSine, "InSine", {0.0489435f, 0.2928932f, 0.6909830f, 0.9215409f}},
    {Ease::OutSine, "OutSine", {0.3090170f, 0.7071068f, 0.9510565f, 0.9969173f}},
    {Ease::InOutSine, "InOutSine", {0.0954915f, 0.5000000f, 0.9045085f, 0.9938442f}},
    {Ease::InQuad, "InQuad", {0.0400000f, 0.2500000f, 0.6400000f, 0.9025000f}},
    {Ease::OutQuad, "OutQuad", {0.3600000f, 0.7500000f, 0.9600000f, 0.9975000f}},
    {Ease::InOutQuad, "InOutQuad", {0.0800000f, 0.5000000f, 0.9200000f, 0.9950000f}},
    {Ease::InCubic, "InCubic", {0.0080000f, 0.1250000f, 0.5120000f, 0.8573750f}},
    {Ease::OutCubic, "OutCubic", {0.4880000f, 0.8750000f, 0.9920000f, 0.9998750f}},
    {Ease::InOutCubic, "InOutCubic", {0.0320000f, 0.5000000f, 0.9680000f, 0.9995000f}},
    {Ease::InQuart, "InQuart", {0.0016000f, 0.0625000f, 0.4096000f, 0.8145062f}},
    {Ease::OutQuart, "OutQuart", {0.5904000f, 0.9375000f, 0.9984000f, 0.9999938f}},
    {Ease::InOutQuart, "InOutQuart", {0.0128000f, 0.5000000f, 0.9872000f, 0.9999500f}},
    {Ease::InQuint, "InQuint", {0.0003200f, 0.0312500f, 0.3276800f, 0.7737809f}},
    {Ease::OutQuint, "OutQuint", {0.6723200f, 0.9687500f, 0.9996800f, 0.9999997f}},
    {Ease::InOutQuint, "InOutQuint", {0.0051200f, 0.5000000f, 0.9948800f, 0.9999950f}},
    {Ease::InExpo, "InExpo", {0.0039062f, 0.0312500f, 0.2500000f, 0.7071068f}},
    {Ease::OutExpo, "OutExpo", {0.7500000f, 0.9687500f, 0.9960938f, 0.9986189f}},
    {Ease::InOutExpo, "InOutExpo", {0.0078125f, 0.5000000f, 0.9921875f, 0.9990234f}},
    {Ease::InCirc, "InCirc", {0.0202041f, 0.1339746f, 0.4000000f, 0.6877501f}},
    {Ease::OutCirc, "OutCirc", {0.6000000f, 0.8660254f, 0.9797959f, 0.9987492f}},
    {Ease::InOutCirc, "InOutCirc", {0.0417424f, 0.5000000f, 0.9582576f, 0.9974937f}},
    {Ease::InBack, "InBack", {-0.0464506f, -0.0876975f, 0.2941978f, 0.7805912f}},
    {Ease::OutBack, "OutBack", {0.7058022f, 1.0876975f, 1.0464506f, 1.0039163f}},
    {Ease::InOutBack, "InOutBack", {-0.0925557f, 0.5000000f, 1.0925557f, 1.0111771f}},
    {Ease::InElastic, "InElastic", {-0.0019531f, -0.0156250f, -0.1250000f, 0.3535534f}},
    {Ease::OutElastic, "OutElastic", {1.1250000f, 1.0156250f, 1.0019531f, 0.9993095f}},
    {Ease::InOutElastic, "InOutElastic", {-0.0039063f, 0.5000000f, 1.0039062f, 0.9990234f}},
    {Ease::InBounce, "InBounce", {0.0600000f, 0.2343750f, 0.6975000f, 0.9810937f}},
    {Ease::OutBounce, "OutBounce", {0.3025000f, 0.7656250f, 0.9400000f, 0.9845312f}},
    {Ease::InOutBounce, "InOutBounce", {0.1137500f, 0.5000000f, 0.8862500f, 0.9940625f}},
};

class EaseCurveTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurveTest, FollowsItsClosedForm) {
    const EaseCase& c = GetParam();
    for (std::size_t i = 0; i < SamplePoints.size(); ++i) {
        // The table is rounded to seven decimals, so nearly all of the 2e-6 is left for the error
        // of float arithmetic.
        EXPECT_NEAR(EaseAt(c.ease, SamplePoints[i]), c.expected[i], 2e-6f)
            << "at t = " << SamplePoints[i];
    }
}

TEST_P(EaseCurveTest, StartsAtZeroAndEndsAtOneExactly) {
    const Ease ease = GetParam().ease;
    // No tolerance here, because a bare formula can miss the ends: 2^(10(t - 1)), which gives
    // InExpo its 0.03125 at 0.5, would be 1/1024 at 0.
    EXPECT_EQ(EaseAt(ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseAt(ease, 1.0f), 1.0f);
}

TEST_P(EaseCurveTest, CarriesItsStandardName) {
    // STREQ compares the characters; EXPECT_EQ on two const char* would compare addresses.
    EXPECT_STREQ(EaseName(GetParam().ease), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Penner, EaseCurveTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<EaseCase>& info) {
                             // gtest needs these suffixes to be unique and made of letters, digits
                             // or underscores, which limits what a row may be called.
                             return std::string(info.param.name);
                         });

TEST(EaseTest, TheTableCoversEveryEase) {
    std::set<int> seen;
    for (const EaseCase& c : Cases) {
        // In a set, a row entered twice counts once and can't make up for a missing ease.
        seen.insert(static_cast<int>(c.ease));
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(EaseCount));
}

}  // namespace
}  // namespace engine
