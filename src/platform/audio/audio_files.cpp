/*
 * Turns a clip into a path under the asset folder and checks that a regular file is there, trying
 * a second extension for music.
 */
#include "platform/audio/audio_files.h"

#include <system_error>

#include "platform/core/log.h"

namespace engine {
namespace {

bool IsFile(const std::filesystem::path& path) {
  // With an error_code, a failed lookup gives false instead of throwing, so it counts as a missing
  // file.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::filesystem::path ClipPath(const std::filesystem::path& asset_dir, const AudioClip& clip) {
  if (clip.kind == ClipKind::Effect) return asset_dir / "Sound" / (clip.name + ".wav");
  return asset_dir / "Music" / (clip.name + ".ogg");
}

std::optional<std::filesystem::path> FindClipFile(const std::filesystem::path& asset_dir, const AudioClip& clip) {
  const std::filesystem::path path = ClipPath(asset_dir, clip);
  if (IsFile(path)) return path;
  if (clip.kind == ClipKind::Music) {
    std::filesystem::path wav = path;
    // Only the last extension is swapped, so a tune named "a.b" goes from "a.b.ogg" to "a.b.wav".
    wav.replace_extension(".wav");
    if (IsFile(wav)) return wav;
    const std::string shown = path.string() + " (or .wav)";
    LogOnce(shown, "Audio: missing music " + shown);
    return std::nullopt;
  }
  LogOnce(path.string(), "Audio: missing sound " + path.string());
  return std::nullopt;
}

}  // namespace engine
