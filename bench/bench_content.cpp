#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_database.h"
#include "engine/assets/project.h"
#include "engine/core/world.h"
#include "engine/runtime/engine.h"

namespace {

// A content folder of one chain of templates, Chain/T0 .. T<length-1>, each placing the next as
// its child, beside a scene that places the first; removed at the end.
class ChainContent {
  public:
    explicit ChainContent(int length)
        : root_(std::filesystem::temp_directory_path() /
                ("cakerun-bench-chain-" + std::to_string(::getpid()) + "-" +
                 std::to_string(length))) {
        std::filesystem::create_directories(root_ / "Chain");
        Write("project.json", R"({"scenes": ["Scenes/Level"]})");
        Write("Scenes/Level.json", R"({"objects": [{"template": "Chain/T0"}]})");
        for (int i = 0; i < length; ++i) {
            const std::string child = i + 1 < length ? R"(, "children": [{"template": "Chain/T)" +
                                                           std::to_string(i + 1) + R"("}])"
                                                     : "";
            Write("Chain/T" + std::to_string(i) + ".json",
                  R"({"object": {"name": "T)" + std::to_string(i) + R"(", "position": [0, 1, 0])" +
                      child + "}}");
        }
    }
    ~ChainContent() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ChainContent(const ChainContent&) = delete;
    ChainContent& operator=(const ChainContent&) = delete;

    std::string Root() const { return root_.string(); }

  private:
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }

    std::filesystem::path root_;
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Seconds to build the chain's first template (each file read once before, as the content
// check leaves them), and to check the whole folder as start-up does.
struct ChainTimes {
    double build = 0.0;
    double check = 0.0;
};

ChainTimes TimeChain(const ChainContent& content, bool& built) {
    engine::Engine engine(1);
    std::unique_ptr<engine::AssetDatabase> database =
        std::move(*engine::AssetDatabase::Open(content.Root()));
    ChainTimes times;
    Clock::time_point start = Clock::now();
    built = built && database->ValidateAll(engine);
    times.check = Seconds(start);
    start = Clock::now();
    const engine::Result<engine::GameObject*> root = database->BuildTemplate(engine, "Chain/T0");
    times.build = Seconds(start);
    built = built && root;
    if (root) {
        engine.DiscardStaged(*root);
    }
    return times;
}

// A chain of 1,000 templates over one of 100, per object built: 1 is a build whose cost per
// object does not grow with the depth it stands at. The check of the folder (every template
// built as start-up builds it) is measured the same way.
void BM_TemplateChainPerObject(benchmark::State& state) {
    const ChainContent shortChain(100);
    const ChainContent longChain(1000);
    ChainTimes shortTimes;
    ChainTimes longTimes;
    bool built = true;
    for (auto _ : state) {
        const ChainTimes s = TimeChain(shortChain, built);
        const ChainTimes l = TimeChain(longChain, built);
        shortTimes.build += s.build;
        shortTimes.check += s.check;
        longTimes.build += l.build;
        longTimes.check += l.check;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["short_build_us_per_object"] = shortTimes.build / iterations / 100 * 1e6;
    state.counters["long_build_us_per_object"] = longTimes.build / iterations / 1000 * 1e6;
    state.counters["build_per_object_ratio"] = (longTimes.build / 1000) / (shortTimes.build / 100);
    state.counters["check_per_object_ratio"] = (longTimes.check / 1000) / (shortTimes.check / 100);
    state.counters["built"] = built ? 1.0 : 0.0;
}
BENCHMARK(BM_TemplateChainPerObject)->Unit(benchmark::kMillisecond);

nlohmann::ordered_json ProjectWithTags(int count) {
    nlohmann::ordered_json tags = nlohmann::ordered_json::array();
    for (int i = 0; i < count; ++i) {
        tags.push_back("Tag" + std::to_string(i));
    }
    return {{"tags", tags}, {"scenes", {"Scenes/Level"}}};
}

// A project of 100,000 tags over one of 10,000, per tag read; 1 is a reading linear in them.
void BM_ProjectTagsPerTag(benchmark::State& state) {
    const nlohmann::ordered_json few = ProjectWithTags(10000);
    const nlohmann::ordered_json many = ProjectWithTags(100000);
    double fewSeconds = 0.0;
    double manySeconds = 0.0;
    bool read = true;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        read = read && engine::Project::Parse(few, "project.json");
        fewSeconds += Seconds(start);
        start = Clock::now();
        read = read && engine::Project::Parse(many, "project.json");
        manySeconds += Seconds(start);
    }
    state.counters["per_tag_ratio"] = (manySeconds / 100000) / (fewSeconds / 10000);
    state.counters["read"] = read ? 1.0 : 0.0;
}
BENCHMARK(BM_ProjectTagsPerTag)->Unit(benchmark::kMillisecond);

}  // namespace
