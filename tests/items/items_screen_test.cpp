// The item windows in the real window build under a virtual display: a save prepared by the
// game's own code, scripted clicks, screenshots of what the player sees.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/scenes.h"
#include "data/data_manager.h"
#include "persistence/save_storage.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/scene.h"
#include "platform/input/device_services.h"
#include "platform/input/null_device_services.h"
#include "platform/ui/button.h"
#include "scene/main_scene.h"
#include "scene/main_scene_paths.h"
#include "shell/build_config.h"
#include "shell/game_manager.h"
#include "support/global_state.h"
#include "support/returning_player_save.h"
#include "support/screen_support.h"
#include "support/temp_folder.h"

namespace dotori::items_test {
namespace {

namespace fs = std::filesystem;

using screen_support::PixelAt;
using screen_support::Surface;

Surface Load(const fs::path& path) { return screen_support::LoadRgba(path.string()); }

// How many pixels of a region match.
template <class F>
int Count(const SDL_Surface& s, SDL_Rect r, F match) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) n += match(PixelAt(s, x, y)) ? 1 : 0;
  }
  return n;
}

class ItemsScreenTest : public ::testing::Test {
 protected:
  // A returning player's save: level 120 with a weapon, a helmet and a shield worn, the sword
  // enchanted with both potential sets, scrolls, a book, a random box and a key.
  void PrepareSave() {
    test_support::PrepareReturningPlayerSave(data_, [] {
      DataManager& data = *DataManager::instance;
      data.player_data.level = 120;
      InventoryData& inventory = data.inventory_data;
      inventory.equip_list.clear();
      inventory.item_dict.clear();
      for (const int code : {5046, 5056, 5059, 5016, 5004}) inventory.equip_list.push_back(data.equip_dict.at(code).DeepCopy());
      EquipData& sword = inventory.equip_list[0];
      sword.upgrade_count = 3;
      sword.remain_count = 17;
      sword.offence_power += 12;
      sword.upgrade_option_data->offence_power = 12;
      sword.potential_grade = 2;
      sword.potential_data->option_index = {10, 13, 2};
      sword.additional_potential_grade = 1;
      sword.additional_potential_data->option_index = {15, 9, 9};
      inventory.equip_list[4].is_lock = true;
      // A ring with many stats and both potential sets: its text is longer than its panel.
      EquipData ring = data.equip_dict.at(5018).DeepCopy();
      ring.potential_grade = 3;
      ring.potential_data->option_index = {7, 8, 14};
      ring.additional_potential_grade = 3;
      ring.additional_potential_data->option_index = {16, 17, 5};
      inventory.equip_list.push_back(ring);
      for (int i = 0; i < 4; ++i) inventory.equip_list[static_cast<std::size_t>(i)].is_equip = true;
      inventory.equip_weapon_index = 0;
      inventory.equip_head_index = 1;
      inventory.equip_shield_index = 2;
      inventory.equip_ring_index = 3;
      for (const auto& [code, count] : {std::pair{1001, 5}, std::pair{2003, 2}, std::pair{3002, 1}, std::pair{3003, 1}}) {
        ItemData item = data.item_dict.at(code).DeepCopy();
        item.count = count;
        inventory.item_dict.Set(code, item);
      }
    });
  }

  int Run(const std::string& script) {
    const fs::path script_path = folder_.path() / "items.script";
    std::ofstream(script_path) << script;
    const std::string command = std::string(DOTORI_EXECUTABLE) + " --seed 3 --data-dir " + data_.string() +
                                " --script " + script_path.string() + " > /dev/null 2>&1";
    return std::system(command.c_str());
  }
  fs::path Shot(const char* name) const { return folder_.path() / name; }

  test_support::FreshGlobalState fresh_;
  test_support::TempFolder folder_;
  fs::path data_ = folder_.path() / "data";
};

