#pragma once

#include <string>

namespace game {

// An amount as the game shows money: "$" and the amount's text.
std::string DollarText(const std::string& amount);

}  // namespace game
