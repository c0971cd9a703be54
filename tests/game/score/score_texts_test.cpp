#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/font.h"
#include "engine/render/outline.h"
#include "engine/render/world_text.h"
#include "game/score/score_tower_block.h"
#include "support/game_fixture.h"
#include "support/result_helpers.h"

namespace {

using engine::GameObject;
using engine::WorldText;

// The tower view shows the middle 18 of a block's 20 units on every screen: the camera keeps its
// horizontal field, so a 1080 x 2400 phone sees what a 540 x 960 one does.
constexpr float TowerViewHalfWidth = 9.0f;
// The hand climbs the tower in front of its middle; a number there is hidden behind it.
constexpr float HandHalfWidth = 1.5f;
// An outline is an edge around the glyphs: offset by more than this share of a line, it reads
// as a second copy of the text beside the first.
constexpr float OutlineShareOfLine = 0.06f;

struct Span {
    float left;
    float right;
};

class ScoreTextsTest : public testing_support::GameContentTest {
  protected:
    static void SetUpTestSuite() {
        font_ = new engine::Font;
        const engine::Status loaded = font_->Load(CAKERUN_CONTENT_DIR "/Fonts/DejaVuSans-Bold.ttf");
        ASSERT_TRUE(loaded) << loaded.error();
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }

    GameObject* Build(const std::string& path) {
        std::string error;
        GameObject* root = testing_support::ValueOr(content_->BuildTemplate(engine(), path), error);
        EXPECT_NE(root, nullptr) << error;
        if (root != nullptr) {
            engine().Adopt(root);
        }
        return root;
    }

    // Where the glyphs and their outline lie across the world, laid out about the text's place
    // as the renderer lays it.
    static Span DrawnSpan(const WorldText& text) {
        const std::vector<engine::Font::Quad> quads =
            font_->Layout(text.text, text.characterSize, {}, text.alignment);
        Span span{INFINITY, -INFINITY};
        for (const engine::Font::Quad& q : quads) {
            span.left = std::min(span.left, q.screen.x);
            span.right = std::max(span.right, q.screen.x + q.screen.width);
        }
        const engine::Outline* outline = text.GetComponent<engine::Outline>();
        const float edge = outline != nullptr ? std::fabs(outline->effectDistance.x) : 0.0f;
        const float x = text.transform()->position().x;
        return {x + span.left - edge, x + span.right + edge};
    }

    inline static engine::Font* font_ = nullptr;
};

TEST_F(ScoreTextsTest, EveryOutlineOnTheEndStretchIsAnEdgeNotACopy) {
    for (const char* path : {"Score/ScoreBlock", "Score/EndStretch"}) {
        SCOPED_TRACE(path);
        GameObject* root = Build(path);
        ASSERT_NE(root, nullptr);
        int outlined = 0;
        for (const WorldText* text : root->GetComponentsInChildren<WorldText>(true)) {
            const auto* outline = text->GetComponent<engine::Outline>();
            if (outline == nullptr) {
                continue;
            }
            ++outlined;
            const float offset = std::max(std::fabs(outline->effectDistance.x),
                                          std::fabs(outline->effectDistance.y));
            EXPECT_LE(offset, OutlineShareOfLine * text->characterSize)
                << text->gameObject()->name << " \"" << text->text << "\"";
        }
        EXPECT_GT(outlined, 0) << "white texts over coloured blocks and pads keep an edge";
    }
}

// One number on a block, and on the record block one BEST beside it, each whole inside the
// tower view and clear of the climbing hand, however wide the block stands.
TEST_F(ScoreTextsTest, ABlockShowsOneNumberAndTheRecordOneBestInsideTheTowerView) {
    struct Case {
        const char* name;
        bool record;
    };
    for (const Case c : {Case{"plain", false}, Case{"record", true}}) {
        SCOPED_TRACE(c.name);
        GameObject* root = Build("Score/ScoreBlock");
        ASSERT_NE(root, nullptr);
        auto* block = root->GetComponent<game::ScoreTowerBlock>();
        // Four digits: more than any level's income reaches, with the tower's 100 units above.
        block->SetLabel(1000);
        if (c.record) {
            block->HighScoreUI();
        }
        ASSERT_EQ(root->GetComponentsInChildren<WorldText>().size(), c.record ? 2u : 1u);
        const Span number = DrawnSpan(*block->Label());
        EXPECT_GE(number.left, -TowerViewHalfWidth);
        EXPECT_LE(number.right, -HandHalfWidth);
        if (c.record) {
            const WorldText* best = block->highScoreText.Get();
            ASSERT_NE(best, nullptr);
            EXPECT_EQ(best->text, "BEST");
            const Span label = DrawnSpan(*best);
            EXPECT_GE(label.left, HandHalfWidth);
            EXPECT_LE(label.right, TowerViewHalfWidth);
        }
    }
}

}  // namespace
