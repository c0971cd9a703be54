#include "engine/ui/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/constants.hpp>

#include "engine/core/world.h"
#include "engine/render/outline.h"
#include "engine/render/render_assets.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

using V = gl::ScreenBatch::Vertex;

// Where a ray from the centre at `direction` leaves the rectangle.
Vector2 ToEdge(const Rect& r, const Vector2& direction) {
    const float hw = r.width * 0.5f;
    const float hh = r.height * 0.5f;
    const float reach = std::max(std::fabs(direction.x) / std::max(hw, 1e-4f),
                                 std::fabs(direction.y) / std::max(hh, 1e-4f));
    return r.center() + direction / reach;
}

// A vertex whose texture coordinate is the point's relative position in the rectangle, so a fan of
// triangles shows the picture undistorted.
V At(const Rect& r, const Vector2& p, const Color& color) {
    return {p,
            {(p.x - r.x) / std::max(r.width, 1e-4f), (p.y - r.y) / std::max(r.height, 1e-4f)},
            color};
}

// The focus frame, in the canvas's units: a bright band a little outside the button, edged dark
// on its outer side so that it shows on light and dark backgrounds alike.
constexpr float FocusGap = 8.0f;
constexpr float FocusBand = 9.0f;
constexpr float FocusEdge = 4.0f;
const Color FocusColor{1.0f, 0.84f, 0.2f, 1.0f};
const Color FocusEdgeColor{0.3f, 0.12f, 0.18f, 0.85f};

Rect Grown(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2.0f * by, r.height + 2.0f * by};
}

// The texture from its corner up to `uvMax` over the rectangle.
void Stretch(gl::ScreenBatch& batch, const Rect& r, const Vector2& uvMax, const Color& c) {
    batch.Quad({{r.x, r.y}, {0.0f, 0.0f}, c}, {{r.x + r.width, r.y}, {uvMax.x, 0.0f}, c},
               {{r.x + r.width, r.y + r.height}, uvMax, c},
               {{r.x, r.y + r.height}, {0.0f, uvMax.y}, c});
}

// The band between `inner` and `inner` grown by `width`, in the batch's plain white texture.
void Band(gl::ScreenBatch& batch, const Rect& inner, float width, const Color& c) {
    const Rect o = Grown(inner, width);
    const Vector2 whole{1.0f, 1.0f};
    Stretch(batch, {o.x, o.y, o.width, width}, whole, c);
    Stretch(batch, {o.x, inner.y + inner.height, o.width, width}, whole, c);
    Stretch(batch, {o.x, inner.y, width, inner.height}, whole, c);
    Stretch(batch, {inner.x + inner.width, inner.y, width, inner.height}, whole, c);
}

}  // namespace

int UiPainter::Paint(const World& world, RenderAssets* assets) {
    // The count is a difference because the batch may hold earlier draw calls, and a texture
    // change inside AddToBatch can draw before the final flush.
    const int drawCallsBefore = batch_.drawCalls();
    AddToBatch(world, assets);
    batch_.Flush();
    return batch_.drawCalls() - drawCallsBefore;
}

void UiPainter::AddToBatch(const World& world, RenderAssets* assets) {
    const Rect screen{0.0f, 0.0f, static_cast<float>(world.screenWidth()),
                      static_cast<float>(world.screenHeight())};
    tree_.Refresh(world);
    const UiSystem* ui = world.Service<UiSystem>();
    const Button* focused = ui != nullptr ? ui->focusShown() : nullptr;
    const Transform* framed = focused == nullptr    ? nullptr
                              : focused->focusFrame ? focused->focusFrame->transform()
                                                    : focused->transform();
    const std::vector<UiTree::Element>& elements = tree_.elements();
    rects_.resize(elements.size());
    scales_.resize(elements.size());
    for (const UiTree::CanvasRange& canvas : tree_.canvases()) {
        const UiTree::Element& root = elements[canvas.first];
        if (root.layout == nullptr) {
            continue;
        }
        const float canvasScale = root.transform->lossyScale().x;
        rects_[canvas.first] = screen;
        scales_[canvas.first] = Vector2(root.transform->lossyScale());
        PaintElement(root, screen, {scales_[canvas.first], canvasScale}, assets);
        std::optional<Rect> frame;
        for (std::size_t i = canvas.first + 1; i < canvas.end; ++i) {
            const UiTree::Element& element = elements[i];
            rects_[i] = element.layout->RectIn(rects_[element.parent], canvasScale);
            scales_[i] = scales_[element.parent] * Vector2(element.transform->localScale());
            const Rect drawn = PaintElement(element, rects_[i], {scales_[i], canvasScale}, assets);
            if (element.transform == framed) {
                frame = drawn;
            }
        }
        // Over its whole canvas, under every canvas above, as the button itself lies.
        if (frame) {
            PaintFocusFrame(*frame, canvasScale);
        }
    }
}

