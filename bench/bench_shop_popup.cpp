#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/render/render_assets.h"
#include "engine/runtime/engine.h"
#include "game/ads/ad_manager.h"
#include "game/game_components.h"
#include "game/shop/shop_manager.h"
#include "game/ui/shop_popup.h"

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;

// A shop of the game's catalogue's shape (6 cake textures, 20 recipes, 4 pots, 7 cream colours)
// on its own preview and recipe models.
class ShopScene {
  public:
    ShopScene() {
        engine_->Provide<engine::RenderAssets>(&renderAssets_);
        game::RegisterGameComponents();
        assets_ = std::move(*engine::AssetDatabase::Open(CAKERUN_CONTENT_DIR));
        engine_->Provide<engine::ContentFolder>(assets_.get());
        assets_->ApplyProject(*engine_);
        engine_->CreateGameObject("AdManager")->AddComponent<game::AdManager>();
        auto* shop = engine_->CreateGameObject("Shop")->AddComponent<game::ShopManager>();
        shop->cakeUIPrefab = {"Shop/CakePreview"};
        shop->creamUIPrefab = {"Shop/CreamPreview"};
        Add(*shop, game::ShopItemType::Cake, 6, "");
        Add(*shop, game::ShopItemType::Recipe, 20, "Shop/Recipes/Version");
        Add(*shop, game::ShopItemType::Pot, 4, "Shop/Pots/Version");
        Add(*shop, game::ShopItemType::CreamColor, 7, "");
        engine_->Tick(FrameSeconds);
    }

    // CPU seconds of one opening: the template built, then its start-up (every card of the tabs
    // and the cake preview), as the frame after the tap runs it.
    double Open() {
        const auto t0 = std::chrono::steady_clock::now();
        engine::GameObject* popup = engine::TemplateRef{"Prefabs/UI/ShopPopup"}.Instantiate();
        engine_->Tick(FrameSeconds);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cards_ = popup->GetComponent<game::ShopPopup>()->ItemPrefabs().size();
        popup->GetComponent<game::ShopPopup>()->DestroyPopup();
        engine_->Tick(FrameSeconds);
        return seconds;
    }
    std::size_t cards() const { return cards_; }

  private:
    static void Add(game::ShopManager& shop, game::ShopItemType type, int count,
                    const std::string& model) {
        for (int i = 0; i < count; ++i) {
            game::ShopItem item;
            item.type = type;
            item.version = static_cast<game::VersionName>(i);
            item.activeInLevel = 2 * i;
            if (!model.empty()) {
                item.prefab = {model + std::to_string(i + 1)};
            }
            shop.shopItems.push_back(item);
        }
    }

    engine::RenderAssets renderAssets_;
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>(1);
    std::unique_ptr<engine::AssetDatabase> assets_;
    std::size_t cards_ = 0;
};

// Opening the shop must fit in the frame of the tap that opens it.
void BM_ShopPopupOpen(benchmark::State& state) {
    const engine::Log::Sink quiet =
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    ShopScene scene;
    double seconds = 0.0;
    for (auto _ : state) {
        seconds += scene.Open();
    }
    engine::Log::SetSink(quiet);
    const double perOpen = seconds / static_cast<double>(state.iterations());
    state.counters["open_ms"] = perOpen * 1e3;
    state.counters["frame_ratio"] = perOpen / FrameSeconds;
    state.counters["cards"] = static_cast<double>(scene.cards());
}
BENCHMARK(BM_ShopPopupOpen)->Unit(benchmark::kMillisecond);

}  // namespace
