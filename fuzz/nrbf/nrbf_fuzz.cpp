// Feeds arbitrary bytes to the save-record reader, both as a stream and as Base64 text. Any
// stream the reader accepts must write back, read again to the same graph, and write the same
// bytes a second time; anything it refuses must say why.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "platform/nrbf/base64.h"
#include "platform/nrbf/graph_equality.h"
#include "platform/nrbf/json_dump.h"
#include "platform/nrbf/reader.h"
#include "platform/nrbf/writer.h"

namespace {

using namespace engine::nrbf;

// Kept small so that a hostile input cannot make one run slow; the written form of an
// accepted stream may hold more records (nulls of jagged arrays are written one by one).
const ReadLimits kLimits{.max_input_bytes = 1 << 20, .max_records = 100000, .max_values = 200000,
                         .max_members = 100000, .max_depth = 200};
const ReadLimits kRereadLimits{.max_input_bytes = 1 << 26, .max_records = 1 << 26, .max_values = 200000,
                               .max_members = 100000, .max_depth = 200000};

void CheckStream(std::span<const std::uint8_t> bytes) {
  auto graph = ReadGraph(bytes, kLimits);
  if (!graph) {
    if (graph.error().reason.empty()) std::abort();
    return;
  }
  auto written = WriteGraph(*graph);
  if (!written) std::abort();
  auto again = ReadGraph(*written, kRereadLimits);
  if (!again || !SameGraph(*graph, *again)) std::abort();
  auto twice = WriteGraph(*again);
  if (!twice || *twice != *written) std::abort();
  if (graph->nodes.size() < 2000) (void)DumpJson(*graph);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  CheckStream(bytes);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto decoded = DecodeBase64(text);
  if (decoded) {
    // Only canonical text is accepted, so it must encode back to itself.
    if (EncodeBase64(*decoded) != text) std::abort();
    CheckStream(*decoded);
  } else if (decoded.error().reason.empty()) {
    std::abort();
  }
  return 0;
}
