#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

namespace engine {

// A whole file mapped read-only: pages are shared with the page cache instead of copied onto
// the heap. Package updates replace files by renaming, so the mapped copy stays whole.
class MappedFile {
 public:
  // nullptr when the file cannot be opened, is empty or cannot be mapped.
  static std::unique_ptr<MappedFile> Open(const std::filesystem::path& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const void* Data() const { return data_; }
  std::size_t Size() const { return size_; }

 private:
  MappedFile(void* data, std::size_t size) : data_(data), size_(size) {}
  void* data_;
  std::size_t size_;
};

}  // namespace engine
