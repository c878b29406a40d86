#include "tutorial_pages/characters.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "data/data_manager.h"
#include "persistence/prefs_database.h"
#include "platform/core/time.h"
#include "shell/game_manager.h"
#include "tutorial_pages/page_studio.h"

namespace dotori::pages {
namespace {

// The first launch: the tutorial closed (it pauses the game, so the update gift comes five
// seconds of play after it) and the update gift taken.
constexpr const char* kFirstLaunch =
    "wait 0.5\nclick Canvas/Popups/TutorialPopup/CloseButton\nwait 5.5\nclick Canvas/Dialogs/UpdateDialog/OkButton\n"
    "wait 0.5\n";

struct Owned {
  std::int32_t code;
  std::int32_t count;
};

struct Worn {
  std::int32_t weapon;
  std::int32_t head;
  std::int32_t shield;
  std::int32_t ring;
};

struct Save {
  std::int32_t level;
  std::int64_t exp_percent;
  std::int64_t gold;
  std::int32_t str;
  std::int32_t dex;
  std::int32_t luk;
  std::int32_t remain_sp;
  std::int32_t hp;
  std::int32_t rebirths;
  Worn worn;
  std::initializer_list<std::int32_t> spare_equipment;
  std::initializer_list<Owned> items;
  std::initializer_list<Owned> skills;  // code and level (as the count)
  std::int32_t mob_index;
  std::int32_t mob_level;
};

constexpr std::initializer_list<Owned> kBag = {
    {1, 30}, {2, 12}, {4, 3}, {5, 3}, {1001, 5}, {1002, 3}, {1011, 1}, {2001, 4}, {2003, 1}, {3002, 2}, {3003, 1}, {3004, 1}};

const Save kHunter{45, 62, 2480000, 60, 30, 25, 0, 1500, 0, {5037, 5025, 5003, 5013},
                   {5004, 5008, 5020}, kBag, {{1, 5}, {2, 3}, {9, 3}, {10, 1}, {11, 1}}, 4, 0};
const Save kVeteran{120, 37, 38000000, 300, 90, 60, 12, 6200, 1, {5061, 5054, 5059, 5017},
                    {5064, 5057}, kBag, {{1, 20}, {2, 12}, {9, 10}, {10, 8}, {11, 5}}, 10, 9};

void Wear(InventoryData& inventory, std::int32_t code, std::int32_t& worn_index) {
  EquipData piece = DataManager::instance->equip_dict.at(code).DeepCopy();
  piece.is_equip = true;
  inventory.equip_list.push_back(std::move(piece));
  worn_index = static_cast<std::int32_t>(inventory.equip_list.size()) - 1;
}

void MakeSave(const Save& save) {
  DataManager& data = *DataManager::instance;
  PlayerData& player = data.player_data;
  player.SetLevel(save.level);
  // A share of what the level asks for, so the bar reads as a level on its way.
  player.SetExp(data.exp_dict.at(save.level) * save.exp_percent / 100);
  player.SetGold(save.gold);
  player.SetMyStr(save.str);
  player.SetMyDex(save.dex);
  player.SetMyLuk(save.luk);
  player.SetRemainSp(save.remain_sp);
  player.SetTotalHP(save.hp);
  player.SetCurrentHP(save.hp);

  InventoryData& inventory = data.inventory_data;
  inventory = InventoryData{};
  Wear(inventory, save.worn.weapon, inventory.equip_weapon_index);
  Wear(inventory, save.worn.head, inventory.equip_head_index);
  Wear(inventory, save.worn.shield, inventory.equip_shield_index);
  Wear(inventory, save.worn.ring, inventory.equip_ring_index);
  for (std::int32_t code : save.spare_equipment) inventory.equip_list.push_back(data.equip_dict.at(code).DeepCopy());
  for (const Owned& item : save.items) {
    ItemData copy = data.item_dict.at(item.code).DeepCopy();
    copy.count = item.count;
    inventory.item_dict.Add(item.code, copy);
  }
  for (const Owned& skill : save.skills) data.skill_data.at(skill.code).level = skill.count;

  PrefsDatabase& prefs = *PrefsDatabase::instance;
  prefs.nickname = "도토리";
  prefs.rebirth_count = save.rebirths;
  prefs.equip_potion_code = 1;
  prefs.use_skill01 = 9;
  prefs.use_skill02 = 10;
  prefs.use_skill03 = 11;
  prefs.mob_index = save.mob_index;
  prefs.mob_level = save.mob_level;
  GameManager::instance->SaveAllData();
}

}  // namespace

bool StartAs(PageStudio& studio, Character character, std::string& error) {
  studio.Load();
  if (!studio.Play(kFirstLaunch, error)) return false;
  // However the tutorial was left, the game runs on.
  engine::Time::SetTimeScale(1.0f);
  MakeSave(character == Character::Hunter ? kHunter : kVeteran);
  studio.Load();
  // Past the loading panel, with the worn pieces drawn and the figures worked out.
  studio.RunFor(3.5);
  // Whole again after the figures were worked out from the equipment.
  PlayerData& player = DataManager::instance->player_data;
  player.SetCurrentHP(player.GetTotalHP());
  studio.Frame();
  return true;
}

}  // namespace dotori::pages
