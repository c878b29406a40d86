/*
 * Runs the dump command in three steps: read the words of the command line, load the file's bytes,
 * then decode them into a graph and print it. Each step returns early with its own message and
 * exit code, so `out` receives nothing unless the whole stream was decoded.
 */
#include "platform/nrbf/nrbf_command.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/nrbf/base64.h"
#include "platform/nrbf/json_dump.h"
#include "platform/nrbf/reader.h"

namespace engine::nrbf {
namespace {

constexpr const char* kUsage = "usage: nrbf dump FILE [--base64]";

Result<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path, std::size_t limit) {
  std::error_code ec;
  // An error in this test counts as "not a directory"; opening the file then gives the reason.
  if (std::filesystem::is_directory(path, ec)) return Fail("is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail("cannot open the file");
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return Fail("cannot read the file");
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (static_cast<std::uint64_t>(size) > limit) return Fail("file of " + std::to_string(size) + " bytes is larger than the limit");
  in.seekg(0, std::ios::beg);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return Fail("cannot read the file");
  return bytes;
}

Result<std::vector<std::uint8_t>> StreamBytes(const std::string& path, bool base64) {
  // For a limit of 300 bytes the text may be 300 / 3 * 4 + 4 = 404 characters: 400 for the data
  // and 4 to spare for a last partial group or a line ending.
  const ReadLimits limits;
  // Base64 text is a third longer than the stream it holds.
  NRBF_ASSIGN(std::vector<std::uint8_t> bytes, ReadFileBytes(path, base64 ? limits.max_input_bytes / 3 * 4 + 4 : limits.max_input_bytes));
  if (!base64) return bytes;
  std::string text(bytes.begin(), bytes.end());
  // The line feed goes first, so that a carriage return before it becomes the last character and
  // is removed too.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return DecodeBase64(text);
}

}  // namespace

int RunNrbfCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  std::optional<std::string> path;
  bool base64 = false;
  bool usage_error = args.empty() || args[0] != "dump";
  for (std::size_t i = 1; i < args.size() && !usage_error; ++i) {
    if (args[i] == "--base64") {
      base64 = true;
    } else if (!args[i].empty() && args[i][0] == '-') {
      // Unknown options are refused, and so is a file name that starts with a dash; "./-name"
      // still works.
      usage_error = true;
    } else if (!path) {
      path = args[i];
    } else {
      usage_error = true;
    }
  }
  if (usage_error || !path) {
    err << kUsage << '\n';
    return 2;
  }
  auto bytes = StreamBytes(*path, base64);
  if (!bytes) {
    err << "nrbf dump: " << *path << ": " << bytes.error().Describe() << '\n';
    return 1;
  }
  auto graph = ReadGraph(*bytes);
  if (!graph) {
    err << "nrbf dump: " << *path << ": " << graph.error().Describe() << '\n';
    return 1;
  }
  out << DumpJson(*graph) << '\n';
  return 0;
}

}  // namespace engine::nrbf
