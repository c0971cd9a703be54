/*
 * Times integer writes and reads on an SQLite settings store kept in a throwaway folder under the
 * system's temporary directory. Each benchmark builds its own store, gives up with an error if
 * that store is not the SQLite one, then cycles through a fixed set of keys. The write benchmark
 * also times as many reads by hand after its loop, to report the cost of one as a multiple of the
 * other.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/prefs/sqlite_settings_store.h"

namespace {

namespace fs = std::filesystem;

// A few hundred keys, cycled, so the first pass inserts and the rest replace.
constexpr int kKeys = 300;

class StoreInTempFolder {
  public:
    StoreInTempFolder() {
        std::random_device random;
        folder_ = fs::temp_directory_path() / ("cakerun-bench-prefs-" + std::to_string(random()));
        store_ = engine::SqliteSettingsStore::Open((folder_ / "prefs.db").string());
        for (int i = 0; i < kKeys; ++i) {
            keys_.push_back("settings.slot" + std::to_string(i));
        }
    }
    ~StoreInTempFolder() {
        // Closed before the folder goes: members outlive the destructor's body, so the database
        // would otherwise still be open during the removal. The error code keeps a failed removal
        // from throwing out of the destructor.
        store_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    bool IsSqlite() const {
        return dynamic_cast<engine::SqliteSettingsStore*>(store_.get()) != nullptr;
    }
    engine::SettingsStore& Store() { return *store_; }
    // Wraps round, so a running counter can be passed as it is: 299 gives slot299, 300 gives slot0
    // again.
    const std::string& Key(std::size_t i) const { return keys_[i % keys_.size()]; }

  private:
    fs::path folder_;
    std::unique_ptr<engine::SettingsStore> store_;
    std::vector<std::string> keys_;
};

double NanosecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_SqliteSetInt(benchmark::State& state) {
    StoreInTempFolder fixture;
    if (!fixture.IsSqlite()) {
        state.SkipWithError("the store fell back to memory");
        return;
    }
    std::size_t i = 0;
    const auto writesStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        fixture.Store().SetInt(fixture.Key(i), static_cast<int>(i));
        ++i;
    }
    const double writeNs = NanosecondsSince(writesStart) / static_cast<double>(i);

    // The same number of reads, timed the same way, to say how many reads one write costs.
    const auto readsStart = std::chrono::steady_clock::now();
    // Starts again from 0, so the reads visit just the keys written above, in the same order.
    for (std::size_t j = 0; j < i; ++j) {
        benchmark::DoNotOptimize(fixture.Store().GetInt(fixture.Key(j)));
    }
    const double readNs = NanosecondsSince(readsStart) / static_cast<double>(i);
    // 20,000 ns a write over 500 ns a read gives 40; 0 stands for reads too quick for the clock to
    // see.
    state.counters["write_over_read"] = readNs > 0 ? writeNs / readNs : 0;
}
BENCHMARK(BM_SqliteSetInt)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_SqliteGetInt(benchmark::State& state) {
    StoreInTempFolder fixture;
    if (!fixture.IsSqlite()) {
        state.SkipWithError("the store fell back to memory");
        return;
    }
    // Filled outside the timed loop, so every read finds a stored value and no write is counted.
    for (int k = 0; k < kKeys; ++k) {
        fixture.Store().SetInt(fixture.Key(k), k);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.Store().GetInt(fixture.Key(i)));
        ++i;
    }
}
BENCHMARK(BM_SqliteGetInt)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
