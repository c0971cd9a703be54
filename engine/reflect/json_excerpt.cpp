#include "engine/reflect/json_excerpt.h"

namespace engine {

std::string Excerpt(const std::string& text) {
    constexpr std::size_t Longest = 80;
    return text.size() <= Longest ? text : text.substr(0, Longest - 3) + "...";
}

}  // namespace engine
