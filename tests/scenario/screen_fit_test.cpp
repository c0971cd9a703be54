#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/game_session.h"
#include "engine/render/camera.h"
#include "engine/runtime/frame_renderer.h"
#include "game/state/game_manager.h"
#include "game/state/settings_keys.h"
#include "game/ui/pause_menu.h"
#include "game/ui/ui_manager.h"
#include "support/drawn_bounds.h"
#include "support/screen_elements.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

// Every screen of the game, from a small phone to a wide monitor, upright and lying: nothing the
// player sees covers anything else, no text runs out of its box or off the screen, and every
// text is large enough to read there.
namespace {

using testing_support::ScreenElement;

enum class GameScreen { Start, Hud, EndLevel, Shop, NewItem, Store, Pause };

struct Fit {
    GameScreen screen;
    int width;
    int height;
};

const char* ScreenName(GameScreen screen) {
    switch (screen) {
        case GameScreen::Start:
            return "Start";
        case GameScreen::Hud:
            return "Hud";
        case GameScreen::EndLevel:
            return "EndLevel";
        case GameScreen::Shop:
            return "Shop";
        case GameScreen::NewItem:
            return "NewItem";
        case GameScreen::Store:
            return "Store";
        case GameScreen::Pause:
            return "Pause";
    }
    return "?";
}

std::string FitName(const Fit& fit) {
    return std::string(ScreenName(fit.screen)) + "_" + std::to_string(fit.width) + "x" +
           std::to_string(fit.height);
}

void PrintTo(const Fit& fit, std::ostream* os) {
    *os << FitName(fit);
}

// Something each screen shows once it is open, so that a screen that failed to open does not
// pass for one with nothing wrong on it.
const char* LandmarkOf(GameScreen screen) {
    switch (screen) {
        case GameScreen::Start:
            return "Canvas/StartPanel/TapHint/TapToStart";
        case GameScreen::Hud:
            return "Canvas/LevelNumber";
        case GameScreen::EndLevel:
            return "Canvas/Panels/EndLevelPopup/Card/NextButton/Label";
        case GameScreen::Shop:
            return "ShopPopup/Card/CloseButton/Label";
        case GameScreen::NewItem:
            return "NewShopItemPopup/Card/LoseButton/Label";
        case GameScreen::Store:
            return "Canvas/BackButton/Label";
        case GameScreen::Pause:
            return "Canvas/Pause/PausePanel/Card/QuitButton/Label";
    }
    return "";
}

// Pairs drawn one over the other on purpose: the first by its own object's name, the second by
// its own or one above it (the needle over each zone and the zone's label).
constexpr std::array<std::pair<const char*, const char*>, 4> Backdrops = {{
    {"CoinPill", "MoneyText"},    // the count is written on its pill
    {"Needle", "MultiplierBar"},  // the needle swings across the bar's zones
    {"Stroke", "Item"},           // the next recipe's picture inside its outline
    {"Spot", "Preview"},          // the live preview drawn over its spotlight
}};

bool Names(const std::string& path, const std::string& name) {
    std::istringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part == name) {
            return true;
        }
    }
    return false;
}

bool IsBelow(const engine::Transform* t, const engine::Transform* above) {
    for (; t != nullptr; t = t->parent()) {
        if (t == above) {
            return true;
        }
    }
    return false;
}

// A label on its own button, an icon on its panel, two parts of one glyph, or a declared
// backdrop; and what lies under a popup's shade is covered by the popup on purpose.
bool MayOverlap(const ScreenElement& a, const ScreenElement& b) {
    if (a.layer != b.layer) {
        return true;
    }
    if (a.transform != nullptr && b.transform != nullptr &&
        (IsBelow(a.transform, b.transform) || IsBelow(b.transform, a.transform) ||
         a.unit == b.unit)) {
        return true;
    }
    const auto over = [](const ScreenElement& top, const ScreenElement& under, const auto& pair) {
        return top.transform != nullptr && top.transform->name() == pair.first &&
               Names(under.path, pair.second);
    };
    return std::any_of(Backdrops.begin(), Backdrops.end(),
                       [&](const auto& pair) { return over(a, b, pair) || over(b, a, pair); });
}

