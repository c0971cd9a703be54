#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/world_text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game_components.h"
#include "game/shop/shop_manager.h"
#include "game/stack/main_container.h"
#include "game/state/settings_keys.h"
#include "game/tools/destroy_on_trigger.h"
#include "game/ui/popup_text.h"
#include "game/ui/ui_manager.h"
#include "support/audio_manager_builder.h"
#include "support/game_fixture.h"
#include "support/math_assertions.h"
#include "support/result_helpers.h"

namespace {

using engine::Vector3;
using game::GameManager;
using game::SettingsKeys;
using game::UIManager;
using testing_support::GameTest;
using testing_support::Near;
using testing_support::TestLevel;

constexpr const char* MoneyIcon = "Prefabs/UI/MoneyIcon";

// A level made in code with the game's content open, so that the HUD's templates build.
class HudTest : public testing_support::GameContentTest {
  protected:
    // The HUD's own children; the money icons and popup texts land there too.
    std::vector<engine::Transform*> IconsOn(const TestLevel& level) {
        // DestroyOnTrigger is what tells a money icon from the coin text and the popups under the
        // same parent. Child order is kept, and the flight tests rely on it: icons[i] must be the
        // i-th icon to leave.
        std::vector<engine::Transform*> icons;
        engine::Transform* canvas = level.hud->transform();
        for (int i = 0; i < canvas->childCount(); ++i) {
            engine::Transform* child = canvas->GetChild(i);
            if (child->GetComponent<game::DestroyOnTrigger>() != nullptr) {
                icons.push_back(child);
            }
        }
        return icons;
    }

