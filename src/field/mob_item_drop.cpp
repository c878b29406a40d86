/*
 * Spawns the drops of a kill. MobHit's two events lead to RandomDrop, which rolls through both
 * catalogs, and to GoldDrop, which always makes one coin. Both end in GenerateItem, which places
 * the template, sets its picture and writes what it is worth into the object's name. The rolls
 * share the player's luck and the kind's rate, while the stored rate counts for items alone.
 */
#include "field/mob_item_drop.h"

#include <cstddef>
#include <cstdio>

#include "data/data_manager.h"
#include "field/drop_names.h"
#include "field/item_drop.h"
#include "field/mob_hit.h"
#include "persistence/prefs_database.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/core/zero_padded.h"
#include "shell/game_manager.h"

namespace dotori {
namespace {

// The level of the mobs the field hunts; 0 (no equipment in the band) without a game state or
// with a level index that the list does not hold.
int MapLevel() {
  const GameManager* game = GameManager::instance.get();
  if (game == nullptr || game->mob_level_index < 0) return 0;
  const auto index = static_cast<std::size_t>(game->mob_level_index);
  return index < game->level_list.size() ? game->level_list[index] : 0;
}

float StoredDropRate() { return PrefsDatabase::instance ? PrefsDatabase::instance->drop_rate : 1.0f; }

}  // namespace

MobItemDrop::MobItemDrop() : drop_template(drop_names::kDropTemplate) {
  Listen(MobHit::ItemDrop, [this](engine::Vec2 v, float mob_drop_rate) { RandomDrop(v, mob_drop_rate); });
  Listen(MobHit::GoldDrop, [this](engine::Vec2 v, int a) { GoldDrop(v, a); });
}

// Each limit belongs to the next picture: 49 gold gives picture 1 and 50 gives 2. Amounts of 1000
// and more share picture 5.
int MobItemDrop::CoinPicture(int reward_gold) {
  if (reward_gold < 50) return 1;
  if (reward_gold < 100) return 2;
  if (reward_gold < 200) return 3;
  if (reward_gold < 1000) return 4;
  return 5;
}

void MobItemDrop::GoldDrop(engine::Vec2 drop_position, int reward_gold) {
  // For a coin the code is just the picture number; the amount travels separately.
  GenerateItem(kCoin, CoinPicture(reward_gold), drop_position, reward_gold);
}

void MobItemDrop::RandomDrop(engine::Vec2 drop_position, float mob_drop_rate) {
  const DataManager* registry = DataManager::instance.get();
  if (registry == nullptr) return;
  // The division is in floating point, so part of a step counts too: a total of 200 adds 0.5.
  const float luk_rate = static_cast<float>(registry->player_data.sum_luk) / LUK_PER_RATE;
  const int map_level = MapLevel();

  for (const auto& [code, piece] : registry->equip_dict) {
    // Each piece has its own roll, so one kill can drop several. With luck 0.5, a mob rate of 1
    // and a weight of 100 the limit is 150, so rolls 0 to 149 of 10000 win. A weight of 0 never
    // wins, as the comparison is strict.
    const int a = engine::Random::Range(0, ROLL_RANGE);
    const bool rolled = (luk_rate + mob_drop_rate) * static_cast<float>(piece.drop_rate) > static_cast<float>(a);
    // On a level 60 map, pieces of level 31 to 60 qualify and level 30 does not.
    const bool in_band = map_level - LEVEL_BAND < piece.level && piece.level <= map_level;
    if (rolled && in_band) GenerateItem(kEquipment, code, drop_position, 0);
  }

  // The drop potion raises items only.
  const float stored_rate = StoredDropRate();
  for (const auto& [code, item] : registry->item_dict) {
    const int a = engine::Random::Range(0, ROLL_RANGE);
    // The three rates add up before the weight applies: 1 + 1 + 0.5 with a weight of 100 wins on
    // rolls below 250.
    if ((stored_rate + mob_drop_rate + luk_rate) * static_cast<float>(item.drop_rate) > static_cast<float>(a)) {
      GenerateItem(kItem, code, drop_position, 0);
    }
  }
}

std::string MobItemDrop::DropSprite(int type, int item_code) {
  switch (type) {
    case kCoin:
      return "Images/Money/money" + std::to_string(item_code);
    case kItem:
      return "Images/Item/" + engine::ZeroPadded(item_code, 4);
    // The folder is named after the piece's type, so the code leads to the piece and its type to
    // the name. A gap at either step gives an empty path.
    case kEquipment: {
      const DataManager* registry = DataManager::instance.get();
      if (registry == nullptr) return {};
      const EquipData* piece = registry->equip_dict.Find(item_code);
      const std::string* type_name = piece != nullptr ? registry->equip_type_dict.Find(piece->type) : nullptr;
      if (type_name == nullptr) return {};
      return "Images/Equip/" + *type_name + "/" + engine::ZeroPadded(item_code, 4);
    }
    default:
      return {};
  }
}

void MobItemDrop::GenerateItem(int type, int item_code, engine::Vec2 drop_position, int reward_gold) {
  const std::string sprite = DropSprite(type, item_code);
  engine::GameObject& drop = scene().Instantiate(drop_template, drop_folder.Get(), drop_position);
  // A template without this component or its picture still becomes a drop; it just keeps the look
  // it came with.
  if (auto* drop_component = drop.GetComponent<ItemDrop>()) {
    if (engine::GameObject* picture = drop_component->item_transfrom.Get()) {
      if (auto* renderer = picture->GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(sprite);
    }
  }
  if (type == kCoin) {
    // The name carries the payload: the amount of gold for a coin, the catalog code for anything
    // else. The tag set here tells the two meanings apart, so name and tag must change together.
    drop.SetName(std::to_string(reward_gold));
    drop.SetTag(drop_names::kGoldTag);
  } else {
    drop.SetName(std::to_string(item_code));
  }
}

}  // namespace dotori
