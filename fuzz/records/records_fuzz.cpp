// Feeds arbitrary bytes to the typed reader of the four save records. The first byte picks the
// record, the rest is the stream. A record the reader accepts must write, read back and write
// the same bytes again; a stream it refuses must say why.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/inventory_data.h"
#include "data/player_data.h"
#include "data/record_data.h"
#include "data/skill_data.h"
#include "persistence/record_format.h"

namespace {

template <class Record>
void CheckRecord(std::span<const std::uint8_t> bytes) {
  auto read = dotori::ReadRecordBytes<Record>(bytes);
  if (!read) {
    if (read.error().reason.empty()) std::abort();
    return;
  }
  auto written = dotori::WriteRecordBytes(*read);
  if (!written) std::abort();
  auto again = dotori::ReadRecordBytes<Record>(*written);
  if (!again) std::abort();
  auto twice = dotori::WriteRecordBytes(*again);
  if (!twice || *twice != *written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0: CheckRecord<dotori::PlayerData>(bytes); break;
    case 1: CheckRecord<dotori::InventoryData>(bytes); break;
    case 2: CheckRecord<dotori::RecordData>(bytes); break;
    default: CheckRecord<dotori::SkillMap>(bytes); break;
  }
  return 0;
}
