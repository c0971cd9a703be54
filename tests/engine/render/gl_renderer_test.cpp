#include "engine/render/gl_renderer_fixture.h"

#include <algorithm>

#include "engine/assets/asset_database.h"
#include "engine/render/light.h"
#include "engine/render/occluder_fade.h"
#include "support/result_helpers.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

TEST_F(GlRendererTest, ABoxLandsWhereTheCameraProjectsIt) {
    Camera* camera = MakeCamera();
    const Color red{0.9f, 0.1f, 0.1f, 1.0f};
    const Vector3 where(1.5f, 1.0f, 10.0f);
    MakeBox(where, red);
    const Bitmap picture = Draw();

    // In a view 60 degrees high, a unit at a depth of 10 is about 11 pixels, so this point lands
    // near (81, 75), clear of the centre at (64, 64).
    const Vector3 screen = camera->WorldToScreenPoint(where, Size, Size);
    EXPECT_GT(screen.x, Size * 0.5f) << "right of the centre, as +x is";
    EXPECT_GT(screen.y, Size * 0.5f) << "above the centre, as +y is";
    EXPECT_TRUE(Near(At(picture, screen.x, screen.y), red));
    // The mirror image of the box's place is empty sky.
    EXPECT_TRUE(Near(At(picture, Size - screen.x, Size - screen.y), Sky));
}

// Sprites and texts in the world go into the fog as the surfaces do: solid before it starts,
// halfway to the fog's colour halfway in, gone past its end.
TEST_F(GlRendererTest, SpritesAndWorldTextsFadeIntoTheFogByTheirDepth) {
    Camera* camera = MakeCamera();
    MakeFog(10.0f, 30.0f);
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // The fog share is (depth - 10) / 20, held between 0 and 1: a depth of 8 gives 0, 20 gives 0.5
    // and 40 gives 1.
    const struct {
        float depth;
        float fog;
    } cases[] = {{8.0f, 0.0f}, {20.0f, 0.5f}, {40.0f, 1.0f}};
    for (const auto& c : cases) {
        GameObject* sign = engine().CreateGameObject("Sign");
        sign->transform()->SetPosition({-1.0f, 0.0f, c.depth});
        auto* sprite = sign->AddComponent<SpriteRenderer>();
        sprite->color = white;
        // Growing the sprite with its depth keeps it about 22 pixels wide on the screen in each
        // case, so the sampled pixel is well inside it.
        sprite->size = {0.2f * c.depth, 0.2f * c.depth};
        const Bitmap picture = Draw();
        const Vector3 at = camera->WorldToScreenPoint({-1.0f, 0.0f, c.depth}, Size, Size);
        EXPECT_TRUE(Near(At(picture, at.x, at.y), TowardSky(white, c.fog), 8))
            << "a sprite at " << c.depth;
        // The signs overlap on the screen, so a nearer one left active would cover those tested
        // after it.
        sign->SetActive(false);
    }
    MakeLabel({0.0f, 0.0f, 40.0f}, 8.0f);
    const Bitmap far = Draw();
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // A fatal assertion stops at the first wrong pixel instead of reporting thousands. The
            // tolerance is tight because even a faint trace of the text counts.
            ASSERT_TRUE(Near(far.Pixel(x, y), Sky, 2))
                << "a text past the fog shows at " << x << ", " << y;
        }
    }
}

