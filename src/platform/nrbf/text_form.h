#pragma once

#include <string>
#include <string_view>

#include "platform/nrbf/graph.h"
#include "platform/nrbf/reader.h"
#include "platform/nrbf/result.h"

namespace engine::nrbf {

// The form a save record takes in the settings store: the stream as standard Base64 text.
Result<Graph> ReadGraphFromBase64(std::string_view text, const ReadLimits& limits = {});
Result<std::string> WriteGraphAsBase64(const Graph& graph);

}  // namespace engine::nrbf
