#pragma once

#include <filesystem>
#include <optional>

#include "platform/audio/audio_clip.h"

namespace engine {

// Where a clip's file lies under the asset folder: effects "Sound/<name>.wav", music
// "Music/<name>.ogg" or "Music/<name>.wav". Every device looks in the same places, so a name
// that plays headless plays in the window too.
std::filesystem::path ClipPath(const std::filesystem::path& asset_dir, const AudioClip& clip);
// The existing file of the clip; nullopt (and its path logged once) when there is none.
std::optional<std::filesystem::path> FindClipFile(const std::filesystem::path& asset_dir, const AudioClip& clip);

}  // namespace engine