TEST_F(GlRendererTest, TheSkyFillsWhatTheSceneLeavesOpenAndGlassBlendsOverIt) {
    Camera* camera = MakeCamera();
    const Color horizon{0.9f, 0.8f, 0.2f, 1.0f};
    // MakeCamera leaves the horizon's alpha at 0 for a flat background; an opaque horizon gives
    // the gradient from this colour at the bottom to the background colour at the top.
    camera->horizonColor = horizon;
    const Color red{0.9f, 0.1f, 0.1f, 1.0f};
    MakeBox({-1.5f, 0.0f, 10.0f}, red);
    MeshRenderer* glass = MakeBox({1.5f, 0.0f, 10.0f}, {0.0f, 0.0f, 1.0f, 0.5f});
    glass->sharedMaterial(0)->transparent = true;
    const Bitmap picture = Draw();

    const Vector3 solid = camera->WorldToScreenPoint({-1.5f, 0.0f, 10.0f}, Size, Size);
    EXPECT_TRUE(Near(At(picture, solid.x, solid.y), red)) << "the sky stays behind the scene";
    EXPECT_TRUE(Near(At(picture, 1.0f, 1.0f), horizon, 8)) << "the bottom row is the horizon";
    EXPECT_TRUE(Near(At(picture, 1.0f, Size - 2.0f), Sky, 8)) << "the top row is the sky";
    // Half blue over the sky at the glass's height, which lies halfway up the gradient.
    const Vector3 seen = camera->WorldToScreenPoint({1.5f, 0.0f, 10.0f}, Size, Size);
    // The glass stands at the camera's height, so this is 0.5: the sky behind is (0.5, 0.5, 0.25),
    // and half blue over it gives (0.25, 0.25, 0.625).
    const float up = seen.y / Size;
    const Color behind{horizon.r + (Sky.r - horizon.r) * up, horizon.g + (Sky.g - horizon.g) * up,
                       horizon.b + (Sky.b - horizon.b) * up, 1.0f};
    EXPECT_TRUE(Near(At(picture, seen.x, seen.y),
                     {behind.r * 0.5f, behind.g * 0.5f, behind.b * 0.5f + 0.5f, 1.0f}, 10));
}

// Plain and textured surfaces are drawn by programs of their own; both fog alike, by the depth
// along the view, and a face much longer than the fog's range fogs right between its corners.
TEST_F(GlRendererTest, PlainAndTexturedSurfacesFogByTheirDepthAlongTheView) {
    testing_support::TempFolder folder;
    folder.Write("project.json", R"({ "tags": [], "layers": {}, "scenes": [] })");
    folder.Write("Textures/Green.json", R"({ "kind": "stripes", "size": 4, "count": 1,
        "colors": ["#33cc33", "#33cc33"], "direction": "vertical", "softness": 0 })");
    std::string error;
    const std::unique_ptr<AssetDatabase> database =
        testing_support::ValueOr(AssetDatabase::Open(folder.Path()), error);
    ASSERT_TRUE(database) << error;
    engine().Provide<ContentFolder>(database.get());
    Camera* camera = MakeCamera();
    MakeFog(10.0f, 30.0f);
    const Color red{0.9f, 0.1f, 0.1f, 1.0f};
    const Color green{0.2f, 0.8f, 0.2f, 1.0f};
    const Color blue{0.2f, 0.2f, 0.9f, 1.0f};
    MakeBox({-1.5f, 0.0f, 20.0f}, red);
    MakeBox({1.5f, 0.0f, 20.0f}, {1.0f, 1.0f, 1.0f, 1.0f})->sharedMaterial(0)->mainTexture =
        "Textures/Green";
    // From a depth of 5 to one of 105, its top at a height of -1.45.
    MeshRenderer* floor = MakeBox({0.0f, -1.5f, 55.0f}, blue);
    floor->transform()->SetLocalScale({2.0f, 0.1f, 100.0f});
    const Bitmap picture = Draw();

    auto fogged = [](const Color& c, float depth) {
        return TowardSky(c, std::clamp((depth - 10.0f) / 20.0f, 0.0f, 1.0f));
    };
    auto seen = [&](const Vector3& where) {
        const Vector3 screen = camera->WorldToScreenPoint(where, Size, Size);
        return At(picture, screen.x, screen.y);
    };
    EXPECT_TRUE(Near(seen({-1.5f, 0.0f, 19.5f}), fogged(red, 19.5f), 8)) << "plain";
    EXPECT_TRUE(Near(seen({1.5f, 0.0f, 19.5f}), fogged(green, 19.5f), 8)) << "textured";
    // A floor pixel row's centre looks down at the floor's top at the depth it shows.
    const float halfHeight = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    for (const float depth : {14.0f, 20.0f, 26.0f, 40.0f}) {
        const float row =
            std::floor(camera->WorldToScreenPoint({0.0f, -1.45f, depth}, Size, Size).y);
        const float down = (1.0f - (row + 0.5f) / (Size * 0.5f)) * halfHeight;
        const float shown = 1.45f / down;
        EXPECT_TRUE(Near(At(picture, Size * 0.5f, row), fogged(blue, shown), 4))
            << "the floor at a depth of " << shown;
    }
    engine().Provide<ContentFolder>(nullptr);
}