// The smallest text that reads, in pixels of its em. A text is read by the angle it makes at
// the eye, and a screen is seen from further the larger it is: a phone, held upright, at about
// 4.5 times its width; a monitor or a television, lying wide, at about twice its height. So the
// least share of the shorter side is fixed for each, a wide screen's 2 / 4.5 of a phone's. On a
// 360-pixel-wide phone it is 11 px (a caption there), and no glyph under 11 px keeps its strokes
// on any screen.
float ReadableMinimum(int width, int height) {
    const float shorter = static_cast<float>(std::min(width, height));
    constexpr float OnPhones = 11.0f / 360.0f;
    const float share = width < height ? OnPhones : OnPhones * 2.0f / 4.5f;
    return std::max(11.0f, share * shorter);
}

std::string Describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "[" << r.x << ", " << r.y << " " << r.width << " x " << r.height << "]";
    return out.str();
}

constexpr int WideCoinCount = 888888;

class ScreenOn {
  public:
    // On level 5 (the store's button shows from there on), which unlocks a recipe at its end;
    // the end-level panel alone at the end of level 12, which unlocks nothing.
    explicit ScreenOn(const Fit& fit) {
        app::Options options = testing_support::TestLevelRun(
            folder_, "", fit.screen == GameScreen::EndLevel ? "Scenes/Level12" : "Scenes/Level5");
        options.tapStart = fit.screen == GameScreen::Hud || fit.screen == GameScreen::EndLevel ||
                           fit.screen == GameScreen::NewItem;
        options.width = fit.width;
        options.height = fit.height;
        {
            // A count as wide as the HUD's shortened form of it gets ("$888.89K"); the store
            // writes every digit.
            const std::unique_ptr<engine::SettingsStore> settings =
                testing_support::OpenRunSettings(options);
            settings->SetInt(game::SettingsKeys::Coins, WideCoinCount);
            settings->Sync();
        }
        engine::Result<std::unique_ptr<app::GameSession>> opened = app::GameSession::Open(options);
        if (!opened) {
            error = opened.error();
            return;
        }
        session_ = std::move(*opened);
        Run(3);
        Open(fit.screen);
    }

    engine::Engine& engine() { return session_->engine(); }

    std::string error;

  private:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            session_->Tick(++frame_, testing_support::Dt);
        }
    }

    // Until every tween of the opening is over, and past the 3 s after which the panels offer
    // their way on.
    void Open(GameScreen screen) {
        game::UIManager& hud = *game::UIManager::instance;
        switch (screen) {
            case GameScreen::Start:
            case GameScreen::Hud:
                break;
            case GameScreen::EndLevel:
            case GameScreen::NewItem:
                // The widest count a good run makes, with the claim and the progress it shows.
                game::GameManager::instance->TotalIncome = 88888;
                hud.ShowEndLevelPopup();
                break;
            case GameScreen::Shop:
                hud.ShowShopPopup();
                break;
            case GameScreen::Store:
                hud.ShowStore();
                break;
            case GameScreen::Pause:
                engine().FindObjectOfType<game::PauseMenu>()->Pause();
                break;
        }
        Run(200);
    }

    testing_support::TempFolder folder_;
    std::unique_ptr<app::GameSession> session_;
    long long frame_ = 0;
};

// The stack's price, a board in the world that rides over the hand, as the main camera shows it.
std::vector<ScreenElement> PriceLabel(const engine::World& world) {
    const engine::GameObject* board = world.FindByName("PriceBox");
    const engine::Camera* camera = engine::Camera::main(world);
    if (board == nullptr || camera == nullptr) {
        return {};
    }
    const std::optional<engine::Bounds> bounds = testing_support::DrawnBoundsBelow(*board);
    if (!bounds) {
        return {};
    }
    const float w = static_cast<float>(world.screenWidth());
    const float h = static_cast<float>(world.screenHeight());
    engine::Vector2 low(w, h);
    engine::Vector2 high(0.0f);
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vector3 p((corner & 1) != 0 ? bounds->max.x : bounds->min.x,
                                (corner & 2) != 0 ? bounds->max.y : bounds->min.y,
                                (corner & 4) != 0 ? bounds->max.z : bounds->min.z);
        const engine::Vector3 s = camera->WorldToScreenPoint(p, w, h);
        low = glm::min(low, engine::Vector2(s));
        high = glm::max(high, engine::Vector2(s));
    }
    ScreenElement label;
    label.path = "world/PriceBox";
    label.covered = {low.x, low.y, high.x - low.x, high.y - low.y};
    label.pieces = {label.covered};
    return {label};
}

