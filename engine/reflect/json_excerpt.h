#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// A value as a message quotes it: its JSON text cut to a short excerpt, so that a huge value does
// not bury the message. Text that is not valid UTF-8 shows with replacement characters.
std::string Excerpt(const std::string& text);

// Outside text (an option's value, a line of an input file) as a message quotes it: between
// single quotes, cut to the same short excerpt, with control bytes written as \xNN so that a
// garbage file cannot move the terminal's cursor or hide the rest of the line.
std::string Quoted(const std::string& text);

template <class Json>
std::string Shown(const Json& value) {
    return Excerpt(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace engine
