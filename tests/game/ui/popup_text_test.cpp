/*
 * Checks the short texts that rise, zoom or fade over the canvas and then destroy themselves. The
 * fixture wires a canvas and an income point into a level's manager; tests create texts through
 * UIHelper or the manager, pick them up again from the canvas and step the engine by exact frame
 * counts. Expected heights, alphas and scales are computed with the engine's own easing functions,
 * so they follow the curve and not copied numbers. The last tests cover the shared template paths
 * and the timestamp helpers.
 */
#include "game/ui/popup_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/game_components.h"
#include "game/state/player_prefs_manager.h"
#include "game/ui/ui_helper.h"
#include "support/game_fixture.h"
#include "support/result_helpers.h"

namespace {

using engine::Ease;
using engine::EaseAt;
using game::PopupText;
using game::UIHelper;
using PopupMode = UIHelper::PopupMode;

// Serves both as a colour handed in by a test and as the one ShowPopupText is expected to use.
constexpr engine::Color Green{0.0f, 1.0f, 0.0f, 1.0f};

class PopupTextTest : public testing_support::GameContentTest {
  protected:
    // The canvas and the income point are made before the level, because the callback hands them
    // to the manager while the level is being built.
    void SetUp() override {
        GameContentTest::SetUp();
        canvas_ = MakeObject("Canvas", {0.0f, 0.0f, 0.0f});
        canvas_->AddComponent<engine::Canvas>();
        canvas_->AddComponent<engine::RectTransform>();
        incomePoint_ = MakeObject("IncomePoint", {0.0f, 3.0f, 2.0f});
        level_ = MakeLevel([this](game::GameManager& manager) {
            manager.gameCanvas = canvas_->GetComponent<engine::Canvas>();
            manager.incomeTextTransform = incomePoint_->transform();
        });
    }

    // The texts on the canvas, oldest first.
    std::vector<engine::Ref<PopupText>> Popups() {
        // Refs let a test keep a text and later see that it has been destroyed.
        std::vector<engine::Ref<PopupText>> popups;
        engine::Transform* canvas = canvas_->transform();
        for (int i = 0; i < canvas->childCount(); ++i) {
            // Children without a PopupText are passed over, so the result may be shorter than the
            // child count.
            if (auto* popup = canvas->GetChild(i)->GetComponent<PopupText>()) {
                popups.emplace_back(popup);
            }
        }
        return popups;
    }

    // The size check does not stop the test, so an empty Ref is returned when there is no text.
    // Callers assert on it before reading through it.
    engine::Ref<PopupText> OnlyPopup() {
        const auto popups = Popups();
        EXPECT_EQ(popups.size(), 1u);
        return popups.empty() ? engine::Ref<PopupText>() : popups.front();
    }

