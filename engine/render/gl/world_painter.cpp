#include "engine/render/gl/world_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/outline.h"
#include "engine/render/render_assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"

namespace engine::gl {
namespace {

struct WorldItem {
    float depth;
    Vector2 screen;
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

void WorldPainter::Paint(const World& world, const Camera& camera, RenderAssets* assets, int width,
                         int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // Pixels per world unit at a distance of one unit.
    const float focal = h * 0.5f / std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    std::vector<WorldItem> items;
    for (GameObject* root : world.RootObjects()) {
        CollectWorldItems(root->transform(), camera, w, h, focal, items);
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const WorldItem& a, const WorldItem& b) { return a.depth > b.depth; });
    for (const WorldItem& item : items) {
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
        if (item.text != nullptr) {
            const WorldText& t = *item.text;
            text_.Paint(t.text, t.characterSize * item.pixelsPerUnit,
                        {item.screen.x, item.screen.y, 0.0f, 0.0f}, t.alignment, t.color,
                        t.GetComponent<Outline>());
        }
    }
    batch_.Flush();
}

}  // namespace engine::gl
