#pragma once

#include <sstream>
#include <string>

namespace testing_support {

// A number as part of a parameterised test's name, where gtest allows only letters, digits and
// '_': 40 gives "40", 40.5 "40_5" and -120 "Minus120".
inline std::string NumberName(double value) {
    std::ostringstream text;
    text << value;
    std::string name;
    for (const char c : text.str()) {
        name += c == '-' ? std::string("Minus") : c == '.' ? std::string("_") : std::string(1, c);
    }
    return name;
}

}  // namespace testing_support
