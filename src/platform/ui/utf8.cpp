#include "platform/ui/utf8.h"

#include <utf8.h>

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0U) == 0x80U; }

}  // namespace

// Lenient reading over utfcpp's strict check: a sequence the library refuses (overlong, a
// surrogate, above U+10FFFF, cut short, a stray byte) costs one byte and reads as U+FFFD.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& code_point) {
  // The longest sequence is four bytes; checking that much tells whether the first is whole.
  const char* first = text.data() + pos;
  const char* window_end = first + std::min<std::size_t>(text.size() - pos, 4);
  if (::utf8::find_invalid(first, window_end) == first) {
    code_point = 0xFFFD;
    ++pos;
    return false;
  }
  const char* next = first;
  code_point = static_cast<char32_t>(::utf8::unchecked::next(next));
  pos += static_cast<std::size_t>(next - first);
  return true;
}

void AppendUtf8(std::string& out, char32_t cp) { ::utf8::unchecked::append(cp, std::back_inserter(out)); }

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
