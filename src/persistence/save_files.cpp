/*
 * Reads and replaces whole save files, reporting file errors as a failed result whose reason names
 * the path.
 */
#include "persistence/save_files.h"

#include <fstream>
#include <string>
#include <system_error>

#include "platform/nrbf/reader.h"

namespace dotori {
namespace {

using engine::nrbf::Fail;

}  // namespace

SaveResult<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return Fail("cannot read " + path.string() + ": " + error.message());
  // Checked before the buffer is made, so an oversized file is refused without allocating room for
  // it.
  if (size > engine::nrbf::ReadLimits{}.max_input_bytes) {
    return Fail(path.string() + " holds " + std::to_string(size) + " bytes, more than a save can");
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open and a file that got shorter since its size was taken both end here; an empty
  // file passes and gives an empty vector.
  if (!in) return Fail("cannot read " + path.string());
  return bytes;
}

engine::nrbf::Status WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  // The temporary file sits beside the target, so the rename stays in one folder: save.dat is
  // first written as save.dat.new.
  const std::filesystem::path temporary = path.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Pushes out buffered bytes now, so that a full disk shows in the check below; an error met
    // first in the destructor would go unnoticed.
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return Fail("cannot write " + temporary.string());
    }
  }
  std::error_code error;
  // Until this step replaces it, the old file keeps its contents; the block above has closed the
  // stream by now.
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return Fail("cannot write " + path.string() + ": " + error.message());
  }
  return {};
}

}  // namespace dotori
