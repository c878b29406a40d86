#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 helpers for text widgets: limits and deletions count characters (code points), never bytes.

// Reads the code point at `pos` and moves `pos` past it. A malformed sequence reads as one
// byte and answers false, so a scan always moves forward.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& code_point);
void AppendUtf8(std::string& out, char32_t code_point);
std::size_t CountCodePoints(std::string_view text);
// The first `count` characters of the text.
std::string_view FirstCodePoints(std::string_view text, std::size_t count);
// Drops the last character; an empty text stays empty.
void PopCodePoint(std::string& text);
// Keeps only well-formed, printable characters (what a text field may hold).
std::string PrintableUtf8(std::string_view text);

// Hangul and the CJK scripts break lines between any two characters.
bool IsBreakAnywhereScript(char32_t code_point);

}  // namespace engine
