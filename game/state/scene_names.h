#pragma once

#include <string>
#include <vector>

namespace game {

// The names as a message lists them, shortest first for the eye: a run of three or more that
// differ only by a number counting up by one ("Scenes/Level1", "Scenes/Level2" ...) becomes
// "Scenes/Level1 … Scenes/Level20"; the rest stand as they are, in order, between commas.
std::string CompactNames(const std::vector<std::string>& names);

}  // namespace game
