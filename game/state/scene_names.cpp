#include "game/state/scene_names.h"

#include <cstddef>
#include <optional>

namespace game {
namespace {

struct Numbered {
    std::string stem;
    long long number = 0;
};

// The name split before its trailing digits; none when it ends in none (or in too many to
// count, or in a number with a leading zero, which "count up by one" would misread).
std::optional<Numbered> SplitNumber(const std::string& name) {
    std::size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') {
        --digits;
    }
    const std::size_t length = name.size() - digits;
    if (length == 0 || length > 18 || (length > 1 && name[digits] == '0')) {
        return std::nullopt;
    }
    return Numbered{name.substr(0, digits), std::stoll(name.substr(digits))};
}

bool Follows(const std::string& previous, const std::string& next) {
    const std::optional<Numbered> a = SplitNumber(previous);
    const std::optional<Numbered> b = SplitNumber(next);
    return a && b && a->stem == b->stem && b->number == a->number + 1;
}

}  // namespace

std::string CompactNames(const std::vector<std::string>& names) {
    constexpr std::size_t ShortestRun = 3;
    std::string text;
    const auto add = [&text](const std::string& part) {
        text += text.empty() ? "" : ", ";
        text += part;
    };
    for (std::size_t first = 0; first < names.size();) {
        std::size_t last = first;
        while (last + 1 < names.size() && Follows(names[last], names[last + 1])) {
            ++last;
        }
        if (last - first + 1 >= ShortestRun) {
            add(names[first] + " \u2026 " + names[last]);
        } else {
            for (std::size_t i = first; i <= last; ++i) {
                add(names[i]);
            }
        }
        first = last + 1;
    }
    return text;
}

}  // namespace game
