// One file of a copy of the game's content, replaced by the input, then opened and built the way
// the game starts. The input's first line names the file by its asset path ("Gates/SellGate",
// "Scenes/Level", or "project" for the project file); the rest is the file's new text. A name
// that is not a file of the content is no input at all.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "game/game_components.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class ContentCopy {
  public:
    ContentCopy() {
        fs::copy(CAKERUN_CONTENT_DIR, folder_.Path(), fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(folder_.Path())) {
            if (entry.path().extension() == ".json") {
                std::string asset = fs::relative(entry.path(), folder_.Path()).string();
                asset.erase(asset.size() - std::string_view(".json").size());
                std::ifstream in(entry.path(), std::ios::binary);
                originals_[asset] = std::string(std::istreambuf_iterator<char>(in), {});
            }
        }
        game::RegisterGameComponents();
        // Every rejected input would log its message; the messages are the product here, not
        // something to read.
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    }

    std::string Root() const { return folder_.Path(); }
    bool Has(const std::string& asset) const { return originals_.count(asset) != 0; }
    void Write(const std::string& asset, std::string_view text) const {
        std::ofstream(File(asset), std::ios::binary | std::ios::trunc) << text;
    }
    void Restore(const std::string& asset) const { Write(asset, originals_.at(asset)); }

  private:
    std::string File(const std::string& asset) const { return folder_.File(asset + ".json"); }

    testing_support::TempFolder folder_;
    std::map<std::string, std::string> originals_;
};

void Build(const std::string& root, const std::string& asset) {
    engine::Engine engine;
    auto database = engine::AssetDatabase::Open(root);
    if (!database || asset == "project") {
        return;
    }
    (*database)->ApplyProject(engine);
    const auto& scenes = (*database)->project().scenes;
    if (std::find(scenes.begin(), scenes.end(), asset) != scenes.end()) {
        if (auto built = (*database)->BuildScene(engine, asset)) {
            for (engine::GameObject* root : *built) {
                engine.DiscardStaged(root);
            }
        }
    } else if (auto built = (*database)->BuildTemplate(engine, asset)) {
        engine.DiscardStaged(*built);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ContentCopy content;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    if (newline == std::string_view::npos) {
        return 0;
    }
    const std::string asset(input.substr(0, newline));
    if (!content.Has(asset)) {
        return 0;
    }
    content.Write(asset, input.substr(newline + 1));
    Build(content.Root(), asset);
    content.Restore(asset);
    return 0;
}
