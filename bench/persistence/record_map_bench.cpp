// Reading a save whose map holds the most entries a save may: a Dictionary<int, SkillData> of
// 65,536 skills, decoded from the record format into the game's map.
// Run with --benchmark_repetitions=5 for a median.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/skill_data.h"
#include "persistence/record_format.h"

namespace {

std::vector<std::uint8_t> LargestSkillMapBytes() {
  dotori::SkillMap skills;
  for (std::int32_t code = 1; code <= static_cast<std::int32_t>(dotori::kMaxContainerEntries); ++code) {
    dotori::SkillData skill;
    skill.code = code;
    skill.name = "skill";
    skills.Add(code, skill);
  }
  auto bytes = dotori::WriteRecordBytes(skills);
  if (!bytes) throw std::runtime_error("the skill map did not write: " + bytes.error().reason);
  return std::move(bytes).value();
}

void BM_ReadLargestMap(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = LargestSkillMapBytes();
  for (auto _ : state) {
    auto read = dotori::ReadRecordBytes<dotori::SkillMap>(bytes);
    if (!read || read->size() != dotori::kMaxContainerEntries) {
      state.SkipWithError("the map did not read back whole");
      return;
    }
    benchmark::DoNotOptimize(read);
  }
  state.counters["entries"] = static_cast<double>(dotori::kMaxContainerEntries);
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadLargestMap)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
