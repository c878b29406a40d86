// Writes a seed corpus for the record fuzzer: each of the four records, empty and filled, as
// one selector byte (which record) followed by the record's stream.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "persistence/record_format.h"
#include "persistence/sample_saves.h"

namespace {

namespace fs = std::filesystem;

// Serializes one record and writes it behind its selector. A record that cannot be serialized is
// reported and gives false, with no file made for it.
template <class Record>
bool WriteSeed(const fs::path& folder, const std::string& name, std::uint8_t selector, const Record& record) {
  auto bytes = dotori::WriteRecordBytes(record);
  if (!bytes) {
    std::cerr << name << ": " << bytes.error().Describe() << '\n';
    return false;
  }
  // The braces make a vector holding the selector as its one element; a 100-byte stream therefore
  // gives a 101-byte seed.
  std::vector<std::uint8_t> seed{selector};
  seed.insert(seed.end(), bytes->begin(), bytes->end());
  std::ofstream(folder / (name + ".bin"), std::ios::binary)
      .write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
  return true;
}

// The selectors must match the fuzzer's switch on the first byte modulo 4: 0 player, 1 inventory,
// 2 record, 3 skills. The chain stops at the first failure.
bool WriteSave(const fs::path& folder, const std::string& name, const dotori::testing::SaveRecords& save) {
  return WriteSeed(folder, name + "_player", 0, save.player) && WriteSeed(folder, name + "_inventory", 1, save.inventory) &&
         WriteSeed(folder, name + "_record", 2, save.record) && WriteSeed(folder, name + "_skills", 3, save.skills);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: records_fuzz_seeds SEED_DIR CORPUS_DIR\n";
    return 2;
  }
  const fs::path seeds = argv[1];
  fs::create_directories(seeds);
  fs::create_directories(argv[2]);
  // Three saves of four records give twelve files, from empty_player.bin to random_skills.bin. A
  // failure skips the saves after it.
  bool ok = WriteSave(seeds, "empty", dotori::testing::SaveRecords{}) &&
            WriteSave(seeds, "small", dotori::testing::LargeSave(3, 3)) &&
            WriteSave(seeds, "random", dotori::testing::RandomSave(1));
  if (!ok) return 1;
  std::cout << "record seeds written to " << seeds << '\n';
  return 0;
}
