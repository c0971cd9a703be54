#pragma once

// stb_truetype's declarations, with its own warnings kept out of our warnings-as-errors build.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop
