#pragma once

#include <string>

namespace testing_support {

// The settings key of the nth value a store test writes ("k0", "k1" ...): the kill test and
// the helper processes that write and read for it must agree on it.
inline std::string NumberedKey(long n) {
    // Appended, not `"k" + ...`: GCC 12 at -O3 takes that for an overlapping copy (GCC bug
    // 105329, a false -Wrestrict in std::string), which stops a Release build.
    std::string key = "k";
    key += std::to_string(n);
    return key;
}

}  // namespace testing_support
