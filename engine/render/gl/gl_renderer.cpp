#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/core/startup_profile.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/gl/binding_scope.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/light.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/scene_view.h"

namespace engine::gl {
namespace {

// Sends red, green and blue times `scale`, and no alpha. The result is not clamped: 0.8 at scale 2
// is sent as 1.6.
void SetColour3(GLint location, const Color& c, float scale = 1.0f) {
    const float v[3] = {c.r * scale, c.g * scale, c.b * scale};
    glUniform3fv(location, 1, v);
}

// Over what is there already, with the picture's own alpha summed as a layer over a layer, so
// that a camera's transparent picture shows its glass as glass and the screen stays opaque.
void BlendOver() {
    glEnable(GL_BLEND);
    // Alpha has factors of its own: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the
    // colour's factors would give 0.5 and leave the picture more transparent than either layer
    // suggests.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void UseMeshState(bool transparent) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    if (transparent) {
        BlendOver();
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

// Behind everything drawn, and over nothing: the sky goes where the depth buffer is still clear.
void UseSkyState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

// The warm-up's textures, with a driver's view of the game's: the software rasteriser builds
// code apart for a texture whose sides are powers of two and one whose are not, with mipmaps
// and without, repeated and clamped. The GPU cache knows textures by their address, so these
// live as long as the program.
const Bitmap& WarmSprite() {
    // The content's textures are all of sides of powers of two, with mipmaps.
    static const Bitmap sprite(2, 2, Rgba8{255, 255, 255, 255});
    return sprite;
}

const std::vector<std::uint8_t>& WarmGlyphs() {
    static const std::vector<std::uint8_t> glyphs(4 * 4, 255);
    return glyphs;
}

// The cameras' pictures in the shop are of sides that are not.
constexpr int WarmPictureSize = 6;

}  // namespace

// Members are built in the order the class declares them, so cache_ and screen_ must stay declared
// before the painters that are handed them, and text_ before world_.
GlRenderer::GlRenderer() : text_(cache_, screen_), world_(cache_, screen_, text_) {}
GlRenderer::~GlRenderer() = default;

Result<std::unique_ptr<GlRenderer>> GlRenderer::Create(bool es, Font font) {
    // The constructor is private, which std::make_unique cannot reach. Held this way from the
    // start, a renderer whose shaders fail to build is freed on the early returns.
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    const std::string version = es ? "#version 300 es" : "#version 330 core";
    if (Status built = renderer->plain_.Build(version, false); !built) {
        return Fail(built.error());
    }
    if (Status built = renderer->textured_.Build(version, true); !built) {
        return Fail(built.error());
    }
    if (Status screen = renderer->screen_.Init(version); !screen) {
        return Fail(screen.error());
    }
    renderer->text_.SetFont(std::move(font));
    return renderer;
}

FrameStats GlRenderer::Render(const World& world, RenderAssets* assets, int width, int height,
                              const Camera* camera) {
    return Render(SceneView::Collect(world), assets, width, height, camera, Background::Opaque);
}

FrameStats GlRenderer::Render(const SceneView& collected, RenderAssets* assets, int width,
                              int height, const Camera* camera, Background background) {
    FrameStats stats;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    if (camera == nullptr) {
        camera = collected.camera;
    }
    const SceneView& scene = camera != nullptr ? collected.SeenBy(*camera, seen_) : collected;
    const Color clear =
        camera != nullptr ? camera->backgroundColor : Color{0.12f, 0.1f, 0.14f, 1.0f};
    const bool transparent = background == Background::CameraAlpha && clear.a <= 0.0f;
    glClearColor(clear.r, clear.g, clear.b, background == Background::CameraAlpha ? clear.a : 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const bool meshes = camera != nullptr && assets != nullptr;
    SceneBatches& batches = batches_;
    if (meshes) {
        batches.Regather(scene, *camera, static_cast<float>(width) / static_cast<float>(height),
                         *assets);
        stats.meshObjects = batches.meshObjects;
        SetUpLighting(scene.light, *camera, width, height);
        DrawMeshes(batches.opaque, false, *assets, stats);
        // A software rasteriser starts on what it is handed, on threads of its own, while this
        // one goes on with the sky, glass and texts; a GPU starts on it sooner.
        glFlush();
    }
    // After the opaque scene and behind it, so the sky fills only what the road and the ground
    // leave open: on a rasteriser bound by its fill rate, a full-screen pass under them costs
    // as much as the road itself.
    DrawSky(camera, width, height, transparent);
    stats.drawCalls += screen_.drawCalls();
    stats.triangles += screen_.triangles();
    if (meshes) {
        DrawMeshes(batches.transparent, true, *assets, stats);
    }

    screen_.Begin(width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    BlendOver();
    if (camera != nullptr) {
        world_.Paint(scene, *camera, assets, width, height);
    }
    stats.drawCalls += screen_.drawCalls();
    stats.triangles += screen_.triangles();
    return stats;
}

void GlRenderer::DrawSky(const Camera* camera, int width, int height, bool transparent) {
    screen_.Begin(width, height);
    if (camera == nullptr || camera->horizonColor.a <= 0.0f || transparent) {
        return;
    }
    UseSkyState();
    const Color top = camera->backgroundColor;
    const Color bottom = camera->horizonColor;
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // On the far plane, where the depth buffer was cleared to, so whatever was drawn hides it.
    screen_.SetDepth(1.0f);
    screen_.SetTexture(cache_.White(), false);
    screen_.Quad({{0.0f, 0.0f}, {0.0f, 0.0f}, bottom}, {{w, 0.0f}, {1.0f, 0.0f}, bottom},
                 {{w, h}, {1.0f, 1.0f}, top}, {{0.0f, h}, {0.0f, 1.0f}, top});
    screen_.Flush();
    screen_.SetDepth(0.0f);
    glDepthMask(GL_TRUE);
}

void GlRenderer::SetUpLighting(const Light* light, const Camera& camera, int width, int height) {
    const Vector3 eye = camera.transform()->position();
    const Vector3 forward = camera.transform()->forward();
    const glm::mat4 viewProjection =
        camera.ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height)) *
        camera.ViewMatrix();
    // Supplies the colours, intensity and fog settings when the scene has no light. Its direction
    // comes from the constant below instead, about (-0.26, -0.86, 0.43) once normalised.
    const Light fallback;
    const Light& sun = light != nullptr ? *light : fallback;
    const Vector3 direction = light != nullptr ? light->transform()->forward()
                                               : glm::normalize(Vector3(-0.3f, -1.0f, 0.5f));
    const float fog[3] = {sun.fogStart, sun.fogEnd, sun.fog ? 1.0f : 0.0f};
    // Fog takes the colour of the sky's lower edge, so distant meshes fade into what is behind
    // them.
    const Color fogColour =
        camera.horizonColor.a > 0.0f ? camera.horizonColor : camera.backgroundColor;
    // Uniforms belong to a program, so both get the full set here, and DrawMeshes can switch
    // between them without sending it again.
    for (const LitProgram* lit : {&plain_, &textured_}) {
        const LitProgram::Uniforms& u = lit->uniforms();
        lit->Use();
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(u.lightDirection, 1, glm::value_ptr(direction));
        SetColour3(u.lightColor, sun.color, sun.intensity);
        SetColour3(u.ambient, sun.ambientColor);
        glUniform3fv(u.cameraPosition, 1, glm::value_ptr(eye));
        glUniform3fv(u.cameraForward, 1, glm::value_ptr(forward));
        glUniform3fv(u.fog, 1, fog);
        SetColour3(u.fogColor, fogColour);
    }
}

void GlRenderer::DrawMeshes(const std::vector<MeshBatch>& batches, bool transparent,
                            RenderAssets& assets, FrameStats& stats) {
    UseMeshState(transparent);
    // Every place of the call in one upload: a buffer filled per batch is storage allocated and
    // faulted in anew for each of them, each frame.
    instances_.clear();
    for (const MeshBatch& batch : batches) {
        instances_.insert(instances_.end(), batch.instances.begin(), batch.instances.end());
    }
    const GLuint buffer = cache_.InstanceBuffer(transparent);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
                 instances_.data(), GL_STREAM_DRAW);
    std::size_t first = 0;
    const LitProgram* current = nullptr;
    for (const MeshBatch& batch : batches) {
        const Material& m = *batch.material;
        const Bitmap* texture = m.mainTexture.empty() ? nullptr : assets.FindBitmap(m.mainTexture);
        // The batches keep their near-to-far order: the programs change where it takes them.
        const LitProgram* lit = texture != nullptr ? &textured_ : &plain_;
        if (lit != current) {
            lit->Use();
            current = lit;
        }
        const LitProgram::Uniforms& u = lit->uniforms();
        const float color[4] = {m.color.r, m.color.g, m.color.b, m.color.a};
        glUniform4fv(u.color, 1, color);
        const float texTransform[4] = {m.mainTextureScale.x, m.mainTextureScale.y,
                                       m.mainTextureOffset.x, m.mainTextureOffset.y};
        glUniform4fv(u.texTransform, 1, texTransform);
        glUniform1i(u.unlit, m.unlit ? 1 : 0);
        if (texture != nullptr) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, cache_.TextureOf(*texture));
        }
        const GpuMesh& gpu = cache_.MeshOf(*batch.mesh);
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        GpuCache::PointInstances(first * sizeof(MeshInstance));
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        first += batch.instances.size();
        ++stats.drawCalls;
        stats.triangles += static_cast<long long>(gpu.indexCount / 3) *
                           static_cast<long long>(batch.instances.size());
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine::gl

namespace engine::gl {

void GlRenderer::Warm(int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    // A box a few pixels across in the middle, seen through no camera at all.
    const glm::mat4 identity(1.0f);
    const MeshInstance instance{glm::scale(identity, Vector3(0.02f))};
    const GpuMesh& box = cache_.MeshOf(*MeshFactory::BuiltIn("Box"));
    const GLuint sprite = cache_.TextureOf(WarmSprite());
    for (const bool transparent : {false, true}) {
        UseMeshState(transparent);
        const GLuint buffer = cache_.InstanceBuffer(transparent);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof instance, &instance, GL_STREAM_DRAW);
        for (const LitProgram* lit : {&plain_, &textured_}) {
            lit->Use();
            glUniformMatrix4fv(lit->uniforms().viewProjection, 1, GL_FALSE,
                               glm::value_ptr(identity));
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, sprite);
            glBindVertexArray(box.vertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            GpuCache::PointInstances(0);
            glDrawElementsInstanced(GL_TRIANGLES, box.indexCount, GL_UNSIGNED_INT, nullptr, 1);
        }
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    screen_.Begin(width, height);
    UseSkyState();
    screen_.SetDepth(1.0f);
    WarmQuad(cache_.White(), false, width, height);
    screen_.Flush();
    screen_.SetDepth(0.0f);
    glDepthMask(GL_TRUE);
    // The texts and sprites in the world, then those over it, as Render ends.
    BlendOver();
    WorldPainter::TestDepth();
    WarmScreen(width, height, false);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    WarmScreen(width, height, false);
    screen_.Begin(width, height);
}

void GlRenderer::WarmScreen(int width, int height, bool pictures) {
    WarmQuad(cache_.White(), false, width, height);
    WarmQuad(cache_.TextureOf(WarmSprite()), false, width, height);
    WarmQuad(cache_.AlphaTexture(&WarmGlyphs(), 4, WarmGlyphs()), true, width, height);
    RenderTarget picture;
    if (pictures) {
        const BindingScope kept;
        if (picture.Create(WarmPictureSize, WarmPictureSize)) {
            WarmQuad(picture.Picture(), false, width, height);
        }
    }
    screen_.Flush();
}

void GlRenderer::WarmQuad(GLuint texture, bool alphaOnly, int width, int height) {
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const float x = 0.5f * static_cast<float>(width);
    const float y = 0.5f * static_cast<float>(height);
    screen_.SetTexture(texture, alphaOnly);
    screen_.Quad({{x, y}, {0.0f, 0.0f}, white}, {{x + 2.0f, y}, {1.0f, 0.0f}, white},
                 {{x + 2.0f, y + 2.0f}, {1.0f, 1.0f}, white}, {{x, y + 2.0f}, {0.0f, 1.0f}, white});
}

}  // namespace engine::gl