    engine::Ref<engine::GameObject> canvas_;
    engine::Ref<engine::GameObject> incomePoint_;
    testing_support::TestLevel level_;
};

// What a text should look like at one moment. The height is y plus ofStart times the starting
// height, so with ofStart left at 0 the y is absolute.
struct Checkpoint {
    int ticks;  // frames from the one the text starts in, at 1/60 s
    float y;
    float alpha;
    float scale;
    // The share of the starting height still in y: a notice starts where its layout puts it.
    float ofStart = 0.0f;
};

// One mode and its timeline. lastTickAlive and destroyedBy lie one frame before and after the end:
// 0.3 s + 0.2 s is 30 frames, giving 29 and 31.
struct ModeCase {
    const char* name;
    PopupMode mode;
    bool notice;  // through Notify (hold 0.8 s, template's place) rather than PopupText
    std::vector<Checkpoint> checkpoints;
    int lastTickAlive;
    int destroyedBy;
};

// The checkpoints come from frame counts. In Normal the hold takes 18 frames and the fade 12, so
// frame 24 is half way through the fade. A sliding notice covers its way to height 1 in 48 frames
// and rises by up to 1 more while fading. MoveUp spreads its 400 units over 36 frames but is
// destroyed after 30, so it does not get to the top.
TEST_F(PopupTextTest, EachModeFollowsItsTimelineAndDestroysItself) {
    const float y0 = 3.0f;  // where PopupText places its texts here
    const std::vector<ModeCase> cases = {
        {"Normal (hold 0.3, fade 0.2)",
         PopupMode::Normal,
         false,
         {{15, y0, 1.0f, 1.0f},
          {24, y0, 1.0f - EaseAt(engine::DefaultEase, 0.5f), 1.0f},
          {29, y0, 1.0f - EaseAt(engine::DefaultEase, (29.0f / 60.0f - 0.3f) / 0.2f), 1.0f}},
         29,
         31},
        {"WithSlideUp notice (hold 0.8, fade 0.2)",
         PopupMode::WithSlideUp,
         true,
         {{24, EaseAt(Ease::OutCirc, 0.5f), 1.0f, 1.0f, 1.0f - EaseAt(Ease::OutCirc, 0.5f)},
          {48, 1.0f, 1.0f, 1.0f},
          {54, 1.0f + EaseAt(Ease::InCirc, 0.5f), 1.0f - EaseAt(engine::DefaultEase, 0.5f), 1.0f}},
         59,
         61},
        {"ZoomOutIn",
         PopupMode::ZoomOutIn,
         false,
         {{9, y0, 1.0f, 1.5f}, {3, y0, 1.0f, 1.0f + 0.5f * EaseAt(engine::DefaultEase, 1.0f / 3)}},
         17,
         19},
        {"MoveUp (hold 0.3, fade 0.2)",
         PopupMode::MoveUp,
         false,
         {{18, y0 + 400.0f * EaseAt(engine::DefaultEase, 0.5f), 1.0f, 1.0f},
          {24, y0 + 400.0f * EaseAt(engine::DefaultEase, 24.0f / 36.0f),
           1.0f - EaseAt(engine::DefaultEase, 0.5f), 1.0f}},
         29,
         31},
    };
    // The cases share one canvas, so each text must be gone before the next starts; otherwise
    // OnlyPopup would find two.
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.notice) {
            UIHelper::Notify("Ad Error", c.mode);
        } else {
            UIHelper::PopupText("$5", {0.0f, y0, 0.0f}, std::nullopt, c.mode);
        }
        const engine::Ref<PopupText> popup = OnlyPopup();
        ASSERT_TRUE(popup);
        // Kept apart from the component so that the destruction of the whole object can be checked
        // at the end.
        const engine::Ref<engine::GameObject> object = popup->gameObject();
        const auto* layout = popup->GetComponent<engine::RectTransform>();
        const engine::Rect laidOut = layout->ScreenRect();
        // A notice starts at its pivot on screen. A rect at x = 100 that is 200 wide with a pivot
        // of 0.5 would start at 200.
        const engine::Vector2 start =
            c.notice ? engine::Vector2(laidOut.x + laidOut.width * layout->pivot.x,
                                       laidOut.y + laidOut.height * layout->pivot.y)
                     : engine::Vector2(0.0f, y0);
        std::vector<Checkpoint> byTime = c.checkpoints;
        // Frames can only be stepped forward, and ZoomOutIn lists frame 9 before frame 3.
        std::sort(byTime.begin(), byTime.end(),
                  [](const Checkpoint& a, const Checkpoint& b) { return a.ticks < b.ticks; });
        int ticked = 0;
        for (const Checkpoint& point : byTime) {
            // Advances by the difference, since the points count from the start: for 3 and then 9
            // it ticks 3 and then 6.
            Tick(point.ticks - ticked);
            ticked = point.ticks;
            // Stops here if the text has gone, because the next lines read through it.
            ASSERT_TRUE(popup) << "gone by frame " << ticked;
            EXPECT_NEAR(popup->transform()->position().y, point.y + point.ofStart * start.y, 2e-3f)
                << "frame " << ticked;
            EXPECT_NEAR(popup->m_text->color.a, point.alpha, 2e-3f) << "frame " << ticked;
            EXPECT_NEAR(popup->transform()->localScale().x, point.scale, 2e-3f)
                << "frame " << ticked;
            // None of the modes moves a text sideways.
            EXPECT_FLOAT_EQ(popup->transform()->position().x, start.x);
        }
        Tick(c.lastTickAlive - ticked);
        EXPECT_TRUE(object) << "still shown at frame " << c.lastTickAlive;
        Tick(c.destroyedBy - c.lastTickAlive);
        EXPECT_FALSE(object) << "destroyed by frame " << c.destroyedBy;
    }
}

TEST_F(PopupTextTest, AnUnknownModeStartsNothingAndTheTextStays) {
    // The cast yields a value that no timeline answers to. Without a timeline there is also
    // nothing to destroy the text, so it is still there after 120 frames, twice the life of the
    // longest notice.
    UIHelper::PopupText("?", {0.0f, 1.0f, 0.0f}, std::nullopt, static_cast<PopupMode>(7));
    const engine::Ref<PopupText> popup = OnlyPopup();
    Tick(120);
    ASSERT_TRUE(popup);
    EXPECT_FLOAT_EQ(popup->m_text->color.a, 1.0f);
    EXPECT_FLOAT_EQ(popup->transform()->position().y, 1.0f);
}

