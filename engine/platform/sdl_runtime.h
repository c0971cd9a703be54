#pragma once

namespace engine::platform {

// The little of SDL the frame loop needs beside the window.

// Seconds on a steady clock, for the windowed frame loop; game code never reads it (it gets dt).
double NowSeconds();

// Blocks until an event arrives or `milliseconds` pass: a paused game should not spin.
void WaitForEvents(int milliseconds);

}  // namespace engine::platform
