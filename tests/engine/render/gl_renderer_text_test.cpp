#include <functional>

#include "engine/render/gl_renderer_fixture.h"
#include "engine/render/outline.h"

namespace engine {
namespace {

TEST_F(GlRendererTest, TextDrawsGlyphsInItsColourAndNothingWhenEmpty) {
    MakeCamera();
    auto* text = MakeFullScreen<Text>(MakeScreenCanvas());
    text->fontSize = 96.0f;
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    text->text = "";
    const Bitmap empty = Draw();
    // One-character texts are given as characters: GCC 12 at -O3 takes a one-character literal
    // assigned to a string for an overlapping copy (GCC bug 105329, a false -Wrestrict).
    text->text = 'W';
    const Bitmap written = Draw();

    int lit = 0;
    int strayInEmpty = 0;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            strayInEmpty += Near(empty.Pixel(x, y), Sky) ? 0 : 1;
            lit += Near(written.Pixel(x, y), {1.0f, 1.0f, 1.0f, 1.0f}, 20) ? 1 : 0;
        }
    }
    EXPECT_EQ(strayInEmpty, 0);
    // A bold "W" at 96 px covers a good part of its box, and nothing like all of the screen.
    EXPECT_GT(lit, 600);
    EXPECT_LT(lit, Size * Size / 2);
}

// Colour and place are applied to the glyphs kept from the last layout; only the string lays a
// text out again, on the screen and in the world alike.
TEST_F(GlRendererTest, TextsKeepTheirLayoutWhenRecolouredOrMoved) {
    Camera* camera = MakeCamera();
    auto* text = MakeFullScreen<Text>(MakeScreenCanvas());
    text->fontSize = 96.0f;
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    text->text = 'W';
    auto* label = engine().CreateGameObject("Label")->AddComponent<WorldText>();
    label->transform()->SetPosition({0.0f, 0.0f, 6.0f});
    label->text = '8';
    auto count = [](const Bitmap& b, const Color& c) {
        int n = 0;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                n += Near(b.Pixel(x, y), c, 20) ? 1 : 0;
            }
        }
        return n;
    };
    Draw();
    Draw();
    EXPECT_EQ(text->layout.layoutCount(), 1);
    EXPECT_EQ(label->layout.layoutCount(), 1);

    const Color green{0.2f, 0.9f, 0.3f, 1.0f};
    text->color = green;
    text->GetComponent<RectTransform>()->anchoredPosition = {10.0f, -5.0f};
    camera->transform()->SetPosition({0.0f, 0.0f, 2.0f});
    const Bitmap recoloured = Draw();
    EXPECT_GT(count(recoloured, green), 600) << "the kept glyphs drawn in the new colour";
    EXPECT_EQ(text->layout.layoutCount(), 1);
    EXPECT_EQ(label->layout.layoutCount(), 1)
        << "nearer is larger on screen, the same in the world";

    text->text = "WW";
    label->text = '9';
    Draw();
    EXPECT_EQ(text->layout.layoutCount(), 2);
    EXPECT_EQ(label->layout.layoutCount(), 2);
}

// The Transform's world scale grows what is drawn about the pivot, as a zooming popup does, and
// a text keeps its glyphs while it zooms.
TEST_F(GlRendererTest, AnElementsScaleShowsInItsPaintedSize) {
    MakeCamera();
    RectTransform* canvas = MakeScreenCanvas();
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    auto* image = MakeFullScreen<Image>(canvas);
    auto* text = MakeFullScreen<Text>(canvas);
    text->fontSize = 40.0f;
    text->color = white;
    text->text = 'W';
    struct Case {
        const char* name;
        Graphic* shown;
        Vector2 size;
    };
    for (const Case& c : {Case{"image", image, {40, 40}}, Case{"text", text, {128, 128}}}) {
        SCOPED_TRACE(c.name);
        image->SetEnabled(c.shown == image);
        text->SetEnabled(c.shown == text);
        RectTransform* rect = c.shown->GetComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->sizeDelta = c.size;
        // Lit columns along the middle row.
        auto width = [&](float scale) {
            rect->transform()->SetLocalScale({scale, scale, 1.0f});
            const Bitmap picture = Draw();
            int lit = 0;
            for (int x = 0; x < Size; ++x) {
                lit += Near(At(picture, static_cast<float>(x), Size * 0.5f), white, 40) ? 1 : 0;
            }
            return lit;
        };
        const int plain = width(1.0f);
        EXPECT_GT(plain, 10);
        EXPECT_NEAR(width(1.5f), plain * 1.5f, 3.0f);
    }
    EXPECT_EQ(text->layout.layoutCount(), 1);
}