TEST_F(GlRendererTest, APictureSmoothsEdgesEitherWayAndIsOpaque) {
    Camera* camera = MakeCamera();
    // Rolled about the view axis, so that the edges cut across pixels at many different coverages;
    // upright edges could fall on pixel borders and leave nothing to blend.
    camera->transform()->SetRotation(glm::angleAxis(glm::radians(20.0f), Vector3(0, 0, 1)));
    MakeBox({0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    // Neither sky nor box: a pixel the tilted edge crosses, blended by its coverage.
    auto between = [](const Bitmap& picture) {
        int count = 0;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                const Rgba8 p = picture.Pixel(x, y);
                EXPECT_EQ(p.a, 255);
                // The sky's red is about 26 and the box's is 255, so the bounds of 60 and 200
                // leave out both with room to spare.
                count += p.r > 60 && p.r < 200 ? 1 : 0;
            }
        }
        return count;
    };
    // Draw renders straight into the fixture's target, without the smoothing that RenderPicture
    // applies below.
    EXPECT_LT(between(Draw()), 5) << "unsmoothed, the edges are stairs";
    const FrameRenderer::Smoothing chosen = renderer_->smoothing();
    for (const FrameRenderer::Smoothing smoothing :
         {FrameRenderer::Smoothing::Multisampling, FrameRenderer::Smoothing::EdgeFilter}) {
        renderer_->SetSmoothing(smoothing);
        const Result<Bitmap> picture = renderer_->RenderPicture(engine(), &assets_, Size, Size);
        ASSERT_TRUE(picture) << picture.error();
        EXPECT_GT(between(*picture), 40) << "the four edges, about 20 pixels long each, blend";
    }
    // The renderer outlives this test, and the next one checks which smoothing it was created
    // with.
    renderer_->SetSmoothing(chosen);
}

