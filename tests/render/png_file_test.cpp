/*
 * Checks that a surface saved as PNG loads again with the same pixels, and that loading gives null
 * and a message when there is no usable picture. The bad inputs are test parameters, each tried in
 * a temporary folder of its own.
 */
#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace engine {
namespace {

// Steps down by pitch in bytes, since rows may be padded, and only then indexes whole pixels. The
// surface must have four bytes a pixel, with x and y inside it.
std::uint32_t& Pixel(SDL_Surface& s, int x, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) + y * s.pitch)[x];
}

// Every channel, transparency included, comes back as it was written.
TEST(PngFileTest, APictureWrittenReadsBackPixelForPixel) {
  test_support::TempFolder folder;
  const std::string path = (folder.path() / "round.png").string();
  SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_TRUE(picture);
  for (int y = 0; y < 3; ++y) {
    // The factor runs from 1 to 15, so the pixels all differ and no channel carries into the next;
    // the last is 0x0f1e2d3c.
    for (int x = 0; x < 5; ++x) Pixel(*picture, x, y) = 0x01020304u * static_cast<std::uint32_t>(x + 5 * y + 1);
  }
  // Premultiplied alpha would lose this colour.
  Pixel(*picture, 0, 0) = 0x00ffffffu;  // fully transparent white
  Pixel(*picture, 1, 0) = 0x80ff0000u;  // half-transparent red
  std::string error;
  ASSERT_TRUE(SavePng(*picture, path, error)) << error;
  SurfacePtr back = LoadPng(path, error);
  ASSERT_TRUE(back) << error;
  // Format and size are asserted first because Pixel relies on them.
  ASSERT_EQ(back->format->format, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_EQ(back->w, 5);
  ASSERT_EQ(back->h, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Pixel(*back, x, y), Pixel(*picture, x, y)) << x << ", " << y;
  }
}

// The name also becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct BadFile {
  const char* name;
  std::vector<char> bytes;
};

class PngBadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(PngBadFileTest, AFileThatIsNoPictureGivesNoneAndSaysWhy) {
  test_support::TempFolder folder;
  const std::string path = (folder.path() / "bad.png").string();
  // Empty bytes stand for two cases: "empty" writes a file of no length, "missing" writes no file.
  if (!GetParam().bytes.empty() || std::string(GetParam().name) == "empty") {
    std::ofstream(path, std::ios::binary).write(GetParam().bytes.data(), static_cast<std::streamsize>(GetParam().bytes.size()));
  }
  std::string error;
  EXPECT_FALSE(LoadPng(path, error));
  EXPECT_FALSE(error.empty());
}

// The header announces 13 bytes of data but only two follow, so the signature matches and the data
// runs out later.
std::vector<char> Truncated() {
  // The signature and the start of a header, then nothing.
  return {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0};
}

INSTANTIATE_TEST_SUITE_P(Files, PngBadFileTest,
                         ::testing::Values(BadFile{"missing", {}}, BadFile{"empty", {}},
                                           BadFile{"text", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}},
                                           BadFile{"truncated", Truncated()}),
                         [](const ::testing::TestParamInfo<BadFile>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace engine
