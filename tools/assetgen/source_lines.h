#pragma once
// Line-based reading of the text sources: tokens per line, with the file and line kept for messages.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

// Every fault in a source is reported as "file:line: message".
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SourceLine {
  std::string file;
  int number = 0;
  std::vector<std::string> tokens;

  std::string Where() const;
};

[[noreturn]] void Fail(const SourceLine& line, const std::string& message);

// Splits text into non-empty lines of tokens. Tokens are separated by blanks; "double quotes" keep
// blanks inside one token. A '#' that starts a line or follows a blank, and is itself followed by a
// blank or the line's end, starts a comment, so colours such as #ff8800 stay tokens.
std::vector<SourceLine> ParseSourceText(const std::string& file_name, const std::string& text);

// Reads every source file and remembers each one read, so the build can list them as dependencies.
class SourceReader {
 public:
  std::vector<SourceLine> Read(const std::filesystem::path& path);
  const std::vector<std::filesystem::path>& FilesRead() const { return files_read_; }

 private:
  std::vector<std::filesystem::path> files_read_;
};

}  // namespace assetgen