// Small frames are filtered in two passes, those with fine pixels in one lighter pass; either
// way the tilted edges blend and what lies away from them keeps the colour samples give it.
TEST_F(GlRendererTest, TheFilterSmoothsEdgesAtEitherPixelDensityAndLeavesFlatColoursAlone) {
    Camera* camera = MakeCamera();
    camera->transform()->SetRotation(glm::angleAxis(glm::radians(20.0f), Vector3(0, 0, 1)));
    MakeBox({0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    const struct {
        int size;
        bool fine;
    } cases[] = {{Size, false},
                 {gl::EdgeFilter::FineShortSide - 1, false},
                 {gl::EdgeFilter::FineShortSide, true}};
    const FrameRenderer::Smoothing chosen = renderer_->smoothing();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(gl::EdgeFilter::Fine(c.size, c.size), c.fine);
        EXPECT_EQ(gl::EdgeFilter::Fine(c.size, 2 * c.size), c.fine) << "by the shorter side";
        renderer_->SetSmoothing(FrameRenderer::Smoothing::Multisampling);
        const Result<Bitmap> sampled = renderer_->RenderPicture(engine(), &assets_, c.size, c.size);
        renderer_->SetSmoothing(FrameRenderer::Smoothing::EdgeFilter);
        gl::FrameStats stats;
        const Result<Bitmap> filtered =
            renderer_->RenderPicture(engine(), &assets_, c.size, c.size, &stats);
        ASSERT_TRUE(sampled) << sampled.error();
        ASSERT_TRUE(filtered) << filtered.error();
        // The middle of the box and the sky near a corner, both well away from an edge.
        for (const float share : {0.5f, 0.06f}) {
            const auto at = static_cast<int>(share * static_cast<float>(c.size));
            const Rgba8 want = sampled->Pixel(at, at);
            const Rgba8 got = filtered->Pixel(at, at);
            EXPECT_LE(
                std::abs(got.r - want.r) + std::abs(got.g - want.g) + std::abs(got.b - want.b), 3)
                << "at " << share;
        }
        int between = 0;
        for (int y = 0; y < c.size; ++y) {
            for (int x = 0; x < c.size; ++x) {
                const Rgba8 p = filtered->Pixel(x, y);
                between += p.r > 60 && p.r < 200 ? 1 : 0;
            }
        }
        EXPECT_GT(between, c.size / 3) << "the four edges, each about a sixth of the frame, blend";
        EXPECT_EQ(stats.drawCalls, 1 + (c.fine ? 1 : 2)) << "the box, then the filter's passes";
    }
    renderer_->SetSmoothing(chosen);
}

TEST_F(GlRendererTest, TheSoftwareRasteriserSmoothsByTheFilter) {
    EXPECT_EQ(renderer_->smoothing(), FrameRenderer::Smoothing::EdgeFilter);
}

TEST_F(GlRendererTest, TheOverlayShowsItsLinesOnAPanelAtTheLeftEdgeUnderTheTopBand) {
    MakeCamera();
    renderer_->SetOverlay("median 9.9 ms\n99th 12.0 ms");
    const Bitmap shown = Draw();
    renderer_->SetOverlay("");
    const Bitmap plain = Draw();
    const Rect panel = FrameRenderer::OverlayPanel(Size, Size);
    const float top = panel.y + panel.height;
    ASSERT_LT(top, Size - 4.0f);
    ASSERT_GT(panel.y, 4.0f);
    EXPECT_TRUE(Near(At(plain, 2.0f, top - 3.0f), Sky));
    EXPECT_TRUE(Near(At(shown, 2.0f, top - 3.0f), {Sky.r * 0.4f, Sky.g * 0.4f, Sky.b * 0.4f, 1.0f}))
        << "shaded";
    EXPECT_TRUE(Near(At(shown, 2.0f, Size - 3.0f), Sky)) << "the top band stays clear";
    EXPECT_TRUE(Near(At(shown, 2.0f, 3.0f), Sky)) << "and so does the foot";
    int lit = 0;
    for (int y = static_cast<int>(top) - 40; y < static_cast<int>(top); ++y) {
        for (int x = 0; x < Size; ++x) {
            lit += At(shown, static_cast<float>(x), static_cast<float>(y)).r > 150 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 30) << "the glyphs of two lines";
}

TEST_F(GlRendererTest, BoxesBehindTheCameraAreNotDrawn) {
    MakeCamera();
    // Straight behind the camera: a projection that divided by the negative depth without clipping
    // would put the box at the screen's centre, where the pixel is read.
    MakeBox({0.0f, 0.0f, -10.0f}, {0.9f, 0.1f, 0.1f, 1.0f});
    const Bitmap picture = Draw();
    EXPECT_TRUE(Near(At(picture, Size / 2.0f, Size / 2.0f), Sky));
}

TEST_F(GlRendererTest, ObjectsSharingAMeshAndMaterialAreOneDrawCall) {
    MakeCamera();
    MeshRenderer* first = MakeBox({-3.0f, 0.0f, 12.0f}, {0.9f, 0.1f, 0.1f, 1.0f});
    for (int i = 0; i < 49; ++i) {
        // Lays out a grid of 7 by 7, so i = 8 stands at (-2, -2). The empty colour never shows,
        // because the first box's material replaces it on the next line.
        MeshRenderer* box = MakeBox(
            {static_cast<float>(i % 7) - 3.0f, static_cast<float>(i / 7) - 3.0f, 12.0f}, {});
        box->SetSharedMaterial(0, first->sharedMaterial());
    }
    // Its own material makes this the second draw call; the first box and the 49 that share its
    // material are the other.
    MakeBox({0.0f, 0.0f, 8.0f}, {0.1f, 0.9f, 0.1f, 1.0f});
    gl::FrameStats stats;
    Draw(&stats);
    EXPECT_EQ(stats.meshObjects, 51);
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.triangles, 51 * 12) << "a box is six faces of two triangles, per instance";
}

TEST_F(GlRendererTest, AnOwnMaterialRecoloursOnlyItsRenderer) {
    Camera* camera = MakeCamera();
    MeshRenderer* left = MakeBox({-2.0f, 0.0f, 10.0f}, {0.9f, 0.1f, 0.1f, 1.0f});
    MeshRenderer* right = MakeBox({2.0f, 0.0f, 10.0f}, {});
    right->SetSharedMaterial(0, left->sharedMaterial());
    const Color gold{0.95f, 0.8f, 0.2f, 1.0f};
    // Asking for material() gives this renderer a material of its own; writing through
    // sharedMaterial() would turn the left box gold too.
    right->material()->color = gold;
    const Bitmap picture = Draw();
    const Vector3 l = camera->WorldToScreenPoint(left->transform()->position(), Size, Size);
    const Vector3 r = camera->WorldToScreenPoint(right->transform()->position(), Size, Size);
    EXPECT_TRUE(Near(At(picture, l.x, l.y), {0.9f, 0.1f, 0.1f, 1.0f}));
    EXPECT_TRUE(Near(At(picture, r.x, r.y), gold));
}

TEST_F(GlRendererTest, ParticlesDrawAsCameraFacingSquaresInTheirColour) {
    Camera* camera = MakeCamera();
    // Set up while staged, so that all the settings below are in place when Adopt hands the object
    // to the engine.
    GameObject* staged = engine().CreateStaged("Sparks");
    staged->transform()->SetPosition({0.0f, 0.0f, 5.0f});
    auto* sparks = staged->AddComponent<ParticleSystem>();
    // One particle with no speed and no spawn radius stays at the emitter, where the pixel is
    // read. The long lifetime and equal start and end colours keep its age from mattering.
    sparks->burstCount = 1;
    sparks->startSpeed = 0.0f;
    sparks->shapeRadius = 0.0f;
    sparks->startSize = 1.0f;
    sparks->startLifetime = 10.0f;
    const Color yellow{1.0f, 0.9f, 0.1f, 1.0f};
    sparks->startColor = yellow;
    sparks->endColor = yellow;
    engine().Adopt(staged);
    gl::FrameStats stats;
    const Bitmap picture = Draw(&stats);
    const Vector3 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 5.0f}, Size, Size);
    EXPECT_TRUE(Near(At(picture, centre.x, centre.y), yellow));
    EXPECT_TRUE(Near(At(picture, 2.0f, 2.0f), Sky));
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.triangles, 2) << "one particle is one square on the screen batch";
}

