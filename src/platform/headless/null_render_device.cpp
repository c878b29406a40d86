/*
 * Stands in for a drawing device without producing pixels. LoadTexture reads a picture's size from
 * its PNG header and hands out an id that Info turns back into that size. Text is measured with
 * the opened fonts, or by a fixed rule when they fail to open. Between BeginFrame and EndFrame the
 * draw methods pass their arguments to Record, which keeps them only while recording is on.
 */
#include "platform/headless/null_render_device.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

#include "platform/core/log.h"

namespace engine {
namespace {

// PNG stores its integers high byte first; building the value by shifts gives the same result on
// any host byte order.
std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// The picture's size from its header: signature, then the IHDR chunk with width and height.
std::optional<TextureInfo> ReadPngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type, then
  // 4 each for width and height.
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  if (in.gcount() != static_cast<std::streamsize>(head.size())) return std::nullopt;
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return std::nullopt;
  if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
  const std::uint32_t w = BigEndian32(&head[16]);
  const std::uint32_t h = BigEndian32(&head[20]);
  // Sizes from 1 to 32768 pass, so the casts to int below can't overflow.
  if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) return std::nullopt;
  return TextureInfo{static_cast<int>(w), static_cast<int>(h)};
}

// Width of one line by a fixed rule: wide scripts (Hangul, CJK) take the full size, the rest half.
TextureInfo ApproximateText(std::string_view utf8, int size) {
  if (utf8.empty()) return {};
  int narrow = 0;
  int wide = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits give the length of the UTF-8 sequence. A stray or invalid byte
    // counts as one narrow character, so the loop moves on for malformed text too.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 1;
    // Length stands in for script: Hangul and CJK take three or four bytes, but so do other
    // characters such as the euro sign, which count as wide too.
    if (length >= 3) {
      ++wide;
    } else {
      ++narrow;
    }
    i += length;
  }
  // Two narrow and one wide character at size 20 give 20 * (1 + 1) = 40 wide and 23 high.
  const int width = static_cast<int>(std::lround(static_cast<float>(size) * (0.5f * static_cast<float>(narrow) +
                                                                           static_cast<float>(wide))));
  return {width, static_cast<int>(std::lround(static_cast<float>(size) * 1.15f))};
}

}  // namespace

NullRenderDevice::NullRenderDevice(std::filesystem::path asset_dir, const FontPaths& fonts, int width, int height)
    : asset_dir_(std::move(asset_dir)), width_(width), height_(height) {
  std::string error;
  fonts_ = SdlFonts::Open(fonts, error);
  // Not an error for the caller: fonts_ stays null and MeasureText takes the fixed rule.
  if (!fonts_) LogOnce("headless-font", error + "; measuring text by a fixed rule");
}

void NullRenderDevice::Resize(int width, int height) {
  width_ = width;
  height_ = height;
}

std::optional<TextureId> NullRenderDevice::LoadTexture(std::string_view resource_path) {
  auto it = by_path_.find(resource_path);
  if (it != by_path_.end()) return it->second;
  std::optional<TextureId> id;
  if (auto info = ReadPngSize(asset_dir_ / (std::string(resource_path) + ".png"))) {
    textures_.push_back(*info);
    // The id is the size after the push, so the first texture gets 1 and Info subtracts 1 to find
    // it.
    id = TextureId{static_cast<std::uint32_t>(textures_.size())};
  }
  // Misses are stored as well, so an absent or unreadable picture is looked for on disk once, and
  // one added later under that path isn't noticed.
  by_path_.emplace(std::string(resource_path), id);
  return id;
}

TextureInfo NullRenderDevice::Info(TextureId texture) const {
  if (!texture || texture.value > textures_.size()) return {};
  return textures_[texture.value - 1];
}

void NullRenderDevice::BeginFrame(Color) {
  // Cleared here and not in EndFrame, so the finished frame's calls can be read until the next
  // frame begins.
  calls_.clear();
  in_frame_ = true;
}

void NullRenderDevice::Record(DrawCall call) {
  if (recording_ && in_frame_) calls_.push_back(std::move(call));
}

void NullRenderDevice::DrawTexture(TextureId texture, const RectF&, const RectF& dest, float degrees, bool flip_x,
                                   bool flip_y, Color tint) {
  Record({DrawCall::Kind::Texture, texture, dest, degrees, flip_x, flip_y, tint, {}, 0});
}

void NullRenderDevice::FillRect(const RectF& dest, Color color) {
  Record({DrawCall::Kind::Fill, {}, dest, 0.0f, false, false, color, {}, 0});
}

void NullRenderDevice::DrawRect(const RectF& dest, Color color) {
  Record({DrawCall::Kind::Outline, {}, dest, 0.0f, false, false, color, {}, 0});
}

// Only the vertex count and the first vertex's color are kept; dest stays at its default.
void NullRenderDevice::DrawTriangles(TextureId texture, std::span<const Vertex> vertices) {
  DrawCall call;
  call.kind = DrawCall::Kind::Triangles;
  call.texture = texture;
  call.vertices = vertices.size();
  if (!vertices.empty()) call.color = vertices.front().color;
  Record(std::move(call));
}

// Clipping is neither applied nor recorded, so Calls also holds draws that lie outside the clip.
void NullRenderDevice::SetClip(std::optional<RectI>) {}

TextureInfo NullRenderDevice::MeasureText(std::string_view utf8, const TextStyle& style) {
  if (fonts_) return fonts_->Measure(utf8, style.size, style.bold);
  return ApproximateText(utf8, style.size);
}

void NullRenderDevice::DrawText(std::string_view utf8, const TextStyle& style, Vec2 top_left, float scale) {
  // Record would drop the call anyway; leaving early saves measuring the text.
  if (!recording_) return;
  const TextureInfo size = MeasureText(utf8, style);
  Record({DrawCall::Kind::Text,
          {},
          {top_left.x, top_left.y, static_cast<float>(size.width) * scale, static_cast<float>(size.height) * scale},
          0.0f,
          false,
          false,
          style.color,
          std::string(utf8),
          0});
}

void NullRenderDevice::EndFrame() {
  in_frame_ = false;
  ++frames_;
}

bool NullRenderDevice::SaveScreenshot(const std::string&) { return false; }

}  // namespace engine