void UiPainter::PaintFocusFrame(const Rect& around, float canvasScale) {
    batch_.SetTexture(cache_.White(), false);
    const Rect band = Grown(around, FocusGap * canvasScale);
    Band(batch_, band, FocusBand * canvasScale, FocusColor);
    Band(batch_, Grown(band, FocusBand * canvasScale), FocusEdge * canvasScale, FocusEdgeColor);
}

Rect UiPainter::PaintElement(const UiTree::Element& element, const Rect& rect, const Scales& scales,
                             RenderAssets* assets) {
    // The canvas's own scale is in the rectangle already; only the element's zoom grows it.
    const Rect drawn = element.layout->Scaled(rect, scales.world / scales.canvas);
    if (element.image != nullptr && element.image->enabled()) {
        PaintImage(*element.image, drawn, assets);
    }
    if (element.rawImage != nullptr && element.rawImage->enabled()) {
        PaintRawImage(*element.rawImage, drawn);
    }
    if (element.text != nullptr && element.text->enabled()) {
        PaintText(*element.text, element.outline, rect, drawn, scales);
    }
    return drawn;
}

void UiPainter::PaintImage(const Image& image, const Rect& r, RenderAssets* assets) {
    if (image.color.a <= 0.0f) {
        return;
    }
    // With no sprite name, no assets or an unknown sprite, the image becomes a plain rectangle in
    // its colour.
    const Bitmap* sprite =
        !image.sprite.empty() && assets != nullptr ? assets->FindBitmap(image.sprite) : nullptr;
    batch_.SetTexture(sprite != nullptr ? cache_.TextureOf(*sprite) : cache_.White(), false);

    const Color c = image.color;
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) {
        return;
    }
    if (image.fillMethod == FillMethod::Radial360 && fill < 1.0f) {
        // Clockwise from the bottom, as a clock hand sweeps.
        const int segments = std::max(2, static_cast<int>(std::ceil(64.0f * fill)));
        const float sweep = fill * glm::two_pi<float>();
        Vector2 previous = ToEdge(r, {0.0f, -1.0f});
        for (int i = 1; i <= segments; ++i) {
            const float angle = sweep * static_cast<float>(i) / static_cast<float>(segments);
            const Vector2 next = ToEdge(r, {-std::sin(angle), -std::cos(angle)});
            // Centre, next, previous keeps the same winding as the quads in Stretch, since the
            // sweep itself runs clockwise.
            batch_.Triangle(At(r, r.center(), c), At(r, next, c), At(r, previous, c));
            previous = next;
        }
        return;
    }
    Rect shown = r;
    if (image.fillMethod == FillMethod::Horizontal) {
        shown.width *= fill;
    } else if (image.fillMethod == FillMethod::Vertical) {
        shown.height *= fill;
    }
    // The texture is cropped along with the rectangle, so filling uncovers the picture instead of
    // squeezing it. At a horizontal fill of 0.25, a 200 wide image is drawn 50 wide with uvMax.x
    // at 0.25.
    const Vector2 uvMax(shown.width / std::max(r.width, 1e-4f),
                        shown.height / std::max(r.height, 1e-4f));
    Stretch(batch_, shown, uvMax, c);
}

void UiPainter::PaintRawImage(const RawImage& image, const Rect& r) {
    const GLuint picture = image.texture.empty() ? 0 : cache_.Picture(image.texture);
    // Unlike an Image, a raw image without a picture draws nothing; there is no white fallback.
    if (picture == 0 || image.color.a <= 0.0f) {
        return;
    }
    batch_.SetTexture(picture, false);
    Stretch(batch_, r, {1.0f, 1.0f}, image.color);
}

void UiPainter::PaintText(Text& text, const Outline* outline, const Rect& rect, const Rect& drawn,
                          const Scales& scales) {
    // Laid out in the unscaled box in the canvas's units, so that neither a zoom nor a screen of
    // another size lays it out anew: both draw the same glyphs larger. A text's size follows its
    // height.
    text_.Paint(text.layout, text.text, text.fontSize,
                {drawn.x, drawn.y, rect.width / scales.canvas, rect.height / scales.canvas},
                scales.world.y, text.alignment, text.color, outline, text.shrinkToFit);
}

}  // namespace engine
