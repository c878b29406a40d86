/*
 * Keeps the three worn-equipment pictures in step with the inventory's worn indices. Three events
 * lead to SetSprite, which follows each index to a piece, turns its code into a path and hands
 * that to the renderer. AddWornEquipment creates the renderers and stores the references SetSprite
 * works through.
 */
#include "items/player_equip_sprite_load.h"

#include "data/data_manager.h"
#include "items/inventory_manager.h"
#include "persistence/first_connection_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/zero_padded.h"
#include "platform/render/sprite_renderer.h"
#include "progression/rebirth_manager.h"

namespace dotori {
namespace {

// These arrays, the indices in SetSprite and equip_sprites share one order, so a change to one has
// to be made in all of them.
constexpr const char* kFolders[3] = {"Items/Equip/Weapon/", "Items/Equip/Head/", "Items/Equip/Shield/"};
constexpr const char* kAnchors[3] = {"hand", "head", "shield"};
// Drawn over the body, over the body, behind it.
constexpr int kOrderOffsets[3] = {1, 2, -1};

}  // namespace

PlayerEquipSpriteLoad::PlayerEquipSpriteLoad() {
  Listen(FirstConnectionManager::EquipSpriteLoad, [this] { SetSprite(); });
  Listen(InventoryManager::EquipChange, [this] { SetSprite(); });
  Listen(RebirthManager::EquipChange, [this] { SetSprite(); });
}

// The place must be 0 to 2, as it is not checked here. Place 1 with code 12 gives
// Items/Equip/Head/0012.
std::string PlayerEquipSpriteLoad::WornSpritePath(int place, int code) {
  return std::string(kFolders[place]) + engine::ZeroPadded(code, 4);
}

void PlayerEquipSpriteLoad::SetSprite() {
  const DataManager* registry = DataManager::instance.get();
  if (registry == nullptr) return;
  const InventoryData& inventory = registry->inventory_data;
  const int indices[3] = {inventory.equip_weapon_index, inventory.equip_head_index, inventory.equip_shield_index};
  for (int place = 0; place < 3; ++place) {
    engine::SpriteRenderer* renderer = equip_sprites[static_cast<std::size_t>(place)].Get();
    if (renderer == nullptr) continue;
    const int index = indices[place];
    // A worn index that names no piece (only a damaged save has one) draws nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= inventory.equip_list.size()) {
      renderer->SetSprite("");
      continue;
    }
    renderer->SetSprite(WornSpritePath(place, inventory.equip_list[static_cast<std::size_t>(index)].code));
  }
}

PlayerEquipSpriteLoad& AddWornEquipment(engine::GameObject& character, engine::GameObject& body, int body_order) {
  PlayerEquipSpriteLoad& loader = character.AddComponent<PlayerEquipSpriteLoad>();
  for (int place = 0; place < 3; ++place) {
    engine::GameObject& anchor = body.scene().CreateObject(kAnchors[place], &body);
    auto& renderer = anchor.AddComponent<engine::SpriteRenderer>();
    // With a body order of 10 the weapon gets 11, the head piece 12 and the shield 9.
    renderer.SetSortingOrder(body_order + kOrderOffsets[place]);
    loader.equip_sprites[static_cast<std::size_t>(place)] = renderer.RefAs(&renderer);
  }
  // No picture is set here; the renderers get theirs at the next event that runs SetSprite.
  return loader;
}

}  // namespace dotori
