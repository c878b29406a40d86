/*
 * Finds the .b64 files under the shared folder and returns their names, text or decoded bytes.
 * VectorBytes builds on VectorText, and each call reads from disk again.
 */
#include "test_vectors.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/nrbf/base64.h"

namespace engine::nrbf::testing {
namespace {

std::filesystem::path Folder(const std::string& folder) {
  return std::filesystem::path(DOTORI_SHARED_DIR) / "nrbf-vectors" / folder;
}

}  // namespace

std::vector<std::string> VectorNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(folder))) {
    if (entry.path().extension() == ".b64") names.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified; sorting keeps the test order the same everywhere.
  std::sort(names.begin(), names.end());
  return names;
}

std::string VectorText(const std::string& folder, const std::string& name) {
  std::ifstream in(Folder(folder) / (name + ".b64"), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Drops just one line feed; anything else stays for the decoder to judge.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::vector<std::uint8_t> VectorBytes(const std::string& folder, const std::string& name) {
  auto bytes = DecodeBase64(VectorText(folder, name));
  // Throwing ends the test with the file's name, so a damaged fixture is not mistaken for a reader
  // error.
  if (!bytes) throw std::runtime_error(name + ": " + bytes.error().Describe());
  return std::move(bytes).value();
}

}  // namespace engine::nrbf::testing
