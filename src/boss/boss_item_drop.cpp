/*
 * Reacts to the boss's death event by running the drop roll and spawning one object per gold pile
 * or item copy as the results arrive. A drop's name carries its value: the gold amount for a pile,
 * the item code for the rest, with the gold tag telling the two apart.
 */
#include "boss/boss_item_drop.h"

#include "boss/boss_controller.h"
#include "boss/boss_drop_roll.h"
#include "data/data_manager.h"
#include "field/drop_names.h"
#include "field/item_drop.h"
#include "field/mob_item_drop.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"

namespace dotori {

BossItemDrop::BossItemDrop() : drop_template(drop_names::kDropTemplate) {
  Listen(BossController::BossItemDrop, [this](engine::Vec2 at) { BossDrop(at); });
}

void BossItemDrop::BossDrop(engine::Vec2 drop_position) {
  const DataManager* registry = DataManager::instance.get();
  // Without the registry nothing falls, not even the gold.
  if (registry == nullptr) return;
  boss_drop::Roll(*registry, BossController::Mode(), [this, drop_position](int type, int code, int count) {
    if (type == kGold) {
      drop_gold_count = count;
      // For gold, code is the coin picture's number and count the piles, so a count of 3 makes
      // three objects of 1000.
      for (int i = 0; i < drop_gold_count; ++i) GenerateItem(kGold, code, drop_position, boss_drop::kPileGold);
    } else {
      for (int i = 0; i < count; ++i) GenerateItem(type, code, drop_position, 0);
    }
  });
}

void BossItemDrop::GenerateItem(int type, int item_code, engine::Vec2 drop_position, int reward_gold) {
  // The field's drops and the boss's share their pictures and their template.
  const std::string sprite = MobItemDrop::DropSprite(type, item_code);
  engine::GameObject& drop = scene().Instantiate(drop_template, drop_folder.Get(), drop_position);
  // A template lacking the component, picture or renderer still drops, just without the chosen
  // sprite.
  if (auto* drop_component = drop.GetComponent<ItemDrop>()) {
    if (engine::GameObject* picture = drop_component->item_transfrom.Get()) {
      if (auto* renderer = picture->GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(sprite);
    }
  }
  if (type == kGold) {
    drop.SetName(std::to_string(reward_gold));
    drop.SetTag(drop_names::kGoldTag);
  } else {
    drop.SetName(std::to_string(item_code));
  }
}

}  // namespace dotori
