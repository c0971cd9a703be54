// The one place the implementations of stb's libraries are compiled.

// PNG is the only format the game ships or writes; the other decoders are dead weight.
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "engine/render/stb_headers.h"
