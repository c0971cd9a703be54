#include "game/game_setup.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/render/render_assets.h"
#include "support/engine_fixture.h"
#include "support/provided_service.h"
#include "support/temp_folder.h"

// The game's own content with one value a careless modder got wrong: start-up stops with one
// line naming the file, the object, the field and what it may be, before any scene plays.
namespace {

struct BrokenValue {
    const char* name;
    const char* file;  // relative to the content folder
    const char* from;
    const char* to;
    const char* message;  // what the line holds after the file's name
};

void PrintTo(const BrokenValue& c, std::ostream* os) {
    *os << c.name;
}

const char* const LoaderAsShipped = R"("Loader": { "levelCount": 20, "firstSceneIndex": 2 })";

class GameContentTest : public testing_support::EngineTest {
  protected:
    // A copy of the game's content, with `edit` made to the text of `file` in it.
    template <class Edit>
    std::string Edited(const std::string& file, Edit edit) {
        const std::string root = folder_.File("content");
        std::filesystem::copy(CAKERUN_CONTENT_DIR, root, std::filesystem::copy_options::recursive);
        std::ifstream in(root + "/" + file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        edit(text);
        std::ofstream(root + "/" + file, std::ios::binary | std::ios::trunc) << text;
        return root;
    }

    testing_support::TempFolder folder_;
};

class GameSetUpTest : public GameContentTest, public ::testing::WithParamInterface<BrokenValue> {
  protected:
    // A copy of the game's content with `from` replaced by `to` in `file`.
    std::string Broken(const BrokenValue& c) {
        return Edited(c.file, [&](std::string& text) {
            const std::size_t at = text.find(c.from);
            EXPECT_NE(at, std::string::npos) << c.file << " holds no " << c.from;
            if (at != std::string::npos) {
                text.replace(at, std::string(c.from).size(), c.to);
            }
        });
    }
};

TEST_P(GameSetUpTest, StopsWithOneLineNamingTheFieldAndWhatItMayBe) {
    const BrokenValue& c = GetParam();
    const std::string root = Broken(c);
    const engine::Result<std::unique_ptr<engine::AssetDatabase>> set =
        game::SetUpGame(engine(), root);
    ASSERT_FALSE(set) << c.name << " started";
    const std::string& error = set.error();
    EXPECT_EQ(error.rfind(root + "/" + c.file + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Values, GameSetUpTest,
    ::testing::Values(
        BrokenValue{"SpriteAbsolute", "Levels/Rig.json", R"("Image": { "sprite": "Textures/SfxOn")",
                    R"("Image": { "sprite": "/etc/passwd")",
                    R"(Image.sprite: expected a picture that loads (expected an asset path )"
                    R"(inside the content folder such as "Gates/SellGate", got "/etc/passwd"))"},
        BrokenValue{"SoundButtonPictureAbsolute", "Levels/Rig.json", R"("sfxOn": "Textures/SfxOn")",
                    R"("sfxOn": "/etc/passwd")",
                    R"(UIManager.sfxOn: expected a picture that loads (expected an asset path )"},
        BrokenValue{"SoundButtonPictureClimbingOut", "Levels/Rig.json",
                    R"("sfxOff": "Textures/SfxOff")", R"("sfxOff": "../content/Textures/SfxOff")",
                    R"(UIManager.sfxOff: expected a picture that loads (expected an asset path )"},
        BrokenValue{"MissingSpriteInAPopupNeverShown", "Prefabs/UI/NewShopItemPopup.json",
                    R"("Textures/Panel")", R"("Textures/NoSuchPanel")",
                    R"(Image.sprite: expected a picture that loads)"},
        BrokenValue{"MasterMixerOfAnotherName", "Scenes/Startup.json",
                    R"("masterMixer": "Audio/Mixer")", R"("masterMixer": "Audio/Nowhere")",
                    R"(object "AudioManager": AudioManager.masterMixer: expected the path of the )"
                    R"(mixer layout, "Audio/Mixer", got "Audio/Nowhere")"},
        BrokenValue{"FirstLevelSceneNegative", "Scenes/Startup.json", LoaderAsShipped,
                    R"("Loader": { "levelCount": 20, "firstSceneIndex": -3 })",
                    R"(object "Loader": Loader: firstSceneIndex: expected a build index from 2 to )"
                    R"(22 (the project's build order lists 23 scenes), got -3)"},
        BrokenValue{"FirstLevelSceneBeyondTheBuildOrder", "Scenes/Startup.json", LoaderAsShipped,
                    R"("Loader": { "levelCount": 20, "firstSceneIndex": 2147483647 })",
                    R"(Loader: firstSceneIndex: expected a build index from 2 to 22 (the )"
                    R"(project's build order lists 23 scenes), got 2147483647)"},
        BrokenValue{"NegativeLevelCount", "Scenes/Startup.json", LoaderAsShipped,
                    R"("Loader": { "levelCount": -5, "firstSceneIndex": 2 })",
                    R"(Loader: levelCount: expected from 1 to 21 levels from build index 2 (the )"
                    R"(project's build order lists 23 scenes), got -5)"},
        BrokenValue{"NoLevels", "Scenes/Startup.json", LoaderAsShipped,
                    R"("Loader": { "levelCount": 0, "firstSceneIndex": 2 })",
                    R"(Loader: levelCount: expected from 1 to 21 levels from build index 2)"},
        BrokenValue{"MoreLevelsThanScenes", "Scenes/Startup.json", LoaderAsShipped,
                    R"("Loader": { "levelCount": 22, "firstSceneIndex": 2 })",
                    R"(Loader: levelCount: expected from 1 to 21 levels from build index 2)"},
        BrokenValue{"FireworksOfABillionParticles", "Effects/Fireworks.json", R"("burstCount": 90)",
                    R"("burstCount": 1000000000)",
                    "ParticleSystem.burstCount: expected an integer from 0 to 10000, got "
                    "1000000000"},
        BrokenValue{"FireworksLivingNegativeTime", "Effects/Fireworks.json",
                    R"("startLifetime": 1.1)", R"("startLifetime": -1)",
                    "ParticleSystem.startLifetime: expected a number of seconds above 0 and at "
                    "most 60, got -1"}),
    [](const ::testing::TestParamInfo<BrokenValue>& info) { return info.param.name; });

// A shop icon is drawn only on its card, so the game starts with one whose pixels are cut short
// (its header still reads) and shows the card's placeholder, naming the file, when it is drawn.
TEST_F(GameContentTest, StartsWithAnIconWhosePixelsAreCutShort) {
    const std::string icon = "Textures/Icons/Cake/Version1";
    const std::string root =
        Edited(icon + ".png", [](std::string& bytes) { bytes.resize(bytes.size() / 2); });
    testing_support::ProvidedService<engine::RenderAssets> assets(engine());
    const engine::Result<std::unique_ptr<engine::AssetDatabase>> set =
        game::SetUpGame(engine(), root);
    ASSERT_TRUE(set) << set.error();
    testing_support::LogCapture log;
    const engine::Bitmap* drawn = assets->FindBitmap(icon);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->Pixel(0, 0), engine::RenderAssets::kPlaceholder);
    EXPECT_TRUE(log.Contains(root + "/" + icon + ".png")) << testing::PrintToString(log.Lines());
}

}  // namespace
