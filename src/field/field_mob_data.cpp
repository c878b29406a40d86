/*
 * Looks up which mob kind and strength step the field hunts, from the indices in GameManager and
 * the tables in DataManager. Both lookups return by value, so callers hold no pointer into the
 * tables.
 */
#include "field/field_mob_data.h"

#include <cstddef>
#include <string>

#include "data/data_manager.h"
#include "platform/core/log.h"
#include "shell/game_manager.h"

namespace dotori {
namespace {

int FieldMobLevelIndex() { return GameManager::instance ? GameManager::instance->mob_level_index : 0; }

}  // namespace

int FieldMobIndex() { return GameManager::instance ? GameManager::instance->mob_index : 1; }

MobDefaultData FieldMobKind() {
  const int code = FieldMobIndex();
  if (DataManager::instance) {
    if (const MobDefaultData* kind = DataManager::instance->mob_default_dict.Find(code)) return *kind;
  }
  // Reached when the table lacks the code and also when there is no DataManager. The code is part
  // of the key, so each bad one is logged separately.
  engine::LogOnce("mob-kind:" + std::to_string(code), "mob kind " + std::to_string(code) + " is not in the catalog");
  return MobDefaultData{};
}

MobLevelData FieldMobLevel() {
  const int index = FieldMobLevelIndex();
  // A negative index is turned away before the cast, which would wrap it to a huge unsigned value.
  if (DataManager::instance && index >= 0) {
    const auto& list = DataManager::instance->mob_level_list;
    const auto at = static_cast<std::size_t>(index);
    if (at < list.size()) return list[at].DeepCopy();
  }
  engine::LogOnce("mob-level:" + std::to_string(index),
                  "mob level index " + std::to_string(index) + " is not in the catalog");
  return MobLevelData{};
}

}  // namespace dotori
