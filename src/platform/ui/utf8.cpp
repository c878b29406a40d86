#include "platform/ui/utf8.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0U) == 0x80U; }

}  // namespace

bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& code_point) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if (lead < 0x80U) {
    code_point = lead;
    ++pos;
    return true;
  }
  if ((lead & 0xE0U) == 0xC0U) {
    length = 2;
    value = lead & 0x1FU;
    smallest = 0x80;
  } else if ((lead & 0xF0U) == 0xE0U) {
    length = 3;
    value = lead & 0x0FU;
    smallest = 0x800;
  } else if ((lead & 0xF8U) == 0xF0U) {
    length = 4;
    value = lead & 0x07U;
    smallest = 0x10000;
  } else {
    code_point = 0xFFFD;
    ++pos;
    return false;
  }
  if (pos + length > text.size()) {
    code_point = 0xFFFD;
    ++pos;
    return false;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(c)) {
      code_point = 0xFFFD;
      ++pos;
      return false;
    }
    value = (value << 6U) | (c & 0x3FU);
  }
  // Overlong forms, surrogates and values past the last plane are not characters.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    code_point = 0xFFFD;
    ++pos;
    return false;
  }
  code_point = value;
  pos += length;
  return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0U | (cp >> 6U)));
    out.push_back(static_cast<char>(0x80U | (cp & 0x3FU)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0U | (cp >> 12U)));
    out.push_back(static_cast<char>(0x80U | ((cp >> 6U) & 0x3FU)));
    out.push_back(static_cast<char>(0x80U | (cp & 0x3FU)));
  } else {
    out.push_back(static_cast<char>(0xF0U | (cp >> 18U)));
    out.push_back(static_cast<char>(0x80U | ((cp >> 12U) & 0x3FU)));
    out.push_back(static_cast<char>(0x80U | ((cp >> 6U) & 0x3FU)));
    out.push_back(static_cast<char>(0x80U | (cp & 0x3FU)));
  }
}

std::size_t CountCodePoints(std::string_view text) {
  std::size_t count = 0;
  std::size_t pos = 0;
  char32_t cp = 0;
  while (pos < text.size()) {
    DecodeUtf8(text, pos, cp);
    ++count;
  }
  return count;
}

std::string_view FirstCodePoints(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  char32_t cp = 0;
  for (std::size_t i = 0; i < count && pos < text.size(); ++i) DecodeUtf8(text, pos, cp);
  return text.substr(0, pos);
}

void PopCodePoint(std::string& text) {
  if (text.empty()) return;
  std::size_t start = text.size() - 1;
  // Step back over continuation bytes, at most three, to the lead byte.
  while (start > 0 && text.size() - start < 4 && IsContinuation(static_cast<unsigned char>(text[start]))) --start;
  std::size_t pos = start;
  char32_t cp = 0;
  if (DecodeUtf8(text, pos, cp) && pos == text.size()) {
    text.erase(start);
  } else {
    text.pop_back();
  }
}

std::string PrintableUtf8(std::string_view text) {
  std::string out;
  std::size_t pos = 0;
  char32_t cp = 0;
  while (pos < text.size()) {
    if (!DecodeUtf8(text, pos, cp)) continue;
    if (cp < 0x20 || cp == 0x7F) continue;
    AppendUtf8(out, cp);
  }
  return out;
}

bool IsBreakAnywhereScript(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x11FF)      // Hangul jamo
         || (cp >= 0x3040 && cp <= 0x30FF)   // kana
         || (cp >= 0x3130 && cp <= 0x318F)   // Hangul compatibility jamo
         || (cp >= 0x3400 && cp <= 0x9FFF)   // CJK ideographs
         || (cp >= 0xAC00 && cp <= 0xD7A3);  // Hangul syllables
}

}  // namespace engine
