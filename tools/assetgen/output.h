#pragma once
// Where generated files go: <asset folder>/<resource path> plus the file's extension.
#include <filesystem>
#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assetgen/image.h"

namespace assetgen {

// Attachment points of one picture (hand, head, ...), in its pixels; rot in degrees, clockwise.
struct Anchor {
  double x = 0.0;
  double y = 0.0;
  double rot = 0.0;
};
using Anchors = std::map<std::string, Anchor>;

// What the engine's side file <path>.json says about a picture; absent fields are not written.
struct PictureSide {
  std::optional<std::pair<double, double>> pivot;  // in the picture's pixels from its top-left
  std::optional<double> pixels_per_unit;
  std::optional<std::array<int, 4>> slice;         // nine-slice borders: left, top, right, bottom
};

class Output {
 public:
  explicit Output(std::filesystem::path folder);

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path PathOf(const std::string& resource, const std::string& extension) const;

  // A resource path written twice in one run is a fault of the sources.
  // The side file stores the pivot as fractions of the picture from its left and bottom edges.
  void SavePicture(const std::string& resource, const Image& image, const Anchors& anchors = {},
                   const PictureSide& side = {});
  void SaveJson(const std::string& resource, const std::string& extension, const nlohmann::json& json);
  void SaveWave(const std::string& resource, const std::vector<float>& samples, int channels,
                int sample_rate);

  // Pictures made in this run, with their size and anchors, for the animation tables.
  struct PictureInfo {
    int width = 0;
    int height = 0;
    Anchors anchors;
    PictureSide side;
  };
  // Where measurements of rendered sound are written (none unless set).
  void SetReport(std::ostream* report) { report_ = report; }
  std::ostream* Report() const { return report_; }

  const PictureInfo* FindPicture(const std::string& resource) const;
  const std::vector<std::filesystem::path>& Written() const { return written_; }

 private:
  void Claim(const std::filesystem::path& path);

  std::filesystem::path folder_;
  std::vector<std::filesystem::path> written_;
  std::map<std::string, PictureInfo> pictures_;
  std::ostream* report_ = nullptr;
};

}  // namespace assetgen
