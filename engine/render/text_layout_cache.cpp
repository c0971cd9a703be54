#include "engine/render/text_layout_cache.h"

namespace engine {

const std::vector<Font::Quad>& TextLayoutCache::Layout(const Font& font, const std::string& text,
                                                       float size, Vector2 boxSize,
                                                       TextAnchor alignment, bool shrinkToWidth) {
    if (font_ == &font && size == size_ && boxSize == boxSize_ && alignment == alignment_ &&
        shrinkToWidth == shrinkToWidth_ && text == text_) {
        return quads_;
    }
    font_ = &font;
    text_ = text;
    size_ = size;
    boxSize_ = boxSize;
    alignment_ = alignment;
    shrinkToWidth_ = shrinkToWidth;
    const float laidOut = shrinkToWidth ? font.FittedSize(text, size, boxSize.x) : size;
    quads_ = font.Layout(text, laidOut, {0.0f, 0.0f, boxSize.x, boxSize.y}, alignment);
    ++layouts_;
    painted_ = false;
    return quads_;
}

void TextLayoutCache::KeepPainted(const Look& look, std::span<const BatchedVertex> vertices) {
    look_ = look;
    // `assign` reuses the storage of the previous paint when it is large enough.
    vertices_.assign(vertices.begin(), vertices.end());
    painted_ = true;
    ++paints_;
}

}  // namespace engine
