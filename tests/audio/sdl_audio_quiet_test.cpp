// Without a sound card the game says so in one line of its own; the sound library's own
// diagnostics ("ALSA lib ...") do not reach the terminal.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>


#include <cstdio>
#include <string>

#include "platform/sdl/sdl_audio_device.h"
#include "support/temp_folder.h"

namespace {

TEST(SdlAudioQuietTest, AlsaWithoutASoundCardPrintsOnlyTheGamesLine) {
  test_support::TempFolder folder;
  const auto captured = folder.path() / "stderr.txt";
  // ALSA by name, as SDL picks it on a desktop with no sound server; on a machine with a card it
  // simply opens and nothing is printed either way.
  ASSERT_EQ(setenv("SDL_AUDIODRIVER", "alsa", 1), 0);
  std::fflush(stderr);
  const int saved = dup(2);
  ASSERT_GE(saved, 0);
  std::FILE* file = std::fopen(captured.c_str(), "w");
  ASSERT_NE(file, nullptr);
  dup2(fileno(file), 2);
  {
    engine::SdlAudioDevice device(folder.path());
    std::fflush(stderr);
  }
  dup2(saved, 2);
  close(saved);
  std::fclose(file);
  const std::string text = test_support::ReadBytes(captured);
  EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
  // The game's own line, when there is no device, is one line.
  if (!text.empty()) {
    EXPECT_EQ(text.rfind("Audio: no sound device", 0), 0u) << text;
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
  }
}

}  // namespace
