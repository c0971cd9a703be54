#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/render_assets.h"
#include "game/score/score_tower_block.h"
#include "game/score/score_tower_generator.h"
#include "game/score/score_tower_indicator.h"
#include "game/state/constant_params.h"
#include "game/state/settings_keys.h"
#include "support/audio_manager_builder.h"
#include "support/game_fixture.h"
#include "support/math_assertions.h"
#include "support/provided_service.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Gradient;
using engine::Vector3;
using game::ScoreTowerBlock;
using game::ScoreTowerGenerator;

// Puts the colours one unit apart, so the key times are 0, 1, 2 and so on rather than fractions of
// one. An empty list gives a gradient without keys.
Gradient Palette(std::vector<Color> colors) {
    Gradient g;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        g.colorKeys.push_back({colors[i], static_cast<float>(i)});
    }
    return g;
}

// Two even colours make the step at 50 units visible, while the single odd colour must come out
// the same at any height.
const Color EvenA{1.0f, 0.0f, 0.0f, 1.0f};
const Color EvenB{0.0f, 1.0f, 0.0f, 1.0f};
const Color Odd{0.0f, 0.0f, 1.0f, 1.0f};
// The record block's colour is in neither palette, so a block showing it cannot have been coloured
// by its height.
const Color Yellow{1.0f, 1.0f, 0.0f, 1.0f};

// The game's block template on a tower built in code, with an indicator standing at its base.
class ScoreTowerTest : public testing_support::GameContentTest {
  protected:
    void SetUp() override {
        GameContentTest::SetUp();
        renderAssets_.emplace(engine());
    }
    void TearDown() override { renderAssets_.reset(); }

    // Without a record the setting is left unwritten, which is not the same as storing 0: a stored
    // 0 gives block 0 the record's look, an unwritten one gives it to no block.
    void Build(std::optional<int> highScore) {
        if (highScore) {
            engine().Settings().SetInt(game::SettingsKeys::HighScore, *highScore);
        }
        GameObject* indicator = engine().CreateGameObject("Indicator");
        indicator->tag = game::ConstantParams::ScoreTowerIndicatorTag;
        // Entries are raised by hand: the physics step would add its own as the indicator moves.
        indicatorCollider_ = indicator->AddComponent<engine::BoxCollider>();
        indicatorCollider_->SetEnabled(false);
        indicator_ = indicator->AddComponent<game::ScoreTowerIndicator>();
        // The tower is staged so that its template and both palettes are set before Adopt brings
        // it into the running game. After the single tick the tests can read its blocks.
        GameObject* tower = engine().CreateStaged("Tower");
        tower_ = tower->AddComponent<ScoreTowerGenerator>();
        tower_->scoreBlock = {"Score/ScoreBlock"};
        tower_->evenBoxColors = Palette({EvenA, EvenB});
        tower_->oddBoxColors = Palette({Odd});
        engine().Adopt(tower);
        Tick();
    }

    ScoreTowerBlock* Block(long long label) const {
        for (const auto& block : tower_->Blocks()) {
            auto* look = block->GetComponent<ScoreTowerBlock>();
            if (look->Label()->text == std::to_string(label)) {
                return look;
            }
        }
        return nullptr;
    }

    static Color ColorOf(ScoreTowerBlock* block) {
        return block->GetComponent<engine::MeshRenderer>()->material()->color;
    }

    // The indicator passing into a block, at a height on the tower.
    void Enter(ScoreTowerBlock* block, float indicatorHeight) {
        // The height goes in before the trigger, because the block's answer to an entry depends on
        // how high the indicator stands: at 49.9 nothing is recycled, at 50 a block moves.
        indicator_->transform()->SetLocalPosition(Vector3(0.0f, indicatorHeight, 0.0f));
        block->OnTriggerEnter(*indicatorCollider_);
    }

    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const auto& block : tower_->Blocks()) {
            labels.push_back(block->GetComponent<ScoreTowerBlock>()->Label()->text);
        }
        return labels;
    }

    // The blocks' colours live in their material instances.
    std::optional<testing_support::ProvidedService<engine::RenderAssets>> renderAssets_;
    engine::Ref<ScoreTowerGenerator> tower_;
    engine::Ref<game::ScoreTowerIndicator> indicator_;
    engine::Ref<engine::BoxCollider> indicatorCollider_;
};

// One stored record and the tower it must produce. No record block means that no block may show
// the record's look.
struct TowerCase {
    const char* name;
    std::optional<int> highScore;
    int blocks;
    // The label of the block with the record's look, if any.
    std::optional<int> recordBlock;
};

class ScoreTowerBuildTest : public ScoreTowerTest,
                            public ::testing::WithParamInterface<TowerCase> {};

