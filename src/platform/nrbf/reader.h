#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/nrbf/graph.h"
#include "platform/nrbf/result.h"

namespace engine::nrbf {

// Bounds on what one stream may make the reader hold. Save records are a few kilobytes; these
// leave room for any real stream while keeping a hostile one small.
struct ReadLimits {
  std::size_t max_input_bytes = std::size_t{16} << 20;
  std::size_t max_records = 1'000'000;
  std::int64_t max_values = 4'000'000;    // member values and array elements held in all
  std::int64_t max_members = 1'000'000;   // member names declared by class records in all
  std::size_t max_depth = 1000;           // records nested in place inside other records
};

// Decodes one complete stream (header ... MessageEnd, nothing after it) into a neutral graph.
// Never creates anything because the stream names a type, never recurses, and checks every
// length against the bytes left before allocating. Malformed input comes back as an error
// with a short reason and the byte offset.
Result<Graph> ReadGraph(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace engine::nrbf