// A sign board passing close to the camera: its box, its sprite and its text all show the sky
// through them, each at the share of its opacity the fade leaves.
TEST_F(GlRendererTest, AnOccluderFadesItsMeshesSpritesAndTextsAlike) {
    Camera* camera = MakeCamera();
    GameObject* gate = engine().CreateGameObject("Gate");
    gate->transform()->SetPosition({0.0f, 0.0f, 6.0f});
    auto* fade = gate->AddComponent<OccluderFade>();
    fade->opacity = 0.5f;
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // The box was placed in world coordinates, so it keeps its world position under the gate. The
    // sign and label are parented without that and then placed relative to the gate, which puts
    // the sign at (1.5, 0, 6).
    MakeBox({-1.5f, 0.0f, 6.0f}, white)->transform()->SetParent(gate->transform(), true);
    GameObject* sign = engine().CreateGameObject("Sign");
    sign->transform()->SetParent(gate->transform(), false);
    sign->transform()->SetLocalPosition({1.5f, 0.0f, 0.0f});
    sign->AddComponent<SpriteRenderer>()->color = white;
    GameObject* label = engine().CreateGameObject("Label");
    label->transform()->SetParent(gate->transform(), false);
    label->transform()->SetLocalPosition({0.0f, 1.5f, 0.0f});
    auto* text = label->AddComponent<WorldText>();
    text->text = "88";
    text->characterSize = 2.0f;
    const Bitmap picture = Draw();
    // White at an opacity of 0.5 over the sky: (0.55, 0.6, 0.65).
    const Color half{(1.0f + Sky.r) * 0.5f, (1.0f + Sky.g) * 0.5f, (1.0f + Sky.b) * 0.5f, 1.0f};
    // The box is sampled on its front face, half a unit nearer than its centre; the sprite is flat
    // and lies at the gate's own depth.
    for (const Vector3 where : {Vector3(-1.5f, 0.0f, 5.5f), Vector3(1.5f, 0.0f, 6.0f)}) {
        const Vector3 c = camera->WorldToScreenPoint(where, Size, Size);
        EXPECT_TRUE(Near(At(picture, c.x, c.y), half, 8)) << where.x;
    }
    // Glyph strokes are too thin to sample at a chosen point, so the brightest red in the whole
    // picture is taken. Faded white gives 0.55 * 255, about 140, while anything drawn solid would
    // give 255.
    int brightest = 0;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            brightest = std::max(brightest, static_cast<int>(picture.Pixel(x, y).r));
        }
    }
    EXPECT_NEAR(brightest, 255.0f * half.r, 8.0f) << "no pixel of the text is solid white";
    EXPECT_GT(brightest, 255.0f * Sky.r + 60.0f) << "the text shows";
}

