#include "game/ui/ui_manager.h"

#include <cmath>
#include <cstdio>

namespace game {
namespace {

// Rounds half away from zero to `decimals` places and drops trailing zeros, like the "0.##"
// pattern. The product is formed in long double, where it is exact for every double, so a value
// such as 1.005 (really 1.00499…) is not pushed over the half by the multiplication itself.
std::string FormatDecimal(double value, int decimals) {
    long double scale = 1.0L;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10.0L;
    }
    const long double scaled = std::roundl(static_cast<long double>(value) * scale);
    const bool negative = scaled < 0.0L;
    const long double magnitude = negative ? -scaled : scaled;
    const long double whole = std::floor(magnitude / scale);
    long long fraction = std::llround(magnitude - whole * scale);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%.0Lf", negative ? "-" : "", whole);
    std::string text = buffer;
    if (fraction != 0) {
        std::string digits(static_cast<std::size_t>(decimals), '0');
        for (int i = decimals - 1; i >= 0; --i) {
            digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        while (!digits.empty() && digits.back() == '0') {
            digits.pop_back();
        }
        text += "." + digits;
    }
    return text;
}

}  // namespace

std::string UIManager::NumberToDisplayText(double num) {
    if (num < 1000.0) {
        return FormatDecimal(num, 0);
    }
    if (num < 1000000.0) {
        return FormatDecimal(num / 1000.0, 2) + "K";
    }
    if (num < 1000000000.0) {
        return FormatDecimal(num / 1000000.0, 2) + "M";
    }
    return FormatDecimal(num, 2) + "Zil";
}

void UIManager::Awake() {
    if (!instance) {
        instance = this;
    }
}

}  // namespace game
