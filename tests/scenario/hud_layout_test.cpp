#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/game_session.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/game_manager.h"
#include "game/tools/destroy_on_trigger.h"
#include "game/ui/ui_manager.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

// The test level's HUD on phones of several sizes, before the run starts, against the sizes the
// look of the game asks for.
namespace {

using testing_support::Dt;

struct Screen {
    int width;
    int height;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case as 540x960 rather
// than as raw bytes.
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

// Test names take letters, digits and underscores, so the two sizes are joined with an x.
std::string NameOf(const ::testing::TestParamInfo<Screen>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// When the session fails to open, session_ stays null and error is set. Run and Resize dereference
// session_ unchecked, so callers look at error first.
class HudOn {
  public:
    explicit HudOn(const Screen& screen) {
        app::Options options = testing_support::TestLevelRun(folder_, "");
        options.tapStart = false;
        options.width = screen.width;
        options.height = screen.height;
        engine::Result<std::unique_ptr<app::GameSession>> opened = app::GameSession::Open(options);
        if (!opened) {
            error = opened.error();
            return;
        }
        session_ = std::move(*opened);
        // Nothing is measured before the third frame, and later frames are counted from here.
        Run(3);
    }

    // As the window does when the player resizes it or turns the phone: the next frames draw
    // at the new size.
    void Resize(const Screen& screen) {
        session_->engine().SetScreenSize(screen.width, screen.height);
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Numbering begins at 1 and carries on between calls: after the constructor's three
            // frames, Run(1) ticks frame 4.
            session_->Tick(++frame_, Dt);
        }
    }

    std::string error;

  private:
    // Declared before session_ and therefore destroyed after it, so the folder outlives the
    // session that was opened on it.
    testing_support::TempFolder folder_;
    std::unique_ptr<app::GameSession> session_;
    long long frame_ = 0;
};

// Dereferences the singleton, so a session must be running.
game::UIManager& Hud() {
    return *game::UIManager::instance;
}

engine::Rect Drawn(const engine::Component& c) {
    return c.GetComponent<engine::RectTransform>()->DrawnRect();
}

// Heights are counted upwards from the bottom edge of the screen.
float Top(const engine::Rect& r) {
    return r.y + r.height;
}

class HudLayout : public ::testing::TestWithParam<Screen> {};

TEST_P(HudLayout, TheCountIsLargeTheTopBandHoldsItAndTheButtonsAreBigAndClearOfTheThumb) {
    const Screen screen = GetParam();
    HudOn hud(screen);
    ASSERT_TRUE(hud.error.empty()) << hud.error;
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);

    // The font size is in the text's own units, and the world scale turns it into pixels. On a
    // screen 1920 high the result must be at least 96.
    const engine::Text& coins = *Hud().moneyText;
    EXPECT_GE(coins.fontSize * coins.transform()->lossyScale().y, 0.05f * h);
    const engine::Transform* pill = coins.transform()->parent()->Find("CoinPill");
    ASSERT_NE(pill, nullptr);
    const engine::Component* band[] = {&coins, pill, Hud().levelNumber.Get()};
    for (const engine::Component* top : band) {
        const engine::Rect r = Drawn(*top);
        EXPECT_LE(Top(r), h) << top->name();
        // The lower edge has to stay in the upper 12 percent of the screen: on 960 pixels, no
        // lower than 844.8.
        EXPECT_GE(r.y, 0.88f * h) << top->name() << " leaves the top band";
    }

