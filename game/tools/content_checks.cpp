/*
 * Rejects an empty palette or picture list with a message that names what was expected; one entry
 * is enough to pass, and the entries themselves are not examined.
 */
#include "game/tools/content_checks.h"

namespace game {

engine::Status CheckPalette(const engine::Gradient& palette, engine::LoadContext&) {
    if (palette.colorKeys.empty()) {
        return engine::Fail("a gradient with at least one colour key");
    }
    return {};
}

engine::Status CheckTextureList(const std::vector<engine::TexturePath>& textures,
                                engine::LoadContext&) {
    if (textures.empty()) {
        return engine::Fail("a list of at least one picture");
    }
    return {};
}

}  // namespace game
