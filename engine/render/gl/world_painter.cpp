#include "engine/render/gl/world_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/occluder_fade.h"
#include "engine/render/outline.h"
#include "engine/render/render_assets.h"
#include "engine/render/scene_view.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"

namespace engine::gl {
namespace {

// One text or one sprite; an object with both gives two, the sprite first, so that its text
// reads over it.
struct WorldItem {
    float depth;
    float ndcDepth;
    Vector2 screen;
    float pixelsPerUnit;
    bool overlay;
    WorldText* text;
    const SpriteRenderer* sprite;
    float opacity;
};

Color Faded(Color c, float opacity) {
    c.a *= opacity;
    return c;
}

struct Projection {
    const Camera& camera;
    glm::mat4 matrix;
    float width, height;
    float focal;  // pixels per world unit at a distance of one unit
};

void CollectWorldItems(const SceneView& scene, const Projection& view,
                       std::vector<WorldItem>& out) {
    for (const SceneView::Marker& marker : scene.markers) {
        const Vector3 p =
            view.camera.WorldToScreenPoint(marker.at->position(), view.width, view.height);
        if (p.z <= view.camera.nearClipPlane || p.z >= view.camera.farClipPlane) {
            continue;
        }
        // Facing the camera, the whole item lies at the view depth of its place.
        const glm::vec4 clip = view.matrix * glm::vec4(0.0f, 0.0f, p.z, 1.0f);
        // In the fog they thin out over what they stand on, which fades to the fog's colour as
        // they do; a number on a far tower would otherwise stay sharp through the haze.
        const float fog = scene.light != nullptr ? scene.light->FogAt(p.z) : 0.0f;
        const float opacity =
            (marker.fade != nullptr ? marker.fade->OpacityFor(view.camera) : 1.0f) * (1.0f - fog);
        const WorldItem item{p.z,   clip.z / clip.w, {p.x, p.y}, view.focal / p.z,
                             false, nullptr,         nullptr,    opacity};
        if (marker.sprite != nullptr) {
            WorldItem s = item;
            s.overlay = marker.sprite->overlay;
            s.sprite = marker.sprite;
            out.push_back(s);
        }
        if (marker.text != nullptr) {
            WorldItem x = item;
            x.overlay = marker.text->overlay;
            x.text = marker.text;
            out.push_back(x);
        }
    }
}

}  // namespace

void WorldPainter::Paint(const SceneView& scene, const Camera& camera, RenderAssets* assets,
                         int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const Projection view{camera, camera.ProjectionMatrix(w / h), w, h,
                          h * 0.5f / std::tan(glm::radians(camera.fieldOfView) * 0.5f)};
    std::vector<WorldItem> items;
    CollectWorldItems(scene, view, items);
    // Overlays after the rest, each part the farthest first.
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.overlay != b.overlay ? b.overlay : a.depth > b.depth;
    });
    TestDepth();
    bool depthTested = true;
    for (const WorldItem& item : items) {
        if (item.overlay && depthTested) {
            batch_.Flush();
            glDisable(GL_DEPTH_TEST);
            depthTested = false;
        }
        batch_.SetDepth(item.ndcDepth);
        if (item.sprite != nullptr) {
            const SpriteRenderer& s = *item.sprite;
            const Bitmap* bitmap =
                !s.sprite.empty() && assets != nullptr ? assets->FindBitmap(s.sprite) : nullptr;
            batch_.SetTexture(bitmap != nullptr ? cache_.TextureOf(*bitmap) : cache_.White(),
                              false);
            const Vector2 half = s.size * item.pixelsPerUnit * 0.5f;
            const Vector2 c = item.screen;
            const Color colour = Faded(s.color, item.opacity);
            batch_.Quad({{c.x - half.x, c.y - half.y}, {0.0f, 0.0f}, colour},
                        {{c.x + half.x, c.y - half.y}, {1.0f, 0.0f}, colour},
                        {{c.x + half.x, c.y + half.y}, {1.0f, 1.0f}, colour},
                        {{c.x - half.x, c.y + half.y}, {0.0f, 1.0f}, colour});
        }
        if (item.text != nullptr) {
            WorldText& t = *item.text;
            text_.Paint(t.layout, t.text, t.characterSize,
                        {item.screen.x, item.screen.y, 0.0f, 0.0f}, item.pixelsPerUnit, t.alignment,
                        Faded(t.color, item.opacity), t.GetComponent<Outline>());
        }
    }
    batch_.Flush();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    batch_.SetDepth(0.0f);
}

void WorldPainter::TestDepth() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Items overlap one another by their order, not by depth.
    glDepthMask(GL_FALSE);
}

}  // namespace engine::gl