// A sprite keeps its world size: 2 units at 10 units away, through a 60 degree view 128 pixels
// high, are 2 * 64 / tan(30 degrees) / 10 = 22 pixels.
TEST_F(GlRendererTest, SpritesAndWorldTextsShrinkWithDistance) {
    Camera* camera = MakeCamera();
    GameObject* sign = engine().CreateGameObject("Sign");
    sign->transform()->SetPosition({0.0f, 0.0f, 10.0f});
    auto* sprite = sign->AddComponent<SpriteRenderer>();
    const Color pink{1.0f, 0.5f, 0.7f, 1.0f};
    sprite->color = pink;
    sprite->size = {2.0f, 2.0f};
    const Bitmap picture = Draw();
    const Vector3 c = camera->WorldToScreenPoint({0.0f, 0.0f, 10.0f}, Size, Size);
    // Half of the 22 pixels is 11, so 9 pixels from the centre is still inside the sprite and 13
    // is outside, with two pixels to spare either way.
    EXPECT_TRUE(Near(At(picture, c.x + 9.0f, c.y), pink));
    EXPECT_TRUE(Near(At(picture, c.x + 13.0f, c.y), Sky));

    sprite->SetEnabled(false);
    WorldText* label = MakeLabel({0.0f, 0.0f, 4.0f}, 1.0f);
    const Bitmap near = Draw();
    label->transform()->SetPosition({0.0f, 0.0f, 40.0f});
    const Bitmap far = Draw();
    auto lit = [](const Bitmap& b) {
        int count = 0;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                // The wide tolerance also counts pixels that are nearly white, as at the edges of
                // strokes.
                count += Near(b.Pixel(x, y), {1.0f, 1.0f, 1.0f, 1.0f}, 40) ? 1 : 0;
            }
        }
        return count;
    };
    // The ideal ratio is 100; asking for 50 leaves room for strokes that cover pixels only in part
    // when small.
    EXPECT_GT(lit(near), 50 * lit(far)) << "ten times as far is a hundredth of the area";
    // Without this, a far text that was not drawn at all would pass the check above.
    EXPECT_GT(lit(far), 0);
}

