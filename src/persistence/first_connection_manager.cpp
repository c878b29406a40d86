#include "persistence/first_connection_manager.h"

#include <cstdio>
#include <string>

#include "data/data_manager.h"
#include "persistence/prefs_database.h"
#include "persistence/save_problem.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/zero_padded.h"

namespace dotori {
namespace {

constexpr std::int32_t kFirstWeapon = 5001;

// A kit item goes in only when the player has none of it yet.
void AddKitItem(DataManager& data, std::int32_t code, std::int32_t count) {
  if (data.inventory_data.item_dict.ContainsKey(code)) return;
  ItemData item = data.item_dict.at(code).DeepCopy();
  item.count = count;
  data.inventory_data.item_dict.Add(code, std::move(item));
}

}  // namespace

void FirstConnectionManager::Start() {
  Invoke([this] { Init(); }, kInitDelay);
  PrefsDatabase* prefs = PrefsDatabase::instance.get();
  if (prefs == nullptr) {
    engine::Log("start-up: there is no settings holder");
    return;
  }
  // A save that cannot be read waits for the player's choice; it gets neither load nor kit.
  if (SaveProblem::Active()) return;
  // Stored records mean a returning player even when first_login says otherwise: the kit never
  // replaces them.
  if (prefs->returning_player()) {
    prefs->LoadPlayerData();
  } else {
    OpenTutorial.Raise();
    FirstReward();
  }
}

void FirstConnectionManager::FirstReward() {
  DataManager* data = DataManager::instance.get();
  PrefsDatabase* prefs = PrefsDatabase::instance.get();
  if (data == nullptr || prefs == nullptr) return;
  InventoryData& inventory = data->inventory_data;
  inventory.equip_list.push_back(data->equip_dict.at(kFirstWeapon).DeepCopy());
  inventory.equip_list.back().is_equip = true;
  inventory.equip_weapon_index = 0;
  AddKitItem(*data, 4, 5);
  AddKitItem(*data, 5, 5);
  AddKitItem(*data, 1, 10);
  prefs->nickname = "닉네임" + engine::ZeroPadded(engine::Random::Range(0, 100), 2);
  prefs->SaveAllData();
}

void FirstConnectionManager::Init() {
  if (PrefsDatabase* prefs = PrefsDatabase::instance.get()) {
    prefs->first_login = 1;
    prefs->SavePrefData();
  }
  EquipSpriteLoad.Raise();
  InitEquip.Raise();
}

void FirstConnectionManager::FixedUpdate() {
  time += engine::Time::FixedDeltaTime();
  if (time > kAutosaveInterval) {
    // GameManager's SaveAllData only forwards here, and the shell sits above this folder.
    if (PrefsDatabase* prefs = PrefsDatabase::instance.get()) prefs->SaveAllData();
    time = 0.0f;
  }
}

}  // namespace dotori
