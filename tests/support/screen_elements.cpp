#include "support/screen_elements.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/outline.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"

namespace testing_support {
namespace {

// Below this a graphic is a tap catcher or a fade at its end, not something the player sees.
constexpr float SeenAlpha = 0.05f;

bool Seen(const engine::Graphic* graphic) {
    return graphic != nullptr && graphic->enabled() && graphic->color.a > SeenAlpha;
}

bool CoversScreen(const engine::Rect& r, const engine::Rect& screen) {
    return Inside(screen, r, 1.0f);
}

bool HoldsImagesOnly(const engine::Transform& t) {
    for (int i = 0; i < t.childCount(); ++i) {
        const engine::Transform& child = *t.GetChild(i);
        const engine::GameObject& object = *child.gameObject();
        if (!object.activeInHierarchy()) {
            continue;
        }
        if (object.GetComponent<engine::Text>() != nullptr ||
            object.GetComponent<engine::RawImage>() != nullptr ||
            object.GetComponent<engine::Button>() != nullptr || !HoldsImagesOnly(child)) {
            return false;
        }
    }
    return true;
}

// A hand or a glyph drawn in parts: an object that draws nothing itself over images alone.
bool IsPicture(const engine::Transform& t) {
    return t.childCount() > 0 && t.GetComponent<engine::Image>() == nullptr &&
           t.GetComponent<engine::Text>() == nullptr && HoldsImagesOnly(t);
}

const engine::Transform* UnitOf(const engine::Transform& t, const engine::Transform& canvas,
                                const engine::Rect& screen) {
    const engine::Transform* picture = nullptr;
    for (const engine::Transform* at = &t; at != nullptr && at != &canvas; at = at->parent()) {
        if (at->GetComponent<engine::Button>() != nullptr &&
            !CoversScreen(at->GetComponent<engine::RectTransform>()->DrawnRect(), screen)) {
            return at;
        }
        if (IsPicture(*at)) {
            picture = at;
        }
    }
    return picture != nullptr ? picture : &t;
}

std::string PathBelow(const engine::Transform& t, const engine::Transform& canvas) {
    std::string path = t.name();
    for (const engine::Transform* at = t.parent(); at != nullptr; at = at->parent()) {
        path = at->name() + "/" + path;
        if (at == &canvas) {
            break;
        }
    }
    return path;
}

engine::Rect Union(const std::vector<engine::Rect>& rects) {
    float x0 = rects.front().x;
    float y0 = rects.front().y;
    float x1 = x0;
    float y1 = y0;
    for (const engine::Rect& r : rects) {
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.width);
        y1 = std::max(y1, r.y + r.height);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The size it is laid out at, in the canvas's units.
float SizeOf(const engine::Text& text, const engine::Rect& box, float scale,
             const engine::Font& font) {
    return text.shrinkToFit ? font.FittedSize(text.text, text.fontSize, box.width / scale)
                            : text.fontSize;
}

// Each glyph on the screen, grown by `outline` each way.
std::vector<engine::Rect> GlyphsOf(const engine::Text& text, const engine::Rect& box, float scale,
                                   const engine::Font& font, const engine::Vector2& outline) {
    std::vector<engine::Rect> glyphs;
    for (const engine::Font::Quad& q :
         font.Layout(text.text, SizeOf(text, box, scale, font),
                     {0.0f, 0.0f, box.width / scale, box.height / scale}, text.alignment)) {
        glyphs.push_back({box.x + (q.screen.x - outline.x) * scale,
                          box.y + (q.screen.y - outline.y) * scale,
                          (q.screen.width + 2.0f * outline.x) * scale,
                          (q.screen.height + 2.0f * outline.y) * scale});
    }
    return glyphs;
}

engine::Vector2 OutlineOf(const engine::Text& text) {
    const auto* outline = text.GetComponent<engine::Outline>();
    if (outline == nullptr || !outline->enabled()) {
        return engine::Vector2(0.0f);
    }
    return {std::fabs(outline->effectDistance.x), std::fabs(outline->effectDistance.y)};
}

}  // namespace

std::vector<ScreenElement> VisibleElements(const engine::World& world, const engine::Font& font) {
    const engine::Rect screen{0.0f, 0.0f, static_cast<float>(world.screenWidth()),
                              static_cast<float>(world.screenHeight())};
    engine::UiTree tree;
    tree.Refresh(world);
    std::vector<ScreenElement> seen;
    int layer = 0;
    for (const engine::UiTree::CanvasRange& canvas : tree.canvases()) {
        const engine::Transform& root = *tree.elements()[canvas.first].transform;
        for (std::size_t i = canvas.first; i < canvas.end; ++i) {
            const engine::UiTree::Element& e = tree.elements()[i];
            if (e.layout == nullptr) {
                continue;
            }
            const engine::Rect drawn = e.layout->DrawnRect();
            if (drawn.width < 0.5f || drawn.height < 0.5f) {
                continue;
            }
            ScreenElement element;
            element.path = PathBelow(*e.transform, root);
            element.transform = e.transform;
            element.unit = UnitOf(*e.transform, root, screen);
            const bool image = (Seen(e.image) && e.image->fillAmount > 0.0f) ||
                               (Seen(e.rawImage) && !e.rawImage->texture.empty());
            if (image && CoversScreen(drawn, screen)) {
                ++layer;
            } else if (image) {
                element.covered = drawn;
                element.pieces = {drawn};
                element.layer = layer;
                seen.push_back(element);
            }
            if (Seen(e.text) && !e.text->text.empty()) {
                const float scale = e.transform->lossyScale().y;
                element.pieces = GlyphsOf(*e.text, drawn, scale, font, OutlineOf(*e.text));
                if (!element.pieces.empty()) {
                    element.covered = Union(element.pieces);
                    element.ink =
                        Union(GlyphsOf(*e.text, drawn, scale, font, engine::Vector2(0.0f)));
                    element.layer = layer;
                    element.text = e.text;
                    element.box = drawn;
                    element.glyphPixels = SizeOf(*e.text, drawn, scale, font) * scale;
                    seen.push_back(element);
                }
            }
        }
    }
    return seen;
}

const engine::Font* InterfaceFont() {
    static engine::Font font;
    static const bool loaded = static_cast<bool>(
        font.Load(std::string(CAKERUN_CONTENT_DIR) + "/Fonts/DejaVuSans-Bold.ttf"));
    return loaded ? &font : nullptr;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b, float tolerance) {
    const float across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float up = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return across > tolerance && up > tolerance;
}

bool Overlap(const ScreenElement& a, const ScreenElement& b, float tolerance) {
    if (!Overlap(a.covered, b.covered, tolerance)) {
        return false;
    }
    for (const engine::Rect& p : a.pieces) {
        for (const engine::Rect& q : b.pieces) {
            if (Overlap(p, q, tolerance)) {
                return true;
            }
        }
    }
    return false;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer, float tolerance) {
    return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
           inner.x + inner.width <= outer.x + outer.width + tolerance &&
           inner.y + inner.height <= outer.y + outer.height + tolerance;
}

}  // namespace testing_support
