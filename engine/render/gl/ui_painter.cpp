/*
 * Turns the active object tree into tinted, textured quads and triangles in the shared batch, in
 * two separate passes. Paint gathers the outermost enabled canvases, sorts them and walks each
 * one's tree, adding an object's image and text before its children. PaintWorld first flattens the
 * tree into a list of projected items, sorts it by depth and only then draws. Text in both passes
 * ends in PaintString, which relies on its caller having set the font's texture, and both passes
 * flush the batch before they return.
 */
#include "engine/render/gl/ui_painter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"

namespace engine::gl {
namespace {

using V = ScreenBatch::Vertex;

// Appends canvases in tree order, parents before children and siblings by index, which Paint's
// stable sort keeps among equal sorting orders.
void FindCanvases(Transform* t, std::vector<Canvas*>& out) {
    if (!t->gameObject()->activeInHierarchy()) {
        return;
    }
    // A disabled canvas is not collected, but the search goes on below it, so an enabled canvas
    // inside it still becomes a root of its own.
    if (Canvas* canvas = t->GetComponent<Canvas>();
        canvas != nullptr && canvas->isActiveAndEnabled()) {
        out.push_back(canvas);
        return;  // a canvas inside a canvas draws as part of it
    }
    for (int i = 0; i < t->childCount(); ++i) {
        FindCanvases(t->GetChild(i), out);
    }
}

// Where a ray from the centre at `direction` leaves the rectangle.
Vector2 ToEdge(const Rect& r, const Vector2& direction) {
    const float hw = r.width * 0.5f;
    const float hh = r.height * 0.5f;
    // The larger ratio tells which side the ray meets first, and dividing by it puts the point on
    // that side. For a 200 x 100 rectangle and direction (-0.6, -0.8) the ratios are 0.006 and
    // 0.016, so the offset is (-37.5, -50), on the bottom edge. The direction must not be zero;
    // the floor of 1e-4 only guards against a rectangle without width or height.
    const float reach = std::max(std::fabs(direction.x) / std::max(hw, 1e-4f),
                                 std::fabs(direction.y) / std::max(hh, 1e-4f));
    return r.center() + direction / reach;
}

// A vertex at p whose uv is p's relative place in r, so a slice of the rectangle shows just the
// part of the picture that lies under it.
V At(const Rect& r, const Vector2& p, const Color& color) {
    return {p,
            {(p.x - r.x) / std::max(r.width, 1e-4f), (p.y - r.y) / std::max(r.height, 1e-4f)},
            color};
}

}  // namespace

void UiPainter::Paint(const Engine& engine, RenderAssets* assets) {
    std::vector<Canvas*> canvases;
    for (GameObject* root : engine.RootObjects()) {
        FindCanvases(root->transform(), canvases);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    // A nested canvas was not collected, so its own sortingOrder has no effect here; PaintTree
    // reaches it as an ordinary child.
    for (Canvas* canvas : canvases) {
        PaintTree(canvas->transform(), assets);
    }
    batch_.Flush();
}

void UiPainter::PaintTree(Transform* t, RenderAssets* assets) {
    if (!t->gameObject()->activeInHierarchy()) {
        return;
    }
    // A disabled image or text hides only itself, and the children are still visited; an inactive
    // object hides its whole branch.
    if (const Image* image = t->GetComponent<Image>(); image != nullptr && image->enabled()) {
        PaintImage(*image, assets);
    }
    if (const Text* text = t->GetComponent<Text>(); text != nullptr && text->enabled()) {
        PaintText(*text);
    }
    for (int i = 0; i < t->childCount(); ++i) {
        PaintTree(t->GetChild(i), assets);
    }
}

void UiPainter::PaintImage(const Image& image, RenderAssets* assets) {
    const RectTransform* rect = image.GetComponent<RectTransform>();
    if (rect == nullptr || image.color.a <= 0.0f) {
        return;
    }
    // With no sprite named, no assets or no bitmap found, the white texture stands in and the
    // image shows as a plain rectangle in its colour.
    const Bitmap* sprite =
        !image.sprite.empty() && assets != nullptr ? assets->FindBitmap(image.sprite) : nullptr;
    batch_.SetTexture(sprite != nullptr ? cache_.TextureOf(*sprite) : cache_.White(), false);

    const Rect r = rect->ScreenRect();
    const Color c = image.color;
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) {
        return;
    }
    // A full radial fill skips the fan and is drawn below as one plain quad.
    if (image.fillMethod == FillMethod::Radial360 && fill < 1.0f) {
        // Clockwise from the bottom, as a clock hand sweeps.
        const int segments = std::max(2, static_cast<int>(std::ceil(64.0f * fill)));
        // The step count grows with the fill to keep the steps fine: a fill of 0.25 gives 16
        // segments over 90 degrees, 5.625 degrees each.
        const float sweep = fill * glm::two_pi<float>();
        Vector2 previous = ToEdge(r, {0.0f, -1.0f});
        for (int i = 1; i <= segments; ++i) {
            const float angle = sweep * static_cast<float>(i) / static_cast<float>(segments);
            const Vector2 next = ToEdge(r, {-std::sin(angle), -std::cos(angle)});
            // The sweep runs clockwise, so next goes before previous to give the triangle the same
            // counter-clockwise order as the corners of the quads.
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
    // The picture is cropped, not squeezed: a 200 wide image filled horizontally to 0.25 is drawn
    // 50 wide with u ending at 0.25, its left edge staying in place. A vertical fill likewise
    // keeps the bottom edge.
    const Vector2 uvMax(shown.width / std::max(r.width, 1e-4f),
                        shown.height / std::max(r.height, 1e-4f));
    batch_.Quad({{shown.x, shown.y}, {0.0f, 0.0f}, c},
                {{shown.x + shown.width, shown.y}, {uvMax.x, 0.0f}, c},
                {{shown.x + shown.width, shown.y + shown.height}, uvMax, c},
                {{shown.x, shown.y + shown.height}, {0.0f, uvMax.y}, c});
}

void UiPainter::PaintText(const Text& text) {
    if (text.text.empty() || text.color.a <= 0.0f || font_.atlas().empty()) {
        return;
    }
    // Set once for the outline copies and the text itself, since PaintGlyphs only adds quads.
    batch_.SetTexture(cache_.AlphaTexture(&font_, font_.atlasSize(), font_.atlas()), true);
    if (const Outline* outline = text.GetComponent<Outline>();
        outline != nullptr && outline->enabled()) {
        Color shadow = outline->effectColor;
        // The outline fades along with its text: an effect alpha of 0.5 on a text at 0.5 gives
        // 0.25.
        shadow.a *= text.color.a;
        const Vector2 d = outline->effectDistance;
        for (const Vector2 offset :
             {Vector2(d.x, d.y), Vector2(-d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, -d.y)}) {
            PaintGlyphs(text, offset, shadow);
        }
    }
    // Added last, so that the text lies over its outline copies.
    PaintGlyphs(text, {0.0f, 0.0f}, text.color);
}

void UiPainter::PaintGlyphs(const Text& text, const Vector2& offset, const Color& color) {
    const RectTransform* rect = text.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    // Only the box's corner moves by the offset. Its size stays, so each outline copy is laid out
    // in the same space as the text.
    Rect area = rect->ScreenRect();
    area.x += offset.x;
    area.y += offset.y;
    PaintString(text.text, text.fontSize, area, text.alignment, color);
}

void UiPainter::PaintString(const std::string& text, float size, const Rect& area,
                            TextAnchor alignment, const Color& color) {
    for (const Font::Quad& q : font_.Layout(text, size, area, alignment)) {
        const Rect& s = q.screen;
        // The lower edge takes uvMax.y and the upper edge uvMin.y, because v in the atlas runs
        // down the glyph while screen y runs up.
        batch_.Quad({{s.x, s.y}, {q.uvMin.x, q.uvMax.y}, color},
                    {{s.x + s.width, s.y}, {q.uvMax.x, q.uvMax.y}, color},
                    {{s.x + s.width, s.y + s.height}, {q.uvMax.x, q.uvMin.y}, color},
                    {{s.x, s.y + s.height}, {q.uvMin.x, q.uvMin.y}, color});
    }
}

namespace {

// One object's projected place with what it draws there. At least one of the two pointers is set;
// both are borrowed from the components and are used only within the PaintWorld call that
// collected them.
struct WorldItem {
    float depth;
    Vector2 screen;
    // Focal length over depth. On a screen 1000 pixels high with a 60 degree field of view the
    // focal length is about 866, so at depth 10 a unit covers about 86.6 pixels.
    float pixelsPerUnit;
    const WorldText* text;
    const SpriteRenderer* sprite;
};

void CollectWorldItems(Transform* t, const Camera& camera, float width, float height, float focal,
                       std::vector<WorldItem>& out) {
    if (!t->gameObject()->activeInHierarchy()) {
        return;
    }
    const auto* text = t->GetComponent<WorldText>();
    const auto* sprite = t->GetComponent<SpriteRenderer>();
    const bool hasText = text != nullptr && text->enabled() && !text->text.empty();
    const bool hasSprite = sprite != nullptr && sprite->enabled();
    if (hasText || hasSprite) {
        const Vector3 p = camera.WorldToScreenPoint(t->position(), width, height);
        // Judged by the object's own point alone. The children are visited even when it fails,
        // since they may stand elsewhere.
        if (p.z > camera.nearClipPlane && p.z < camera.farClipPlane) {
            out.push_back({p.z,
                           {p.x, p.y},
                           focal / p.z,
                           hasText ? text : nullptr,
                           hasSprite ? sprite : nullptr});
        }
    }
    for (int i = 0; i < t->childCount(); ++i) {
        CollectWorldItems(t->GetChild(i), camera, width, height, focal, out);
    }
}

}  // namespace

void UiPainter::PaintWorld(const Engine& engine, const Camera& camera, RenderAssets* assets,
                           int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // Pixels per world unit at a distance of one unit.
    const float focal = h * 0.5f / std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    std::vector<WorldItem> items;
    for (GameObject* root : engine.RootObjects()) {
        CollectWorldItems(root->transform(), camera, w, h, focal, items);
    }
    // The farthest go first, so that nearer items are painted over them; items at equal depth keep
    // their tree order.
    std::stable_sort(items.begin(), items.end(),
                     [](const WorldItem& a, const WorldItem& b) { return a.depth > b.depth; });
    for (const WorldItem& item : items) {
        // The sprite goes before the text of the same object, so that the text reads over it.
        if (item.sprite != nullptr) {
            const SpriteRenderer& s = *item.sprite;
            const Bitmap* bitmap =
                !s.sprite.empty() && assets != nullptr ? assets->FindBitmap(s.sprite) : nullptr;
            batch_.SetTexture(bitmap != nullptr ? cache_.TextureOf(*bitmap) : cache_.White(),
                              false);
            const Vector2 half = s.size * item.pixelsPerUnit * 0.5f;
            const Vector2 c = item.screen;
            batch_.Quad({{c.x - half.x, c.y - half.y}, {0.0f, 0.0f}, s.color},
                        {{c.x + half.x, c.y - half.y}, {1.0f, 0.0f}, s.color},
                        {{c.x + half.x, c.y + half.y}, {1.0f, 1.0f}, s.color},
                        {{c.x - half.x, c.y + half.y}, {0.0f, 1.0f}, s.color});
        }
        if (item.text != nullptr && !font_.atlas().empty()) {
            const WorldText& t = *item.text;
            batch_.SetTexture(cache_.AlphaTexture(&font_, font_.atlasSize(), font_.atlas()), true);
            // World units become pixels here, so a text shrinks with distance and is laid out at
            // its size on screen.
            const float size = t.characterSize * item.pixelsPerUnit;
            // The box has no size, so the alignment works from the projected point alone.
            const Rect at{item.screen.x, item.screen.y, 0.0f, 0.0f};
            if (const Outline* outline = t.GetComponent<Outline>();
                outline != nullptr && outline->enabled()) {
                Color shadow = outline->effectColor;
                shadow.a *= t.color.a;
                // Taken as pixels and not scaled by the depth, unlike the size of the characters.
                const Vector2 d = outline->effectDistance;
                for (const Vector2 o : {Vector2(d.x, d.y), Vector2(-d.x, d.y), Vector2(d.x, -d.y),
                                        Vector2(-d.x, -d.y)}) {
                    PaintString(t.text, size, {at.x + o.x, at.y + o.y, 0.0f, 0.0f}, t.alignment,
                                shadow);
                }
            }
            PaintString(t.text, size, at, t.alignment, t.color);
        }
    }
    batch_.Flush();
}

}  // namespace engine::gl
