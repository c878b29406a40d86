/*
 * Turns single words of a source line into numbers, sizes, points and per-frame choices. The
 * frame-aware functions build on each other: ParsePoint splits off the coordinates,
 * ParseFrameNumber handles ranges, PickFrameWord handles choices, and ParseNumber reads what
 * remains. Bad text ends in Fail with the line it came from.
 */
#include "assetgen/values.h"

#include <charconv>
#include <cmath>

namespace assetgen {

double ParseNumber(const SourceLine& line, const std::string& text) {
  double value = 0.0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars does not accept a leading plus, so it is skipped here.
  if (!text.empty() && *begin == '+') ++begin;
  const auto result = std::from_chars(begin, end, value);
  // The end check refuses trailing text such as 12px, and isfinite refuses inf and nan, which
  // from_chars accepts.
  if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
    Fail(line, "'" + text + "' is not a number");
  }
  return value;
}

int ParseInt(const SourceLine& line, const std::string& text) {
  int value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto result = std::from_chars(begin, end, value);
  // A value too large for int also sets ec and is refused, not wrapped.
  if (text.empty() || result.ec != std::errc() || result.ptr != end) {
    Fail(line, "'" + text + "' is not a whole number");
  }
  return value;
}

// Keeps empty parts, so callers can check the count: "a,,b" gives three parts and empty text gives
// one.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

Size ParseSize(const SourceLine& line, const std::string& text) {
  const auto parts = Split(text, 'x');
  Size size;
  if (parts.size() == 1) {
    size.width = size.height = ParseInt(line, parts[0]);
  } else if (parts.size() == 2) {
    size.width = ParseInt(line, parts[0]);
    size.height = ParseInt(line, parts[1]);
  } else {
    Fail(line, "'" + text + "' is not a size (write 32 or 48x32)");
  }
  if (size.width < 1 || size.height < 1 || size.width > 4096 || size.height > 4096) {
    Fail(line, "size '" + text + "' is out of range 1..4096");
  }
  return size;
}

std::string PickFrameWord(const SourceLine& line, const std::string& text, FrameIndex frame) {
  if (text.find('|') == std::string::npos) return text;
  const auto choices = Split(text, '|');
  // Every choice is checked whichever frame is asked for, so a gap shows up at once.
  for (const auto& choice : choices) {
    if (choice.empty()) Fail(line, "empty choice in '" + text + "'");
  }
  // Choices repeat when frames outnumber them: frame 4 of a|b|c takes index 1, b.
  return choices[static_cast<std::size_t>(frame.index) % choices.size()];
}

double ParseFrameNumber(const SourceLine& line, const std::string& text, FrameIndex frame) {
  const std::string word = PickFrameWord(line, text, frame);
  const std::size_t tilde = word.find('~');
  if (tilde == std::string::npos) return ParseNumber(line, word);
  const double from = ParseNumber(line, word.substr(0, tilde));
  const double to = ParseNumber(line, word.substr(tilde + 1));
  // Guards the division below. Frame 2 of 5 in 0~10 has t = 0.5 and gives 5; the last frame
  // reaches 10.
  if (frame.count <= 1) return from;
  const double t = static_cast<double>(frame.index) / static_cast<double>(frame.count - 1);
  return from + (to - from) * t;
}

// The comma is split first, so each coordinate varies on its own: for 1|2,5~9, frame 1 of 3 is (2,
// 7).
Point ParsePoint(const SourceLine& line, const std::string& text, FrameIndex frame) {
  const auto parts = Split(text, ',');
  if (parts.size() != 2) Fail(line, "'" + text + "' is not a point (write x,y)");
  return {ParseFrameNumber(line, parts[0], frame), ParseFrameNumber(line, parts[1], frame)};
}

}  // namespace assetgen