TEST_F(ItemsScreenTest, TheInventoryTheEnchantEffectTheBoxAndTheWornPieces) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  PrepareSave();
  const std::string inventory = "Canvas/Popups/InventoryPopup";
  const std::string enchant = "Canvas/Popups/EnchantPopup";
  const std::string script =
      "wait 3.5\n"
      "screenshot " + Shot("worn.png").string() + "\n"
      "click Canvas/Hud/MenuButtons/InventoryButton\nwait 0.3\n"
      "click " + inventory + "/Content/SlotList/Slots/0\nwait 0.3\n"
      "screenshot " + Shot("inventory.png").string() + "\n"
      "click " + inventory + "/Content/SlotList/Slots/5\nwait 0.3\n"
      "screenshot " + Shot("long_text.png").string() + "\n"
      "click " + inventory + "/Content/SlotList/Slots/0\nwait 0.3\n"
      "click " + inventory + "/Content/Selection/EnchantButton\nwait 0.3\n"
      "click " + enchant + "/Content/Items/SlotList/Slots/1001\nwait 0.2\n"
      "click " + enchant + "/Content/Items/EnchantButton\nwait 0.6\n"
      "screenshot " + Shot("enchant_effect.png").string() + "\n"
      "wait 1.2\n"
      "screenshot " + Shot("enchant_result.png").string() + "\n"
      "click " + enchant + "/ResultPanel\nwait 0.2\n"
      "click " + enchant + "/CloseButton\nwait 0.3\n"
      "click " + inventory + "/Content/ItemPageTab\nwait 0.2\n"
      "click " + inventory + "/Content/SlotList/Slots/2\nwait 0.2\n"
      "click " + inventory + "/Content/Selection/UseButton\nwait 1.8\n"
      "screenshot " + Shot("box_result.png").string() + "\n";
  ASSERT_EQ(Run(script), 0);

  for (const char* name : {"worn.png", "inventory.png", "enchant_effect.png", "enchant_result.png", "box_result.png"}) {
    ASSERT_TRUE(Load(Shot(name))) << name << ": " << IMG_GetError();
  }
  // Keep the pictures for a look.
  for (const char* name : {"worn.png", "inventory.png", "long_text.png", "enchant_effect.png", "enchant_result.png",
                           "box_result.png"}) {
    std::error_code ignored;
    fs::copy_file(Shot(name), fs::path(DOTORI_BINARY_DIR) / ("items_screen_" + std::string(name)),
                  fs::copy_options::overwrite_existing, ignored);
  }
  // The inventory's stat text in its colours on the dark ground: the yellow level line and the
  // cyan scroll share (the window spans x 213-1067 at 1280x720; the text sits right of 565).
  Surface shown = Load(Shot("inventory.png"));
  const SDL_Rect info{780, 200, 270, 300};
  EXPECT_GT(Count(*shown, info, [](SDL_Color c) { return c.r > 200 && c.g > 180 && c.b < 120; }), 20) << "no yellow";
  EXPECT_GT(Count(*shown, info, [](SDL_Color c) { return c.r < 120 && c.g > 200 && c.b > 200; }), 20) << "no cyan";
  // Mid-effect the window is darkened; after a success the panel shows bright text and sparkles.
  Surface dark = Load(Shot("enchant_effect.png"));
  const SDL_Rect window{240, 150, 800, 480};
  auto brightness = [&window](const SDL_Surface& s) {
    long sum = 0;
    for (int y = window.y; y < window.y + window.h; y += 2) {
      for (int x = window.x; x < window.x + window.w; x += 2) {
        const SDL_Color c = PixelAt(s, x, y);
        sum += c.r + c.g + c.b;
      }
    }
    return sum;
  };
  EXPECT_LT(brightness(*dark), brightness(*shown) * 8 / 10) << "not darkened";
  Surface success = Load(Shot("enchant_result.png"));
  EXPECT_GT(Count(*success, window, [](SDL_Color c) { return c.r > 230 && c.g > 200; }), 500) << "no result";
  Surface box = Load(Shot("box_result.png"));
  EXPECT_GT(Count(*box, window, [](SDL_Color c) { return c.r > 230 && c.g > 230 && c.b > 230; }), 300) << "no reward";
}

}  // namespace
}  // namespace dotori::items_test
