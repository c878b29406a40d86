#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/equip_data.h"
#include "data/inventory_data.h"
#include "data/item_data.h"
#include "data/mob_default_data.h"
#include "data/mob_level_data.h"
#include "data/ordered_map.h"
#include "data/player_data.h"
#include "data/record_data.h"
#include "data/single_instance.h"
#include "data/skill_data.h"
#include "platform/core/component.h"

namespace dotori {

// The registry: owns the player's records, the content catalogs and the type-name tables.
// The loader replaces the records wholesale, so nothing keeps a copy of its own.
class DataManager : public engine::Component {
 public:
  // The registered registry; empty before one is created and after it is destroyed.
  static inline SingleInstance<DataManager> instance;

  DataManager() = default;
  ~DataManager() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  PlayerData player_data;
  RecordData record_data;
  OrderedMap<std::int32_t, MobDefaultData> mob_default_dict;
  std::vector<MobLevelData> mob_level_list;
  OrderedMap<std::int32_t, std::int64_t> exp_dict;
  OrderedMap<std::int32_t, EquipData> equip_dict;
  OrderedMap<std::int32_t, ItemData> item_dict;
  InventoryData inventory_data;
  SkillMap skill_data;
  OrderedMap<std::int32_t, std::string> equip_type_dict;
  OrderedMap<std::int32_t, std::string> item_type_dict;
  OrderedMap<std::int32_t, std::string> equip_potential_dict;

 private:
  void SetTypeNames();
};

}  // namespace dotori
