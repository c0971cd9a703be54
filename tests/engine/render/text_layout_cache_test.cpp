#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/font.h"
#include "engine/render/text_layout_cache.h"

namespace engine {
namespace {

struct Inputs {
    std::string text = "$120";
    float size = 36.0f;
    Vector2 box{200.0f, 80.0f};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool shrink = false;
};

struct Change {
    const char* name;
    std::function<void(Inputs&)> apply;
    // Whether this step must raise the layout count by one.
    bool laysOut;
};

class TextLayoutCacheTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        font_ = new Font();
        const Status loaded = font_->Load(CAKERUN_CONTENT_DIR "/Fonts/DejaVuSans-Bold.ttf");
        ASSERT_TRUE(loaded) << loaded.error();
    }
    static void TearDownTestSuite() { delete font_; }

    static void ExpectSameQuads(const std::vector<Font::Quad>& cached,
                                const std::vector<Font::Quad>& fresh) {
        // Fatal, since the loop indexes both lists up to the length of the fresh one.
        ASSERT_EQ(cached.size(), fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            SCOPED_TRACE(i);
            // No tolerance: a cached quad has to be exactly the fresh one.
            EXPECT_EQ(cached[i].screen.x, fresh[i].screen.x);
            EXPECT_EQ(cached[i].screen.y, fresh[i].screen.y);
            EXPECT_EQ(cached[i].screen.width, fresh[i].screen.width);
            EXPECT_EQ(cached[i].screen.height, fresh[i].screen.height);
            EXPECT_EQ(cached[i].uvMin, fresh[i].uvMin);
            EXPECT_EQ(cached[i].uvMax, fresh[i].uvMax);
        }
    }

    static Font* font_;
};

Font* TextLayoutCacheTest::font_ = nullptr;

// Each change applies to what the one before left, so every input changes on its own and the
// cache must notice each of them.
TEST_F(TextLayoutCacheTest, LaysOutAgainOnlyWhenAnInputChangesAndThenMatchesAFreshLayout) {
    const Change changes[] = {
        {"nothing", [](Inputs&) {}, false},
        {"string", [](Inputs& in) { in.text = "$121"; }, true},
        {"string back", [](Inputs& in) { in.text = "$120"; }, true},
        {"size", [](Inputs& in) { in.size = 48.0f; }, true},
        {"box width", [](Inputs& in) { in.box.x = 260.0f; }, true},
        {"box height", [](Inputs& in) { in.box.y = 30.0f; }, true},
        {"alignment", [](Inputs& in) { in.alignment = TextAnchor::LowerRight; }, true},
        {"multi-line string", [](Inputs& in) { in.text = "Level\n12"; }, true},
        {"shrunk to the width", [](Inputs& in) { in.shrink = true; }, true},
        {"wider than the box", [](Inputs& in) { in.text = "$888.89K"; }, true},
        {"nothing again", [](Inputs&) {}, false},
    };
    Inputs in;
    TextLayoutCache cache;
    cache.Layout(*font_, in.text, in.size, in.box, in.alignment, in.shrink);
    ASSERT_EQ(cache.layoutCount(), 1);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const int before = cache.layoutCount();
        change.apply(in);
        const std::vector<Font::Quad>& cached =
            cache.Layout(*font_, in.text, in.size, in.box, in.alignment, in.shrink);
        EXPECT_EQ(cache.layoutCount(), before + (change.laysOut ? 1 : 0));
        const float size = in.shrink ? font_->FittedSize(in.text, in.size, in.box.x) : in.size;
        ExpectSameQuads(
            cached, font_->Layout(in.text, size, {0.0f, 0.0f, in.box.x, in.box.y}, in.alignment));
        cache.Layout(*font_, in.text, in.size, in.box, in.alignment, in.shrink);
        EXPECT_EQ(cache.layoutCount(), before + (change.laysOut ? 1 : 0))
            << "asked again without a change";
    }
}

}  // namespace
}  // namespace engine
