#include "engine/ui/ui_painter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/world.h"
#include "engine/render/outline.h"
#include "engine/render/render_assets.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

using V = gl::ScreenBatch::Vertex;

void FindCanvases(Transform* t, std::vector<Canvas*>& out) {
    if (!t->gameObject()->activeInHierarchy()) {
        return;
    }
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
    const float reach = std::max(std::fabs(direction.x) / std::max(hw, 1e-4f),
                                 std::fabs(direction.y) / std::max(hh, 1e-4f));
    return r.center() + direction / reach;
}

V At(const Rect& r, const Vector2& p, const Color& color) {
    return {p,
            {(p.x - r.x) / std::max(r.width, 1e-4f), (p.y - r.y) / std::max(r.height, 1e-4f)},
            color};
}

}  // namespace

int UiPainter::Paint(const World& world, RenderAssets* assets) {
    const int drawCallsBefore = batch_.drawCalls();
    AddToBatch(world, assets);
    batch_.Flush();
    return batch_.drawCalls() - drawCallsBefore;
}

void UiPainter::AddToBatch(const World& world, RenderAssets* assets) {
    std::vector<Canvas*> canvases;
    for (GameObject* root : world.RootObjects()) {
        FindCanvases(root->transform(), canvases);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* canvas : canvases) {
        PaintTree(canvas->transform(), assets);
    }
}

void UiPainter::PaintTree(Transform* t, RenderAssets* assets) {
    if (!t->gameObject()->activeInHierarchy()) {
        return;
    }
    if (const Image* image = t->GetComponent<Image>(); image != nullptr && image->enabled()) {
        PaintImage(*image, assets);
    }
    if (Text* text = t->GetComponent<Text>(); text != nullptr && text->enabled()) {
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
    const Bitmap* sprite =
        !image.sprite.empty() && assets != nullptr ? assets->FindBitmap(image.sprite) : nullptr;
    batch_.SetTexture(sprite != nullptr ? cache_.TextureOf(*sprite) : cache_.White(), false);

    const Rect r = rect->ScreenRect();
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
    const Vector2 uvMax(shown.width / std::max(r.width, 1e-4f),
                        shown.height / std::max(r.height, 1e-4f));
    batch_.Quad({{shown.x, shown.y}, {0.0f, 0.0f}, c},
                {{shown.x + shown.width, shown.y}, {uvMax.x, 0.0f}, c},
                {{shown.x + shown.width, shown.y + shown.height}, uvMax, c},
                {{shown.x, shown.y + shown.height}, {0.0f, uvMax.y}, c});
}

void UiPainter::PaintText(Text& text) {
    if (const RectTransform* rect = text.GetComponent<RectTransform>(); rect != nullptr) {
        text_.Paint(text.layout, text.text, text.fontSize, rect->ScreenRect(), 1.0f, text.alignment,
                    text.color, text.GetComponent<Outline>());
    }
}

}  // namespace engine
