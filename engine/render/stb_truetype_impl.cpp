// The one place stb_truetype's implementation is compiled.
#define STB_TRUETYPE_IMPLEMENTATION
#include "engine/render/stb_truetype_api.h"
