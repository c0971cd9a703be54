#include "game/ui/dollar_text.h"

namespace game {

std::string DollarText(const std::string& amount) {
    // Appended rather than `"$" + amount`: at -O3, GCC 12 inlines that insert at the front and
    // then warns of an overlapping copy of impossible size inside it (GCC bug 105329, a false
    // -Wrestrict in std::string), which stops a Release build.
    std::string text = "$";
    text += amount;
    return text;
}

}  // namespace game
