/*
 * Saves pictures, JSON and sound below one folder. Each save builds its path, claims it and only
 * then writes, so a duplicate is refused before it can overwrite the first file. Pictures are also
 * remembered by resource path for later lookup.
 */
#include "assetgen/output.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "assetgen/wav_file.h"

namespace assetgen {

Output::Output(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path Output::PathOf(const std::string& resource, const std::string& extension) const {
  return folder_ / (resource + extension);
}

// Compares paths as spelled, without resolving them, so `a/b` and `a/./b` count as different
// files.
void Output::Claim(const std::filesystem::path& path) {
  if (std::find(written_.begin(), written_.end(), path) != written_.end()) {
    throw std::runtime_error(path.string() + ": written twice in one run");
  }
  written_.push_back(path);
  std::filesystem::create_directories(path.parent_path());
}

void Output::SavePicture(const std::string& resource, const Image& image, const Anchors& anchors,
                         const PictureSide& side) {
  const auto path = PathOf(resource, ".png");
  Claim(path);
  SavePng(image, path);
  pictures_[resource] = PictureInfo{image.Width(), image.Height(), anchors, side};
  nlohmann::json json = nlohmann::json::object();
  // The vertical axis flips here: in a 32 x 48 picture, a pivot of (16, 48) at the bottom centre
  // becomes (0.5, 0.0).
  if (side.pivot) {
    json["pivot"] = {side.pivot->first / image.Width(), 1.0 - side.pivot->second / image.Height()};
  }
  if (side.pixels_per_unit) json["ppu"] = *side.pixels_per_unit;
  if (side.slice) json["slice"] = *side.slice;
  // Goes through Claim as well, so a separate `.json` saved under the same resource path fails.
  if (!json.empty()) SaveJson(resource, ".json", json);
}

void Output::SaveJson(const std::string& resource, const std::string& extension,
                      const nlohmann::json& json) {
  const auto path = PathOf(resource, extension);
  Claim(path);
  std::ofstream out(path, std::ios::binary);
  out << json.dump(1) << '\n';
  if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

void Output::SaveWave(const std::string& resource, const std::vector<float>& samples, int channels,
                      int sample_rate) {
  const auto path = PathOf(resource, ".wav");
  Claim(path);
  WriteWav(path, samples, channels, sample_rate);
}

// Returns null for a picture not saved in this run. The pointer stays valid while more pictures
// are added, since map nodes do not move.
const Output::PictureInfo* Output::FindPicture(const std::string& resource) const {
  const auto found = pictures_.find(resource);
  return found == pictures_.end() ? nullptr : &found->second;
}

}  // namespace assetgen