// The scene in front of a world text or sprite hides it, unless it is an overlay; a box behind
// it hides nothing.
TEST_F(GlRendererTest, WorldTextsAndSpritesAreHiddenByTheSceneInFrontUnlessOverlays) {
    MakeCamera();
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    MeshRenderer* box = MakeBox({}, {0.9f, 0.1f, 0.1f, 1.0f});
    // At a distance of 5 this fills the whole view, which is under 6 units high there, so no white
    // can show around it. At 0.5 thick it stays wholly in front of or behind the depth of 8 where
    // the text and sprite stand.
    box->transform()->SetLocalScale({6.0f, 6.0f, 0.5f});
    GameObject* sign = engine().CreateGameObject("Sign");
    sign->transform()->SetPosition({0.0f, 0.0f, 8.0f});
    auto* label = sign->AddComponent<WorldText>();
    label->text = "W";
    label->characterSize = 2.0f;
    label->color = white;
    auto* sprite = engine().CreateGameObject("Plate")->AddComponent<SpriteRenderer>();
    sprite->transform()->SetPosition({0.0f, 0.0f, 8.0f});
    sprite->color = white;
    sprite->size = {2.0f, 2.0f};

    struct Case {
        const char* name;
        bool sprite;
        float boxDistance;
        bool overlay;
        bool shown;
    };
    const Case cases[] = {
        {"text behind the box", false, 5.0f, false, false},
        {"text behind the box as an overlay", false, 5.0f, true, true},
        {"text in front of the box", false, 11.0f, false, true},
        {"sprite behind the box", true, 5.0f, false, false},
        {"sprite behind the box as an overlay", true, 5.0f, true, true},
        {"sprite in front of the box", true, 11.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text and the sprite are both white and in the same place, so just one is enabled at
        // a time; otherwise the count could not tell which was drawn.
        label->SetEnabled(!c.sprite);
        sprite->SetEnabled(c.sprite);
        label->overlay = c.overlay;
        sprite->overlay = c.overlay;
        box->transform()->SetPosition({0.0f, 0.0f, c.boxDistance});
        const Bitmap picture = Draw();
        int lit = 0;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                lit += Near(picture.Pixel(x, y), white, 40) ? 1 : 0;
            }
        }
        if (c.shown) {
            // The sprite is about 28 pixels square, some 770 in all, and a single letter covers
            // less, so the bound is kept low enough for both.
            EXPECT_GT(lit, 100);
        } else {
            EXPECT_EQ(lit, 0);
        }
    }
}

// Both points have their origin at the bottom-left. A negative x in emptyPoint means that the case
// has no empty part to check, as when the image is full.
struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    Vector2 filledPoint;  // in fractions of the screen
    Vector2 emptyPoint;
};

// A suite of its own to GoogleTest, so the fixture's suite set-up runs again and opens another
// window and renderer for it.
class ImageFillTest : public GlRendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, DrawsTheFilledShareOnly) {
    const FillCase& c = GetParam();
    MakeCamera();
    const Color green{0.2f, 0.8f, 0.3f, 1.0f};
    // The image covers the whole screen, so fractions of the image are fractions of the screen:
    // the point at 0.25 is pixel 32.
    auto* image = MakeFullScreen<Image>(MakeScreenCanvas());
    image->color = green;
    image->fillMethod = c.method;
    image->fillAmount = c.amount;
    const Bitmap picture = Draw();
    EXPECT_TRUE(Near(At(picture, c.filledPoint.x * Size, c.filledPoint.y * Size), green));
    if (c.emptyPoint.x >= 0.0f) {
        EXPECT_TRUE(Near(At(picture, c.emptyPoint.x * Size, c.emptyPoint.y * Size), Sky));
    }
}

// GoogleTest builds the test names from these strings, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(
        FillCase{"HorizontalHalf", FillMethod::Horizontal, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        FillCase{"VerticalHalf", FillMethod::Vertical, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
        // Clockwise from the bottom: a quarter covers the bottom-left.
        FillCase{"RadialQuarter", FillMethod::Radial360, 0.25f, {0.2f, 0.2f}, {0.8f, 0.8f}},
        FillCase{"Full", FillMethod::Horizontal, 1.0f, {0.95f, 0.95f}, {-1.0f, -1.0f}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
