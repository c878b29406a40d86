/*
 * Writes short palette, grid and sprite sources to a temporary folder and runs GeneratePixelArt on
 * them. One test reads back the PNG and the JSON beside it; the others go through ErrorOf, which
 * returns the text of the SourceError, or an empty string when the source was accepted.
 */
#include "assetgen/pixel_art.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "temp_folder.h"

namespace assetgen {
namespace {

std::string ErrorOf(const TempFolder& folder, const std::string& text) {
  const auto source = folder.Write("art.pix", text);
  SourceReader reader;
  Output output(folder.path() / "out");
  try {
    GeneratePixelArt(source, reader, output);
  } catch (const SourceError& error) {
    return error.what();
  }
  return "";
}

const char* kPalette =
    "palette p\n"
    "  . none\n"
    "  k #102030\n"
    "  r #ff0000\n"
    "end\n";

TEST(PixelArt, PaintsTheGridWithThePaletteAndScales) {
  TempFolder folder;
  const auto source = folder.Write("art.pix", std::string(kPalette) +
                                                  "grid g\n"
                                                  "  k.\n"
                                                  "  .r\n"
                                                  "end\n"
                                                  "sprite Test/tile grid=g palette=p scale=2 pivot=1,2 ppu=16\n");
  SourceReader reader;
  Output output(folder.path() / "out");
  GeneratePixelArt(source, reader, output);

  const Image image = LoadPng(folder.path() / "out/Test/tile.png");
  ASSERT_EQ(image.Width(), 4);
  ASSERT_EQ(image.Height(), 4);
  // At scale 2 each grid cell covers 2x2 pixels: (1, 1) still lies in the first k, (2, 1) in the
  // clear cell beside it and (3, 3) in the r.
  EXPECT_EQ(image.At(1, 1), (Rgba{0x10, 0x20, 0x30, 255}));
  EXPECT_EQ(image.At(2, 1).a, 0);
  EXPECT_EQ(image.At(3, 3), (Rgba{255, 0, 0, 255}));

  std::ifstream side(folder.path() / "out/Test/tile.json");
  const auto json = nlohmann::json::parse(side);
  // The pivot 1,2 counts grid cells, not enlarged pixels: 1/2 = 0.5 across and 1 - 2/2 = 0 from
  // the bottom. ppu is written as given, untouched by the scale.
  EXPECT_EQ(json["pivot"], (nlohmann::json{0.5, 0.0}));
  EXPECT_EQ(json["ppu"], 16.0);
}

TEST(PixelArt, CharacterMissingFromThePaletteNamesTheGridRow) {
  TempFolder folder;
  const std::string error = ErrorOf(folder, std::string(kPalette) +
                                                "grid g\n"
                                                "  kk\n"
                                                "  kx\n"
                                                "end\n"
                                                "sprite Test/bad grid=g palette=p\n");
  EXPECT_NE(error.find("art.pix:8: 'x' is not in palette 'p'"), std::string::npos) << error;
}

TEST(PixelArt, FaultsOfTheSourceNameTheirLine) {
  struct Case {
    std::string body;
    std::string message;
  };
  const Case cases[] = {
      {"grid g\n  kk\n  k\nend\n", "art.pix:8: row is 1 wide, the grid's first row 2"},
      {"grid g\n  kk\n", "art.pix:6: 'grid' has no matching 'end'"},
      {"sprite Test/a grid=nope palette=p\n", "art.pix:6: unknown grid 'nope'"},
      {"grid g\n  k\nend\nsprite Test/a grid=g palette=q\n", "art.pix:9: unknown palette 'q'"},
      {"palette q\n  kk #fff\nend\n", "art.pix:7: write one character and its colour"},
      {"palette q\n  k #ggg\nend\n", "art.pix:7: '#ggg' is not a hex colour"},
      {"banana\n", "art.pix:6: unknown word 'banana'"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string error = ErrorOf(folder, std::string(kPalette) + c.body);
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error << "\nwanted: " << c.message;
  }
}

}  // namespace
}  // namespace assetgen
