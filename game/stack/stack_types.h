#pragma once

#include <string>

namespace game {

// What a gate can add to a cake: toppings (worth 2) and extra cake tiers (worth 3).
enum class IngredientsType {
    Cream = 0,
    Benana = 1,
    Strawberry = 2,
    Pineapple = 3,
    Walnut = 4,
    SecondCake = 5,
    ThirdCake = 6,
    ForthCake = 7,
};

// The grade of a cake layer; its number is what the cake gains when the layer shows.
enum class IngredientsValueEnum {
    Common = 1,
    Rare = 2,
    Epic = 3,
    Legendary = 4,
};

// The version of a shop item. Stored selections are these numbers; templates are found by name.
enum class VersionName {
    Version1 = 0,
    Version2,
    Version3,
    Version4,
    Version5,
    Version6,
    Version7,
    Version8,
    Version9,
    Version10,
    Version11,
    Version12,
    Version13,
    Version14,
    Version15,
    Version16,
    Version17,
    Version18,
    Version19,
    Version20,
};

inline constexpr int VersionCount = 20;

// The side a sold or paid-out cake slides to.
enum class Direction {
    Left = -1,
    Right = 1,
};

// "Version3" for 2. A number outside the enumeration names itself in digits, which matches no
// template, so a corrupt stored selection shows nothing instead of a wrong cake.
inline std::string VersionNameText(int value) {
    if (value >= 0 && value < VersionCount) {
        return "Version" + std::to_string(value + 1);
    }
    return std::to_string(value);
}

}  // namespace game
