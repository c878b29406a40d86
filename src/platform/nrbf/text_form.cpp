#include "platform/nrbf/text_form.h"

#include "platform/nrbf/base64.h"
#include "platform/nrbf/writer.h"

namespace engine::nrbf {

Result<Graph> ReadGraphFromBase64(std::string_view text, const ReadLimits& limits) {
  // Base64 holds three bytes in four characters; refuse an oversized text before decoding it.
  if (text.size() / 4 * 3 > limits.max_input_bytes) return Fail("text of " + std::to_string(text.size()) + " characters is larger than the limit");
  auto bytes = DecodeBase64(text);
  if (!bytes) return Fail("not Base64: " + bytes.error().Describe());
  return ReadGraph(*bytes, limits);
}

Result<std::string> WriteGraphAsBase64(const Graph& graph) {
  NRBF_ASSIGN(std::vector<std::uint8_t> bytes, WriteGraph(graph));
  return EncodeBase64(bytes);
}

}  // namespace engine::nrbf