// A string wider than its box spills over what lies beside it, unless the text shrinks to fit:
// then every glyph stays between the box's sides.
TEST_F(GlRendererTest, AShrinkingTextKeepsAStringTooWideInsideItsBox) {
    MakeCamera();
    auto* text = MakeFullScreen<Text>(MakeScreenCanvas());
    RectTransform* rect = text->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = {Size * 0.5f, Size * 0.5f};
    text->fontSize = 40.0f;
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    text->text = "WWWW";
    // Lit pixels left and right of the box; those between its sides into `inside`.
    const auto litOutside = [this](int& inside) {
        const Bitmap picture = Draw();
        int outside = 0;
        inside = 0;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                const bool lit = Near(picture.Pixel(x, y), {1.0f, 1.0f, 1.0f, 1.0f}, 60);
                const bool between = x >= Size / 4 && x < 3 * Size / 4;
                (between ? inside : outside) += lit ? 1 : 0;
            }
        }
        return outside;
    };
    int inside = 0;
    EXPECT_GT(litOutside(inside), 50) << "four bold W at 40 px are wider than 64";
    text->shrinkToFit = true;
    EXPECT_EQ(litOutside(inside), 0);
    EXPECT_GT(inside, 100);
}

// A text drawn again as it was copies the vertices it kept; any change to what they were made of
// draws it anew, and then exactly as a text that never had anything kept.
TEST_F(GlRendererTest, AKeptTextIsDrawnAnewByEveryChangeThatShows) {
    MakeCamera();
    RectTransform* canvas = MakeScreenCanvas();
    // Gives the same starting state on each call, so that two texts made here differ only in what
    // was drawn before they were changed.
    auto makeText = [&] {
        auto* text = MakeFullScreen<Text>(canvas);
        RectTransform* rect = text->GetComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->sizeDelta = {100.0f, 60.0f};
        text->fontSize = 40.0f;
        text->color = {1.0f, 1.0f, 1.0f, 1.0f};
        text->text = "W8";
        // The corner opposite to LowerRight, so the alignment case has to move the glyphs.
        text->alignment = TextAnchor::UpperLeft;
        text->gameObject()->AddComponent<Outline>();
        return text;
    };
    struct Case {
        const char* name;
        std::function<void(Text&)> change;
    };
    const Case cases[] = {
        {"a fading alpha", [](Text& t) { t.color.a = 0.4f; }},
        {"a new colour",
         [](Text& t) {
             t.color = {0.2f, 0.9f, 0.3f, 1.0f};
         }},
        {"a moved rectangle",
         [](Text& t) {
             t.GetComponent<RectTransform>()->anchoredPosition = {12.0f, -7.0f};
         }},
        {"a larger box",
         [](Text& t) {
             t.GetComponent<RectTransform>()->sizeDelta = {60.0f, 90.0f};
         }},
        {"a move by code",
         [](Text& t) {
             t.transform()->SetPosition({40.0f, 30.0f, 0.0f});
         }},
        {"a zoom",
         [](Text& t) {
             t.transform()->SetLocalScale({1.4f, 1.4f, 1.0f});
         }},
        {"a font size", [](Text& t) { t.fontSize = 28.0f; }},
        {"a string", [](Text& t) { t.text = "M3"; }},
        {"an alignment", [](Text& t) { t.alignment = TextAnchor::LowerRight; }},
        {"an outline colour",
         [](Text& t) {
             t.GetComponent<Outline>()->effectColor = {0.9f, 0.1f, 0.1f, 1.0f};
         }},
        {"an outline offset",
         [](Text& t) {
             t.GetComponent<Outline>()->effectDistance = {5.0f, 5.0f};
         }},
        {"an outline switched off", [](Text& t) { t.GetComponent<Outline>()->SetEnabled(false); }},
    };
    // In each round one text is drawn, drawn again and then changed, while a second gets the same
    // change before its first draw and so serves as the reference.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text* kept = makeText();
        const Bitmap before = Draw();
        EXPECT_TRUE(Draw().pixels() == before.pixels());
        EXPECT_EQ(kept->layout.paintCount(), 1) << "drawn again unchanged from what it kept";

        c.change(*kept);
        const Bitmap changed = Draw();
        EXPECT_EQ(kept->layout.paintCount(), 2);
        EXPECT_TRUE(changed.pixels() != before.pixels());

        // Hidden before the reference is drawn, since both would otherwise show in the same place.
        kept->gameObject()->SetActive(false);
        Text* fresh = makeText();
        c.change(*fresh);
        EXPECT_TRUE(Draw().pixels() == changed.pixels()) << "as if nothing had been kept";
        // The next round needs an empty canvas again, because its first picture is compared with
        // later ones.
        fresh->gameObject()->SetActive(false);
    }
}

}  // namespace
}  // namespace engine
