// One save of the game's shape committed to the settings database: 26 scalars and four record
// texts in one batch. Each repetition times one commit, so the statistics are per save.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "platform/store/store_transaction.h"

namespace {

constexpr int kIntScalars = 13;
constexpr int kFloatScalars = 12;  // and one text, the nickname: 26 scalars

// A store in a fresh folder under TMPDIR, kept open for the whole run like the game keeps it.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "dotori-bench-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    engine::StoreOpenResult opened = engine::SqliteStore::Open(folder_ / "settings.db");
    if (!opened.store) throw std::runtime_error(opened.reason);
    store_ = std::move(opened.store);
    benchmark::AddCustomContext("store folder", folder_.string());
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;
  ~BenchStore() {
    store_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  engine::SqliteStore& store() { return *store_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::SqliteStore> store_;
};

BenchStore& SharedStore() {
  static BenchStore store;
  return store;
}

std::string RecordText(std::size_t size, int variant) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text(size, 'A');
  for (std::size_t i = 0; i < size; ++i) {
    text[i] = kAlphabet[(i * 37 + static_cast<std::size_t>(variant) * 11) % 64];
  }
  return text;
}

double Percentile99(const std::vector<double>& samples) {
  if (samples.empty()) return 0.0;
  std::vector<double> sorted = samples;
  std::sort(sorted.begin(), sorted.end());
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size())));
  return sorted[std::max<std::size_t>(rank, 1) - 1];
}

void BM_CommitOneSave(benchmark::State& state) {
  engine::SqliteStore& store = SharedStore().store();
  const auto text_size = static_cast<std::size_t>(state.range(0));
  // Two alternating contents, built outside the timing, so every commit really changes the texts.
  std::array<std::array<std::string, 4>, 2> records;
  for (int variant = 0; variant < 2; ++variant) {
    for (int record = 0; record < 4; ++record) {
      records[static_cast<std::size_t>(variant)][static_cast<std::size_t>(record)] =
          RecordText(text_size, variant * 4 + record);
    }
  }
  static const std::array<std::string, 4> kRecordKeys = {"player_data", "inventory_data",
                                                         "record_data", "skill_data"};
  static std::int32_t save_number = 0;

  for (auto _ : state) {
    ++save_number;
    const auto& texts = records[static_cast<std::size_t>(save_number % 2)];
    engine::StoreTransaction save(store);
    for (int i = 0; i < kIntScalars; ++i) store.SetInt("int_" + std::to_string(i), save_number);
    for (int i = 0; i < kFloatScalars; ++i) {
      store.SetFloat("float_" + std::to_string(i), static_cast<float>(save_number) * 0.5f);
    }
    store.SetString("nickname", "닉네임07");
    store.Save();
    for (std::size_t i = 0; i < 4; ++i) store.SetString(kRecordKeys[i], texts[i]);
    if (!save.Commit()) state.SkipWithError("the save did not commit");
    // The commit itself runs on the store's writer thread; this times it until it is on disk.
    if (!store.UnstoredKeys().empty()) state.SkipWithError("the save did not reach the disk");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(4 * text_size));
}

BENCHMARK(BM_CommitOneSave)
    ->Arg(20 * 1024)
    ->Arg(100 * 1024)
    ->Iterations(1)
    ->Repetitions(300)
    ->ComputeStatistics("p99", Percentile99)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