TEST_P(ScoreTowerBuildTest, BuildsAHundredUnitsAboveTheRecordBlock) {
    const TowerCase& c = GetParam();
    Build(c.highScore);
    // A wrong count has to end the test here, because the loop below indexes the list up to the
    // expected count.
    ASSERT_EQ(static_cast<int>(tower_->Blocks().size()), c.blocks);
    for (int k = 0; k < c.blocks; ++k) {
        auto* block =
            tower_->Blocks()[static_cast<std::size_t>(k)]->GetComponent<ScoreTowerBlock>();
        // Block k spans 5k to 5k + 5, so block 7 is labelled 35 and centred at 37.5.
        const float centre = 5.0f * static_cast<float>(k) + 2.5f;
        EXPECT_EQ(block->Label()->text, std::to_string(5 * k));
        EXPECT_TRUE(testing_support::Near(block->transform()->localPosition(),
                                          Vector3(0.0f, centre, 0.0f)));
        EXPECT_EQ(block->playSFX, k != 0) << "only the lowest block is silent";
        // A case without a record block makes this false for every k; the optional is tested
        // before it is read.
        const bool record = c.recordBlock && *c.recordBlock == 5 * k;
        EXPECT_EQ(block->isHighScore, record) << 5 * k;
        EXPECT_EQ(block->highScoreText->gameObject()->activeSelf(), record) << 5 * k;
        EXPECT_EQ(ColorOf(block), record ? Yellow : tower_->GetColor(centre)) << 5 * k;
        // The record block is a fifth wider than the others, 24 against 20.
        EXPECT_NEAR(block->transform()->localScale().x, record ? 24.0f : 20.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, ScoreTowerBuildTest,
    ::testing::Values(TowerCase{"NoRecord", std::nullopt, 20, std::nullopt},
                      TowerCase{"RecordZero", 0, 20, 0}, TowerCase{"RecordFour", 4, 20, 0},
                      TowerCase{"RecordFive", 5, 21, 5}, TowerCase{"Record37", 37, 27, 35},
                      TowerCase{"MinusHundred", -100, 0, std::nullopt},
                      // Taller than the camera ever sees of it: its foot only, the record not yet.
                      TowerCase{"Record1000", 1000, ScoreTowerGenerator::MaxBlocks, std::nullopt},
                      TowerCase{"RecordIntMax", std::numeric_limits<int>::max(),
                                ScoreTowerGenerator::MaxBlocks, std::nullopt}),
    [](const ::testing::TestParamInfo<TowerCase>& info) { return std::string(info.param.name); });

TEST_F(ScoreTowerTest, PalettesAlternateByBlockAndStepEveryFiftyUnits) {
    Build(std::nullopt);
    // The colour depends on height alone, so it can be asked for above the 20 blocks that stand,
    // whose last label is 95. Label 40 gives 40 / 50 = 0 and EvenA, 60 gives 1 and EvenB, 100
    // gives 2 and EvenA again.
    for (int label = 0; label <= 140; label += 5) {
        const bool even = label % 10 == 0;
        const Color expected = !even ? Odd : (label / 50) % 2 == 0 ? EvenA : EvenB;
        EXPECT_EQ(tower_->GetColor(static_cast<float>(label) + 2.5f), expected) << label;
    }
}

TEST_F(ScoreTowerTest, TheRecordBlockTakesTheTowerLookWhenTheIndicatorEntersIt) {
    Build(37);
    ScoreTowerBlock* record = Block(35);
    ASSERT_NE(record, nullptr);
    Enter(record, 35.0f);
    EXPECT_EQ(tower_->lastBlock.Get(), record->gameObject());
    // The centre of block 35 is 37.5, so this is the colour the block would have had without a
    // record.
    EXPECT_EQ(ColorOf(record), tower_->GetColor(37.5f));
    EXPECT_NEAR(record->transform()->localScale().x, 20.0f, 1e-4f);
    EXPECT_FALSE(record->highScoreText->gameObject()->activeSelf());
    // The flag therefore does not tell whether the record's look is still showing; the text object
    // and the colour do.
    EXPECT_TRUE(record->isHighScore) << "the flag stays once set";
}

TEST_F(ScoreTowerTest, AnEnteredBlockPulsesWiderAndBack) {
    Build(std::nullopt);
    ScoreTowerBlock* block = Block(10);
    Enter(block, 10.0f);
    // The pause runs alongside the widening, so the block turns back as soon as it is wide.
    Tick(17);
    EXPECT_GT(block->transform()->localScale().x, 23.9f);
    EXPECT_NEAR(block->transform()->localScale().y, 5.0f, 1e-5f);
    // The turn comes at tick 18, which is 0.3 s at 60 ticks a second. These two ticks cross it,
    // and 17 + 2 + 17 = 36 ticks reach 0.6 s, where the width must be exactly 20 again.
    Tick(2);
    EXPECT_LT(block->transform()->localScale().x, 23.9f) << "narrowing after 0.3 s";
    Tick(17);
    EXPECT_EQ(block->transform()->localScale().x, 20.0f) << "back at 0.6 s";
}

TEST_F(ScoreTowerTest, RecyclesOneBlockPerEntryFromFiftyUnitsUp) {
    Build(std::nullopt);
    const std::vector<std::string> before = Labels();
    Enter(Block(45), 49.9f);
    EXPECT_EQ(Labels(), before) << "below 50 nothing moves";
    // Entering 50, 55 and 60 moves the lowest block to the top three times: 0 becomes 100, 5
    // becomes 105 and 10 becomes 110. The count stays 20, the list stays ordered from bottom to
    // top, and 15 is now in front.
    for (int entry = 0; entry < 3; ++entry) {
        Enter(Block(50 + 5 * entry), 50.0f + 5.0f * static_cast<float>(entry));
    }
    const std::vector<std::string> after = Labels();
    ASSERT_EQ(after.size(), 20u);
    EXPECT_EQ(after.front(), "15");
    EXPECT_EQ(std::vector<std::string>(after.end() - 3, after.end()),
              (std::vector<std::string>{"100", "105", "110"}));
    ScoreTowerBlock* moved = Block(100);
    EXPECT_TRUE(
        testing_support::Near(moved->transform()->localPosition(), Vector3(0.0f, 102.5f, 0.0f)));
    EXPECT_TRUE(
        testing_support::Near(moved->transform()->localScale(), Vector3(20.0f, 5.0f, 1.0f)));
    EXPECT_EQ(ColorOf(moved), tower_->GetColor(102.5f));
    // The silence belongs to the block object and not to its place, so it travels along when block
    // 0 becomes block 100.
    EXPECT_FALSE(moved->playSFX) << "the lowest block stays silent at the top";
}

// A tall tower is built where it is looked at: the camera gone up to look at the record finds
// it, in its look, with the blocks under and over it; back at the foot the foot is there again.
TEST_F(ScoreTowerTest, ATallTowerIsBuiltWhereTheCameraLooks) {
    for (const int record : {1000, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(record);
        Build(record);
        GameObject* camera = engine().CreateGameObject("Camera");
        camera->AddComponent<engine::Camera>();
        const long long recordBlock = record / 5 * 5;
        camera->transform()->SetPosition(Vector3(0.0f, static_cast<float>(record) + 15.0f, -40.0f));
        Tick();
        const std::vector<std::string> labels = Labels();
        ASSERT_EQ(labels.size(), static_cast<std::size_t>(ScoreTowerGenerator::MaxBlocks));
        for (std::size_t k = 1; k < labels.size(); ++k) {
            ASSERT_EQ(std::stoll(labels[k]), std::stoll(labels[k - 1]) + 5) << "in one stretch";
        }
        EXPECT_LE(std::stoll(labels.front()), recordBlock - 40);
        EXPECT_GE(std::stoll(labels.back()), recordBlock + 40);
        for (const auto& block : tower_->Blocks()) {
            auto* look = block->GetComponent<ScoreTowerBlock>();
            const bool isRecord = look->Label()->text == std::to_string(recordBlock);
            EXPECT_EQ(look->highScoreText->gameObject()->activeSelf(), isRecord)
                << look->Label()->text;
        }
        camera->transform()->SetPosition(Vector3(0.0f, 9.0f, -40.0f));
        Tick();
        EXPECT_EQ(Labels().front(), "0");
        EXPECT_EQ(Block(recordBlock), nullptr);
        for (const auto& block : tower_->Blocks()) {
            EXPECT_FALSE(block->GetComponent<ScoreTowerBlock>()->isHighScore)
                << "the record's look went with the record";
        }
        engine::Behaviour::Destroy(camera);
        engine::Behaviour::Destroy(tower_->gameObject());
        engine::Behaviour::Destroy(indicator_->gameObject());
        Tick();
    }
}

TEST_F(ScoreTowerTest, OnlyTheIndicatorCountsAsAnEntry) {
    Build(std::nullopt);
    GameObject* cake = engine().CreateGameObject("Cake");
    cake->tag = game::ConstantParams::CollectableTag;
    // The collider belongs to an object with another tag, so the block must ignore it and the
    // tower must not record a last block.
    Block(10)->OnTriggerEnter(*cake->AddComponent<engine::BoxCollider>());
    Tick();
    EXPECT_EQ(tower_->lastBlock.Get(), nullptr);
}

TEST_F(ScoreTowerTest, EveryBlockButTheLowestSoundsWhenEntered) {
    testing_support::ProvidedService<engine::AudioSystem> audio(engine(), CAKERUN_CONTENT_DIR);
    testing_support::MakeAudioManager(engine());
    Build(std::nullopt);
    audio->mixer().ClearPlayLog();
    Enter(Block(0), 0.0f);
    Enter(Block(5), 5.0f);
    const auto played = audio->mixer().PlayLog();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "Sell");
}

}  // namespace
