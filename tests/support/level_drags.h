#pragma once

namespace testing_support {

// Input scripts that steer the runner of the short test track (`ShortLevelRun`), played
// headless at 1/60 s.
// A pixel of drag on the 540-wide screen is two reference pixels and moves the hand
// 2 × swerveSpeed 1.5 / 60 = 1/20 unit. Steered for the cakes and round the hole, the
// barrier, the masher, the sell gate and the ball.
inline constexpr const char* Collecting =
    "130 press 270 300\n131 move 210 300\n132 release 210 300\n"
    "240 press 270 300\n241 move 330 300\n242 release 330 300\n"
    "294 press 270 300\n295 move 180 300\n296 release 180 300\n"
    "396 press 270 300\n397 move 340 300\n398 release 340 300\n"
    "456 press 270 300\n457 move 330 300\n458 release 330 300\n"
    "570 press 270 300\n571 move 230 300\n572 release 230 300\n"
    "645 press 270 300\n646 move 350 300\n647 release 350 300\n"
    "705 press 270 300\n706 move 310 300\n707 release 310 300\n"
    "870 press 270 300\n871 move 50 300\n872 release 50 300\n";

}  // namespace testing_support
