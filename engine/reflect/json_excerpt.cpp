/*
 * Shortens text for messages and makes control bytes visible. Quoted cuts first and escapes
 * afterwards, so its result can exceed the excerpt's 80 bytes.
 */
#include "engine/reflect/json_excerpt.h"

namespace engine {

std::string Excerpt(const std::string& text) {
    constexpr std::size_t Longest = 80;
    return text.size() <= Longest ? text : text.substr(0, Longest - 3) + "...";
}

std::string Quoted(const std::string& text) {
    std::string shown;
    for (const char c : Excerpt(text)) {
        // Without the cast, bytes from 0x80 up could be negative and count as control bytes.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
        } else {
            shown += c;
        }
    }
    return "'" + shown + "'";
}

}  // namespace engine
