/*
 * Turns a letter, an optional accidental and one octave digit's worth of range into a note number,
 * or nothing if any character is left over.
 */
#include "assetgen/note_names.h"

#include <charconv>

namespace assetgen {

std::optional<int> ParseNoteName(const std::string& text) {
  if (text.size() < 2) return std::nullopt;
  static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = text[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int note = kSteps[letter - 'A'];
  std::size_t at = 1;
  if (text[at] == '#') {
    ++note;
    ++at;
  } else if (text[at] == 'b') {
    --note;
    ++at;
  }
  int octave = 0;
  const char* begin = text.data() + at;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(begin, end, octave);
  if (begin == end || result.ec != std::errc() || result.ptr != end || octave < 0 || octave > 9) {
    return std::nullopt;
  }
  // F#3 gives (3 + 1) * 12 + 6 = 54; accidentals may cross the octave, so Cb4 is 59.
  return (octave + 1) * 12 + note;
}

}  // namespace assetgen