    // The image sits on an object of its own, so a hint is shown or hidden through that object's
    // active flag, which is what the tests read.
    engine::Ref<engine::Image> MakeHint(const std::string& name) {
        const auto object = MakeObject(name);
        return object->AddComponent<engine::Image>();
    }
};

// One call of IncomeEffect: how many icons to ask for and the scale they start at.
struct FlightCase {
    const char* name;
    int count;
    float scale;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const FlightCase& c, std::ostream* os) {
    *os << c.name;
}

class IncomeEffectTest : public HudTest, public ::testing::WithParamInterface<FlightCase> {};

// At 1/60 s, icon i (from 0) waits 0.1 (i + 1) s, that is 6 (i + 1) frames, then flies 30.
TEST_P(IncomeEffectTest, IconsLeaveOneAfterAnotherAndLandOnTheCoinCount) {
    const FlightCase c = GetParam();
    const TestLevel level = MakeLevel();
    // The coin text is put far from the start point (120, 300), so that an icon still waiting
    // cannot be mistaken for one that has landed.
    level.moneyText->transform()->SetPosition({270.0f, 900.0f, 0.0f});
    Tick();
    const engine::Vector2 start(120.0f, 300.0f);
    level.hud->IncomeEffect(start, {MoneyIcon}, c.count, c.scale);

    const std::vector<engine::Transform*> icons = IconsOn(level);
    // A negative count must behave as zero: -3 becomes max(-3, 0) = 0 icons. The check is an
    // assertion because the loops below index icons by c.count.
    ASSERT_EQ(icons.size(), static_cast<std::size_t>(std::max(c.count, 0)));
    std::vector<Vector3> starts;
    for (const engine::Transform* icon : icons) {
        EXPECT_EQ(icon->parent(), level.hud->transform());
        const Vector3 p = icon->position();
        // Each icon starts at a scattered point, so only its distance from the requested start is
        // bounded; the 1e-3 allows for float rounding.
        EXPECT_LE(glm::length(engine::Vector2(p) - start), UIManager::IncomeScatter + 1e-3f);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
        EXPECT_TRUE(Near(icon->localScale(), Vector3(c.scale), 1e-5f));
        starts.push_back(p);
    }
    // Read once, since the coin text stands still for the whole flight.
    const Vector3 target = level.moneyText->transform()->position();
    // Runs until the last icon lands: five icons take 6 * 5 + 30 = 60 frames. With none the loop
    // runs 30 frames and with -3 it runs 12, and the inner loop checks nothing in either.
    for (int frame = 1; frame <= 6 * c.count + 30; ++frame) {
        Tick();
        for (int i = 0; i < c.count; ++i) {
            const int leaves = 6 * (i + 1);
            const Vector3 p = icons[static_cast<std::size_t>(i)]->position();
            // Icon 0 has leaves = 6: it rests through frame 6, is under way in frames 7 to 35 and
            // has landed from frame 36 on.
            if (frame <= leaves) {
                EXPECT_TRUE(Near(p, starts[static_cast<std::size_t>(i)], 1e-3f))
                    << "icon " << i << " frame " << frame;
            } else if (frame < leaves + 30) {
                // In flight the icon need only be short of the target; its path and easing are
                // left open here.
                EXPECT_GT(glm::length(p - target), 1e-2f) << "icon " << i << " frame " << frame;
            } else {
                EXPECT_TRUE(Near(p, target, 1e-3f)) << "icon " << i << " frame " << frame;
                // Whatever scale an icon started with, it lands at 1. The case that starts at 2.5
                // is the one that proves it.
                EXPECT_TRUE(
                    Near(icons[static_cast<std::size_t>(i)]->localScale(), Vector3(1.0f), 1e-5f));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, IncomeEffectTest,
                         ::testing::Values(FlightCase{"None", 0, 1.0f},
                                           FlightCase{"Negative", -3, 1.0f},
                                           FlightCase{"One", 1, 1.0f},
                                           FlightCase{"FiveAsEveryCallerAsks", 5, 1.0f},
                                           FlightCase{"FiveGrownAndShrunkBack", 5, 2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same timetable stated in seconds for the icon with index 4, which waits 6 * 5 = 30 frames
// and flies 30 more. The ticks stop at frames 30, 31, 59 and 60, one on either side of leaving and
// of landing.
TEST_F(HudTest, TheLastOfFiveIconsLeavesAtHalfASecondAndLandsAtOne) {
    const TestLevel level = MakeLevel();
    level.moneyText->transform()->SetPosition({270.0f, 900.0f, 0.0f});
    Tick();
    level.hud->IncomeEffect({100.0f, 100.0f}, {MoneyIcon}, 5, 1.0f);
    engine::Transform* last = IconsOn(level).back();
    const Vector3 start = last->position();
    const Vector3 target = level.moneyText->transform()->position();
    Tick(30);  // 0.5 s
    EXPECT_TRUE(Near(last->position(), start, 1e-3f));
    Tick();
    EXPECT_GT(glm::length(last->position() - start), 1e-2f);
    Tick(28);
    EXPECT_GT(glm::length(last->position() - target), 1e-2f);
    Tick();  // 1.0 s
    EXPECT_TRUE(Near(last->position(), target, 1e-3f));
}

TEST_F(HudTest, IconsThatReachACoinCountTriggerRemoveThemselves) {
    const TestLevel level = MakeLevel();
    // The other flight tests put no collider on the coin text, which is why their icons are still
    // there to be measured after landing.
    auto* count = level.moneyText->gameObject()->AddComponent<engine::BoxCollider2D>();
    count->SetIsTrigger(true);
    count->SetSize({170.0f, 70.0f});
    level.moneyText->transform()->SetPosition({270.0f, 900.0f, 0.0f});
    Tick();
    level.hud->IncomeEffect({100.0f, 100.0f}, {MoneyIcon}, 5, 1.0f);
    const std::vector<engine::Transform*> flying = IconsOn(level);
    // A Ref turns false once its object is destroyed, whereas the raw transforms in flying would
    // dangle. They must be taken before the first tick of the flight.
    std::vector<engine::Ref<engine::GameObject>> icons;
    for (engine::Transform* icon : flying) {
        icons.emplace_back(icon->gameObject());
    }
    // Scattered side by side, the icons do not take each other for the count.
    Tick(6);
    // Frame 6 is the last in which even the first icon still waits, so all five are close together
    // here.
    for (const auto& icon : icons) {
        EXPECT_TRUE(icon);
    }
    // This reaches frame 66, six frames after the last icon is due at frame 60.
    Tick(60);
    for (const auto& icon : icons) {
        EXPECT_FALSE(icon);
    }
    // The collision removes the icon and leaves the coin text it ran into.
    EXPECT_TRUE(level.moneyText);
}

struct StoreHintCase {
    int coins;
    bool shown;
};

void PrintTo(const StoreHintCase& c, std::ostream* os) {
    *os << c.coins << " coins";
}

class StoreHintTest : public HudTest, public ::testing::WithParamInterface<StoreHintCase> {};

TEST_P(StoreHintTest, ShownOnlyAboveTwoThousandCoins) {
    // The coins are stored before the level exists, so the HUD finds them at its first frame.
    engine().Settings().SetInt(SettingsKeys::Coins, GetParam().coins);
    const TestLevel level = MakeLevel();
    level.hud->storeHint = MakeHint("StoreHint");
    level.hud->shopHint = MakeHint("ShopHint");
    // The hint starts in the opposite state, so the check passes only if the HUD really sets it,
    // for showing as well as for hiding.
    level.hud->storeHint->gameObject()->SetActive(!GetParam().shown);
    Tick();
    EXPECT_EQ(level.hud->storeHint->gameObject()->activeSelf(), GetParam().shown);
    // Without a shop no item waits to be claimed.
    EXPECT_FALSE(level.hud->shopHint->gameObject()->activeSelf());
}

// The shop hint shows while an item reached by level waits to be claimed, and follows the shop's
// selection list: a claim on a shop card raises it and the hint goes at once.
TEST_F(HudTest, TheShopHintShowsWhileAnItemWaitsToBeClaimed) {
    // The shop is staged so that its item list can be filled before the engine adopts it.
    engine::GameObject* shopObject = engine().CreateStaged("Shop");
    auto* shop = shopObject->AddComponent<game::ShopManager>();
    game::ShopItem waiting;
    waiting.type = game::ShopItemType::Recipe;
    waiting.version = game::VersionName::Version2;
    waiting.activeInLevel = 2;
    shop->shopItems = {waiting};
    engine().Adopt(shopObject);
    // The shop holds its own copy of this item, made above. Unlocking through the local one works
    // because the flag is looked up by what the item is, not kept in the object.
    waiting.SetIsUnlocked(true);
    const TestLevel level = MakeLevel();
    level.hud->shopHint = MakeHint("ShopHint");
    Tick();
    EXPECT_TRUE(level.hud->shopHint->gameObject()->activeSelf());
    shop->shopItems[0].SetIsActive(true);
    // Claiming alone changes nothing on screen. The hint is worked out again when the event below
    // is raised, without waiting for a frame.
    EXPECT_TRUE(level.hud->shopHint->gameObject()->activeSelf());
    shop->ShopItemSelectionChanged.Invoke();
    EXPECT_FALSE(level.hud->shopHint->gameObject()->activeSelf());
}

// 2000 and 2001 pin the edge: exactly two thousand coins do not bring up the hint.
INSTANTIATE_TEST_SUITE_P(Coins, StoreHintTest,
                         ::testing::Values(StoreHintCase{0, false}, StoreHintCase{2000, false},
                                           StoreHintCase{2001, true}, StoreHintCase{50000, true}),
                         [](const auto& info) { return std::to_string(info.param.coins); });

// The parameter is whether sound is stored as on when the level starts.
class SfxButtonTest : public HudTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SfxButtonTest, EachClickShowsTheNewStateAndTwoRestoreBoth) {
    const bool on = GetParam();
    // The setting is written ahead of the audio manager and the level, so both come up with the
    // same starting state.
    engine().Settings().SetInt(SettingsKeys::Sound, on ? 1 : 0);
    testing_support::MakeAudioManager(engine());
    const TestLevel level = MakeLevel();
    const auto buttonObject = MakeObject("SfxButton");
    auto* picture = buttonObject->AddComponent<engine::Image>();
    auto* button = buttonObject->AddComponent<engine::Button>();
    button->onClick.Subscribe([&] { level.hud->OnSFXButtonClicked(); });
    // The button and both picture paths must be set before the first tick, because that is when
    // the HUD draws the stored state.
    level.hud->sfxButton = button;
    level.hud->sfxOn = "Textures/SfxOn";
    level.hud->sfxOff = "Textures/SfxOff";
    const auto pictureOf = [&](bool state) { return state ? "Textures/SfxOn" : "Textures/SfxOff"; };
    Tick();
    EXPECT_EQ(picture->sprite, pictureOf(on));

    button->Click();
    EXPECT_EQ(picture->sprite, pictureOf(!on));
    // The fallback of -1 is neither state, so a key that was not stored fails the check instead of
    // passing as off.
    EXPECT_EQ(engine().Settings().GetInt(SettingsKeys::Sound, -1), on ? 0 : 1);
    button->Click();
    EXPECT_EQ(picture->sprite, pictureOf(on));
    EXPECT_EQ(engine().Settings().GetInt(SettingsKeys::Sound, -1), on ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(StoredSound, SfxButtonTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST_F(HudTest, TheLevelLabelShowsTheStoredLevel) {
    engine().Settings().SetInt(SettingsKeys::CurrentLevelNumber, 12);
    const TestLevel level = MakeLevel();
    const auto labelObject = MakeObject("LevelNumber");
    level.hud->levelNumber = labelObject->AddComponent<engine::Text>();
    Tick();
    EXPECT_EQ(level.hud->levelNumber->text, "Level: 12");
}

TEST_F(HudTest, TheWealthLabelFollowsTheStackUntilTheHudIsDisabled) {
    const auto stack = MakeObject("MainContainer");
    // The container and its label are in place before the level is made, ready for the first
    // wealth update.
    auto* container = stack->AddComponent<game::MainContainer>();
    const auto labelObject = MakeObject("CurrentWealth");
    container->currentWealthText = labelObject->AddComponent<engine::WorldText>();
    const TestLevel level = MakeLevel();
    Tick();
    // The wealth routine's first pass, over an empty stack.
    EXPECT_EQ(container->currentWealthText->text, "$0");
    // No tick follows: the label is updated within the call. The amount is written in full,
    // without separators or a shortened form.
    level.manager->SetCurrentWealth(2500000);
    EXPECT_EQ(container->currentWealthText->text, "$2500000");

    // Disabling the HUD must end its hold on the wealth changes, so the 7 set next does not reach
    // the label.
    level.hud->SetEnabled(false);
    level.manager->SetCurrentWealth(7);
    EXPECT_EQ(container->currentWealthText->text, "$2500000");
}

// A popup put on the canvas before anything placed it stands at the canvas's origin, the screen's
// bottom-left corner, where the first frames showed it as a stray outlined glyph.
TEST_F(HudTest, TheLevelOpensWithNoPopupTextOnTheCanvas) {
    const TestLevel level = MakeLevel();
    Tick(2);
    EXPECT_TRUE(level.hud->GetComponentsInChildren<game::PopupText>(true).empty());
}

}  // namespace
