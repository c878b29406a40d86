/*
 * Turns text into numbered lines of tokens for later parsers. SourceReader::Read loads a whole
 * file, records its path and hands the text to ParseSourceText, which runs Tokenize on each line
 * and keeps the lines that have tokens. Faults leave as a SourceError that starts with the file
 * and, where one is known, the line.
 */
#include "assetgen/source_lines.h"

#include <fstream>
#include <sstream>

namespace assetgen {

std::string SourceLine::Where() const { return file + ":" + std::to_string(number); }

void Fail(const SourceLine& line, const std::string& message) {
  throw SourceError(line.Where() + ": " + message);
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::vector<std::string> Tokenize(const std::string& file_name, int number, const std::string& text) {
  std::vector<std::string> tokens;
  std::string current;
  bool in_token = false;
  bool in_quotes = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_quotes) {
      if (c == '"') {
        in_quotes = false;
      } else {
        current += c;
      }
      continue;
    }
    // Setting in_token here makes "" an empty token. Quotes may also open inside a word: a"b c"d
    // gives the single token ab cd.
    if (c == '"') {
      in_quotes = true;
      in_token = true;
      continue;
    }
    if (IsBlank(c)) {
      if (in_token) tokens.push_back(current);
      current.clear();
      in_token = false;
      continue;
    }
    const bool starts_comment =
        c == '#' && !in_token && (i + 1 == text.size() || IsBlank(text[i + 1]));
    if (starts_comment) break;
    current += c;
    in_token = true;
  }
  if (in_quotes) {
    throw SourceError(file_name + ":" + std::to_string(number) + ": unclosed quote");
  }
  if (in_token) tokens.push_back(current);
  return tokens;
}

}  // namespace

std::vector<SourceLine> ParseSourceText(const std::string& file_name, const std::string& text) {
  std::vector<SourceLine> lines;
  std::istringstream stream(text);
  std::string raw;
  int number = 0;
  while (std::getline(stream, raw)) {
    ++number;
    SourceLine line{file_name, number, Tokenize(file_name, number, raw)};
    // Dropping lines without tokens lets parsers read tokens[0] unchecked; number still counts the
    // dropped lines, so messages point at the right place.
    if (!line.tokens.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<SourceLine> SourceReader::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  // Recorded before parsing, so a file whose text has a fault is still listed.
  files_read_.push_back(path);
  return ParseSourceText(path.string(), text.str());
}

}  // namespace assetgen
