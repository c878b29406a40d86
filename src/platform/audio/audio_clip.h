#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Effects are short sounds mixed on channels; music is the one streamed tune.
enum class ClipKind : std::uint8_t { Effect, Music };

// A sound named as the asset folders name it: effects "Sound/<name>", music "Music/<name>".
// A clip is only a name, so it stays valid whichever audio device is installed; the device
// loads the file the first time the clip is used. An empty name is no clip and plays nothing.
struct AudioClip {
  std::string name;
  ClipKind kind = ClipKind::Effect;

  static AudioClip Effect(std::string_view name) { return {std::string(name), ClipKind::Effect}; }
  static AudioClip Music(std::string_view name) { return {std::string(name), ClipKind::Music}; }

  bool empty() const { return name.empty(); }
  bool operator==(const AudioClip&) const = default;
};

}  // namespace engine