TEST_F(PopupTextTest, TwoNoticesInOneFrameOverlapAtTheTemplatesPlaceAndBothGoAfterASecond) {
    UIHelper::Notify("Ad Not Ready", PopupMode::WithSlideUp);
    UIHelper::Notify("No Internet Access", PopupMode::WithSlideUp);
    const auto popups = Popups();
    ASSERT_EQ(popups.size(), 2u);
    const char* texts[] = {"Ad Not Ready", "No Internet Access"};
    engine::GameObject* templateRoot = nullptr;
    std::string error;
    // Builds the notice template itself, so the placement is compared with the content as it is
    // rather than with fixed numbers.
    templateRoot = testing_support::ValueOr(
        content_->BuildTemplate(engine(), UIHelper::NotifyTextPath), error);
    ASSERT_NE(templateRoot, nullptr) << error;
    const auto* templateRect = templateRoot->GetComponent<engine::RectTransform>();
    for (int i = 0; i < 2; ++i) {
        const PopupText& popup = *popups[static_cast<std::size_t>(i)];
        EXPECT_EQ(popup.m_text->text, texts[i]);
        EXPECT_EQ(popup.m_mode, PopupMode::WithSlideUp);
        EXPECT_FLOAT_EQ(popup.m_delay, 0.8f);
        EXPECT_FLOAT_EQ(popup.m_fadeDuration, 0.2f);
        // Both notices are held to the same position, so the second one is not moved aside for the
        // first.
        EXPECT_EQ(popup.transform()->localPosition(), templateRoot->transform()->localPosition());
        const auto* rect = popup.GetComponent<engine::RectTransform>();
        EXPECT_EQ(rect->anchorMin, templateRect->anchorMin);
        EXPECT_EQ(rect->anchorMax, templateRect->anchorMax);
        EXPECT_EQ(rect->anchoredPosition, templateRect->anchoredPosition);
        EXPECT_EQ(popup.transform()->localScale(), templateRoot->transform()->localScale());
        EXPECT_EQ(popup.transform()->parent(), canvas_->transform());
    }
    // The template was only staged for comparison, so the test discards it itself, after the loop
    // has finished reading it.
    engine().DiscardStaged(templateRoot);
    // A hold of 0.8 s and a fade of 0.2 s make 60 frames; the counts are taken at 59 and 61.
    Tick(59);
    EXPECT_EQ(Popups().size(), 2u);
    Tick(2);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(PopupTextTest, AGivenColourShowsAndFadesWhileTheTemplatesStaysOtherwise) {
    UIHelper::PopupText("$1", {0.0f, 0.0f, 0.0f}, std::nullopt, PopupMode::Normal);
    UIHelper::PopupText("$1", {0.0f, 0.0f, 0.0f}, Green, PopupMode::Normal);
    const auto popups = Popups();
    ASSERT_EQ(popups.size(), 2u);
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // Without a colour the text keeps the template's white.
    EXPECT_EQ(popups[0]->m_text->color, white);
    EXPECT_EQ(popups[1]->m_text->color, Green);
    // Frame 24 is 6 frames into the 12-frame fade, so alpha lies strictly between 0 and 1.
    Tick(24);
    const engine::Color fading = popups[1]->m_text->color;
    EXPECT_GT(fading.a, 0.0f);
    EXPECT_LT(fading.a, 1.0f);
    // Putting the measured alpha into the full colour shows that only alpha changed. The white
    // text began in the same frame with the same mode, so its alpha must match exactly.
    EXPECT_EQ((engine::Color{0.0f, 1.0f, 0.0f, fading.a}), fading);
    EXPECT_EQ((engine::Color{1.0f, 1.0f, 1.0f, fading.a}), popups[0]->m_text->color);
}

TEST_F(PopupTextTest, ValuesSetRightAfterCreationTakeEffect) {
    UIHelper::PopupText("$1", {0.0f, 0.0f, 0.0f}, std::nullopt, PopupMode::Normal);
    const engine::Ref<PopupText> popup = OnlyPopup();
    // The delay is set before the first tick, while the timeline has not yet begun. The text then
    // lasts 1.0 s + 0.2 s = 72 frames: still opaque at 59 and gone by 73.
    popup->SetDelay(1.0f);
    Tick(59);
    ASSERT_TRUE(popup);
    EXPECT_FLOAT_EQ(popup->m_text->color.a, 1.0f);
    Tick(14);
    EXPECT_FALSE(popup);
}

TEST_F(PopupTextTest, APopupDestroyedEarlyTakesItsTweensWithIt) {
    // The HUD's own popup of its first frame is gone after half a second; only this one's tweens
    // are left to count.
    Tick(31);
    // Starting from zero makes the final count mean this popup's tweens and nothing else.
    ASSERT_EQ(engine().tweens.ActiveCount(), 0u);
    UIHelper::PopupText("$1", {0.0f, 0.0f, 0.0f}, std::nullopt, PopupMode::MoveUp);
    const engine::Ref<PopupText> popup = OnlyPopup();
    // Ten frames in, the rise is still running, so there are live tweens to be cleaned up.
    Tick(10);
    engine::Behaviour::Destroy(popup->gameObject());
    // The destruction is carried out during the next frame, so the checks wait for one.
    Tick();
    EXPECT_FALSE(popup);
    EXPECT_EQ(engine().tweens.ActiveCount(), 0u);
}

TEST_F(PopupTextTest, ShowPopupTextRisesGreenDollarsFromTheIncomePoint) {
    // Moved off x = 0, so that a text placed at a fixed point would be noticed.
    incomePoint_->transform()->SetPosition({1.5f, 3.0f, 2.0f});
    level_.manager->ShowPopupText(12);
    const engine::Ref<PopupText> popup = OnlyPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_text->text, "$12");
    EXPECT_EQ(popup->m_text->color, Green);
    EXPECT_EQ(popup->m_mode, PopupMode::MoveUp);
    EXPECT_FLOAT_EQ(popup->m_delay, 0.3f);
    EXPECT_EQ(popup->transform()->parent(), canvas_->transform());
    EXPECT_EQ(popup->transform()->position(), (engine::Vector3{1.5f, 3.0f, 2.0f}));
    Tick(18);
    // Frame 18 is half of the 36-frame rise. The default ease has covered three quarters by then,
    // and 0.75 * 400 = 300.
    EXPECT_NEAR(popup->transform()->position().y, 3.0f + 300.0f, 1e-2f);
    Tick(13);
    EXPECT_FALSE(popup);
}