    const game::GameManager& manager = *game::GameManager::instance;
    const engine::Component* buttons[] = {Hud().sfxButton.Get(), manager.shopButton->transform(),
                                          manager.storeButton->transform()};
    for (const engine::Component* button : buttons) {
        const engine::Rect r = Drawn(*button);
        // On a 540x960 screen a button must be at least 64.8 pixels wide, and its lower edge at
        // least 144 above the bottom.
        EXPECT_GE(r.width, 0.12f * w) << button->name();
        EXPECT_GE(r.y, 0.15f * h) << button->name() << " lies under the thumb";
        EXPECT_GE(r.x, 0.0f) << button->name();
        EXPECT_LE(r.x + r.width, w) << button->name();
    }
}

TEST_P(HudLayout, IconsFlyToTheCountAndItsVolumeTakesThemWhereItIsDrawn) {
    HudOn hud(GetParam());
    ASSERT_TRUE(hud.error.empty()) << hud.error;
    const engine::Text& coins = *Hud().moneyText;
    // WorldRect packs the edges as left, bottom, right and top, whereas a Rect holds a corner and
    // a size, hence the sums below.
    const engine::Vector4 volume = coins.GetComponent<engine::BoxCollider2D>()->WorldRect();
    const engine::Rect drawn = Drawn(coins);
    EXPECT_NEAR(volume.x, drawn.x, 1e-2f);
    EXPECT_NEAR(volume.y, drawn.y, 1e-2f);
    EXPECT_NEAR(volume.z, drawn.x + drawn.width, 1e-2f);
    EXPECT_NEAR(volume.w, drawn.y + drawn.height, 1e-2f);

    engine::Transform* canvas = Hud().transform();
    const auto icons = [canvas] {
        int count = 0;
        for (int i = 0; i < canvas->childCount(); ++i) {
            const engine::GameObject* child = canvas->GetChild(i)->gameObject();
            // An icon is known by its DestroyOnTrigger. One marked for destruction can still hang
            // under the canvas, so it is left out of the count.
            count += child->GetComponent<game::DestroyOnTrigger>() != nullptr &&
                     !child->IsDestroyPending();
        }
        return count;
    };
    // Five icons set off from the middle of the width, three tenths of the way up: (270, 288) on a
    // 540x960 screen. They must be there as soon as the call returns, with no frame in between.
    Hud().IncomeEffect(
        {0.5f * static_cast<float>(GetParam().width), 0.3f * static_cast<float>(GetParam().height)},
        Hud().moneyPrefab, 5, 1.0f);
    EXPECT_EQ(icons(), 5);
    // An icon that has not been taken by the seventieth frame would still be counted here.
    hud.Run(70);
    EXPECT_EQ(icons(), 0);
}

INSTANTIATE_TEST_SUITE_P(Phones, HudLayout,
                         ::testing::Values(Screen{540, 960}, Screen{1080, 1920},
                                           Screen{1080, 2400}),
                         NameOf);

// Every element of the canvas by its path under it, as drawn.
void Collect(const engine::Transform& t, const std::string& path,
             std::map<std::string, engine::Rect>& out) {
    // A child without a RectTransform is passed over together with everything below it. Siblings
    // of one name share a key, and the later one's rectangle replaces the earlier one's.
    for (int i = 0; i < t.childCount(); ++i) {
        const engine::Transform& child = *t.GetChild(i);
        if (const auto* rect = child.GetComponent<engine::RectTransform>()) {
            const std::string name = path + "/" + child.name();
            out[name] = rect->DrawnRect();
            Collect(child, name, out);
        }
    }
}

// After the HUD's first three frames and `laterFrames` more (the hand's pulse moves with them).
std::map<std::string, engine::Rect> LayoutAt(const Screen& screen, std::string& error,
                                             int laterFrames = 0) {
    std::map<std::string, engine::Rect> rects;
    HudOn hud(screen);
    // Overwritten on each call, and empty when the session opened. The session ends when this
    // function returns, so the next call can open its own.
    error = hud.error;
    if (error.empty()) {
        hud.Run(laterFrames);
        Collect(*Hud().transform(), "", rects);
    }
    return rects;
}

TEST(HudLayoutScaled, TheReferenceScreenIsTheSmallPhoneTwiceOver) {
    std::string error;
    const std::map<std::string, engine::Rect> small = LayoutAt({540, 960}, error);
    ASSERT_TRUE(error.empty()) << error;
    const std::map<std::string, engine::Rect> large = LayoutAt({1080, 1920}, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(small.size(), large.size());
    // Two nearly empty maps would agree without proving anything.
    EXPECT_GT(small.size(), 10u);
    for (const auto& [name, s] : small) {
        ASSERT_EQ(large.count(name), 1u) << name;
        const engine::Rect& l = large.at(name);
        EXPECT_NEAR(l.x, 2.0f * s.x, 1e-2f) << name;
        EXPECT_NEAR(l.y, 2.0f * s.y, 1e-2f) << name;
        EXPECT_NEAR(l.width, 2.0f * s.width, 1e-2f) << name;
        EXPECT_NEAR(l.height, 2.0f * s.height, 1e-2f) << name;
    }
}

// Rect by rect within a hundredth of a pixel: `what` names the layout being checked.
void ExpectSameLayout(const std::map<std::string, engine::Rect>& expected,
                      const std::map<std::string, engine::Rect>& got, const std::string& what) {
    // Equal sizes, together with each expected name being found, mean that both maps hold the same
    // names. A failed ASSERT leaves this helper only; the calling test goes on to its next size.
    ASSERT_EQ(expected.size(), got.size()) << what;
    for (const auto& [name, e] : expected) {
        ASSERT_EQ(got.count(name), 1u) << what << ": " << name;
        const engine::Rect& g = got.at(name);
        EXPECT_NEAR(g.x, e.x, 1e-2f) << what << ": " << name;
        EXPECT_NEAR(g.y, e.y, 1e-2f) << what << ": " << name;
        EXPECT_NEAR(g.width, e.width, 1e-2f) << what << ": " << name;
        EXPECT_NEAR(g.height, e.height, 1e-2f) << what << ": " << name;
    }
}

// Turned on its side too, as a window made full screen on a monitor is.
TEST(HudLayoutResized, AResizedWindowLaysOutAsOneOpenedAtTheNewSize) {
    const Screen sizes[] = {{1080, 2400}, {720, 1280}, {1280, 720}, {540, 960}};
    // Each game is the only one running while it is open, as its singletons expect.
    std::vector<std::map<std::string, engine::Rect>> fresh;
    std::string error;
    for (const Screen& size : sizes) {
        fresh.push_back(LayoutAt(size, error, static_cast<int>(fresh.size()) + 1));
        ASSERT_TRUE(error.empty()) << error;
    }
    HudOn hud({540, 960});
    ASSERT_TRUE(hud.error.empty()) << hud.error;
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        hud.Resize(sizes[i]);
        hud.Run(1);
        std::map<std::string, engine::Rect> resized;
        Collect(*Hud().transform(), "", resized);
        // A notice in flight keeps the path its tween set off on, and is gone within a second.
        resized.erase("/NotifyText");
        fresh[i].erase("/NotifyText");
        ExpectSameLayout(
            fresh[i], resized,
            "resized to " + std::to_string(sizes[i].width) + "x" + std::to_string(sizes[i].height));
    }
}

}  // namespace