// The window's F3 figures, over the level and the store; a popup is the player's to close and
// fills a phone, so the figures lie over it wherever they go.
ScreenElement Figures(const Fit& fit, int layer) {
    ScreenElement figures;
    figures.path = "F3 figures";
    figures.covered = engine::FrameRenderer::OverlayPanel(fit.width, fit.height);
    figures.pieces = {figures.covered};
    figures.layer = layer;
    return figures;
}

class ScreenFit : public ::testing::TestWithParam<Fit> {};

TEST_P(ScreenFit, NothingCoversAnythingElseAndEveryTextIsWholeAndReadable) {
    const Fit fit = GetParam();
    const engine::Font* font = testing_support::InterfaceFont();
    ASSERT_NE(font, nullptr);
    ScreenOn on(fit);
    ASSERT_TRUE(on.error.empty()) << on.error;

    std::vector<ScreenElement> seen = PriceLabel(on.engine());
    const std::vector<ScreenElement> interface =
        testing_support::VisibleElements(on.engine(), *font);
    seen.insert(seen.end(), interface.begin(), interface.end());
    ASSERT_TRUE(
        std::any_of(seen.begin(), seen.end(),
                    [&](const ScreenElement& e) { return e.path == LandmarkOf(fit.screen); }))
        << LandmarkOf(fit.screen) << " is not on the screen";
    if (fit.screen == GameScreen::Start || fit.screen == GameScreen::Hud ||
        fit.screen == GameScreen::Store) {
        seen.push_back(Figures(fit, seen.back().layer));
    }

    const engine::Rect screen{0.0f, 0.0f, static_cast<float>(fit.width),
                              static_cast<float>(fit.height)};
    const float readable = ReadableMinimum(fit.width, fit.height);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const ScreenElement& a = seen[i];
        EXPECT_TRUE(testing_support::Inside(a.covered, screen, 1.0f))
            << a.path << " " << Describe(a.covered) << " runs off the screen";
        if (a.text != nullptr) {
            EXPECT_TRUE(testing_support::Inside(a.ink, a.box, 1.0f))
                << a.path << " \"" << a.text->text << "\" " << Describe(a.ink)
                << " runs out of its box " << Describe(a.box);
            EXPECT_GE(a.glyphPixels, readable) << a.path << " \"" << a.text->text << "\"";
        }
        for (std::size_t j = i + 1; j < seen.size(); ++j) {
            const ScreenElement& b = seen[j];
            EXPECT_FALSE(!MayOverlap(a, b) && testing_support::Overlap(a, b, 1.0f))
                << a.path << " " << Describe(a.covered) << " and " << b.path << " "
                << Describe(b.covered) << " overlap";
        }
    }
}

std::vector<Fit> EveryScreenAtEverySize() {
    constexpr GameScreen Screens[] = {GameScreen::Start, GameScreen::Hud,     GameScreen::EndLevel,
                                      GameScreen::Shop,  GameScreen::NewItem, GameScreen::Store,
                                      GameScreen::Pause};
    // The smallest phones, the reference, the tallest phones (9:21), and windows and monitors
    // from 720p to 4K and 21:9.
    constexpr std::pair<int, int> Sizes[] = {{360, 640},  {540, 960},   {1080, 2520}, {1080, 1920},
                                             {1280, 720}, {1920, 1080}, {3840, 2160}, {2560, 1080}};
    std::vector<Fit> fits;
    for (const GameScreen screen : Screens) {
        for (const auto& [width, height] : Sizes) {
            fits.push_back({screen, width, height});
        }
    }
    return fits;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenFit, ::testing::ValuesIn(EveryScreenAtEverySize()),
                         [](const ::testing::TestParamInfo<Fit>& info) {
                             return FitName(info.param);
                         });

}  // namespace
