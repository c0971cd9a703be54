#include "game/ui/ui_manager.h"

#include <cmath>
#include <cstdio>

namespace game {
namespace {

// Writes value / unit rounded half away from zero to `decimals` places, dropping trailing zeros,
// like the "0.##" pattern. The amount is scaled up in long double, where that is exact for every
// double, before it is divided by the unit: 1005 coins are exactly half-way between 1K and 1.01K
// and must round up, which they would not after dividing first (1.005 is really 1.00499… as a
// double).
std::string FormatDecimal(double value, int decimals, long double unit = 1.0L) {
    long double scale = 1.0L;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10.0L;
    }
    const long double scaled = std::roundl(static_cast<long double>(value) * scale / unit);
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
        return FormatDecimal(num, 2, 1000.0L) + "K";
    }
    if (num < 1000000000.0) {
        return FormatDecimal(num, 2, 1000000.0L) + "M";
    }
    return FormatDecimal(num, 2) + "Zil";
}

void UIManager::Awake() {
    if (!instance) {
        instance = this;
    }
}

void UIManager::IncomeEffect(engine::Vector2, const engine::TemplateRef&, int, float) {}

void UIManager::ShowEndLevelPopup() {
    endLevelPopup.Instantiate(panels.Get());
}

}  // namespace game
