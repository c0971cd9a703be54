/*
 * Looks up the text name of an ease by its number.
 */
#include "engine/tween/ease.h"

namespace engine {
namespace {

// Must keep the order of the Ease enum, as the value is the index: Linear is 0, InOutBounce 30. A
// missing last name would leave a null pointer here.
constexpr const char* Names[EaseCount] = {
    "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
    "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
    "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
    "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
    "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
    "InOutBounce",
};

}  // namespace

const char* EaseName(Ease ease) {
    const int index = static_cast<int>(ease);
    return index >= 0 && index < EaseCount ? Names[index] : "?";
}

}  // namespace engine
