#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/result.h"

namespace engine {

// Every JSON file of the game is read here, so that no content can crash it: a malformed file,
// a number beyond a double (1e400), or nesting deep enough to exhaust the stack of the code that
// walks it later each come back as one message naming the file, with line and column where the
// parser knows them.
class JsonReader {
  public:
    // Objects nest as deep as a hierarchy of objects may; lists within lists (without an object
    // between them) are values, which content never nests deeply.
    static constexpr int MaxObjectDepth = 64;
    static constexpr int MaxValueDepth = 16;

    static Result<nlohmann::ordered_json> ReadFile(const std::string& file);
    // `file` is only for messages.
    static Result<nlohmann::ordered_json> Parse(const std::string& text, const std::string& file);
};

}  // namespace engine