TEST_F(PopupTextTest, BothManagersPointTheTemplatesAtTheNoticeText) {
    // The level made in SetUp has already filled these static fields, so nothing needs to be
    // created first.
    EXPECT_EQ(UIHelper::notifyTextPrefab.path, "Prefabs/UI/NotifyText");
    EXPECT_EQ(UIHelper::popupTextPrefab.path, "Prefabs/UI/NotifyText");
    // A duplicate settings manager removes itself, and loads the templates all the same.
    for (int i = 0; i < 2; ++i) {
        // Cleared in each round, so the paths can come only from the manager added just below. No
        // tick is needed for that.
        UIHelper::notifyTextPrefab = {};
        UIHelper::popupTextPrefab = {};
        MakeObject("Settings")->AddComponent<game::PlayerPrefsManager>();
        EXPECT_EQ(UIHelper::notifyTextPrefab.path, "Prefabs/UI/NotifyText") << "manager " << i;
        EXPECT_EQ(UIHelper::popupTextPrefab.path, "Prefabs/UI/NotifyText") << "manager " << i;
    }
}

// Truncation and rounding down differ before the epoch: -1.5 s gives -1 and not -2, and -0.5 s
// gives 0.
TEST(UIHelperTimestampTest, WholeSecondsSinceTheEpochTruncatedTowardZero) {
    using std::chrono::milliseconds;
    const std::pair<milliseconds, int> cases[] = {
        {milliseconds(0), 0},       {milliseconds(59'000), 59},
        {milliseconds(59'999), 59}, {milliseconds(-500), 0},
        {milliseconds(-1'500), -1}, {milliseconds(1'700'000'000'250), 1'700'000'000},
    };
    for (const auto& [sinceEpoch, seconds] : cases) {
        const std::chrono::system_clock::time_point at(sinceEpoch);
        EXPECT_EQ(UIHelper::TimestampOf(at), seconds) << sinceEpoch.count() << " ms";
    }
}

TEST(UIHelperTimestampTest, CurrentTimestampIsTodaysTime) {
    const auto now = std::chrono::system_clock::now();
    const std::int32_t stamp = UIHelper::GetCurrentTimestamp();
    // The clock is read twice and a second may turn over in between, hence the tolerance of 1.
    EXPECT_NEAR(stamp, UIHelper::TimestampOf(now), 1);
    // The lower bound catches a stamp that is zero or counted from a later start than the epoch.
    EXPECT_GT(stamp, 1'700'000'000);
}

}  // namespace
