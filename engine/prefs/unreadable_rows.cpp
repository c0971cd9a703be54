#include "engine/prefs/unreadable_rows.h"

#include <bit>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

// The warning is one line: past this many rows it counts the rest.
constexpr std::size_t kNamedRows = 12;

// Bit for bit, so that a NaN read back is the NaN given, and 0 is not -0.
bool SameValue(const UnreadableRows::Value& a, const UnreadableRows::Value& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const int* number = std::get_if<int>(&a)) {
        return *number == std::get<int>(b);
    }
    return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
           std::bit_cast<std::uint32_t>(std::get<float>(b));
}

}  // namespace

void UnreadableRows::Add(const std::string& key, std::string shown, bool held) {
    named_.push_back(std::move(shown));
    if (held) {
        held_.emplace(key, std::nullopt);
    }
}

std::string UnreadableRows::Warning(const std::string& path) const {
    if (named_.empty()) {
        return "";
    }
    std::string line = "settings: " + std::to_string(named_.size()) + " rows of " + path +
                       " hold no value the game can read, so it reads their keys as unset; each "
                       "row stays as it is until its key gets a new value, which "
                       "keeps a copy in the table unreadable_prefs:";
    for (std::size_t i = 0; i < named_.size() && i < kNamedRows; ++i) {
        line += (i == 0 ? " " : ", ") + named_[i];
    }
    if (named_.size() > kNamedRows) {
        line += " and " + std::to_string(named_.size() - kNamedRows) + " more";
    }
    return line;
}

void UnreadableRows::Read(const std::string& key, const Value& given) const {
    if (auto held = held_.find(key); held != held_.end()) {
        held->second = given;
    }
}

bool UnreadableRows::GivesBack(const std::string& key, const Value& value) const {
    const auto held = held_.find(key);
    return held != held_.end() && held->second && SameValue(*held->second, value);
}

}  // namespace engine
