#pragma once

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace dotori {

// Draws the worn weapon, head piece and shield on the character; rings have no picture. Redrawn
// at start, after every change of what is worn and after a rebirth.
class PlayerEquipSpriteLoad : public engine::Component {
 public:
  // 0 the weapon, 1 the head piece, 2 the shield.
  std::array<engine::ComponentRef<engine::SpriteRenderer>, 3> equip_sprites;

  PlayerEquipSpriteLoad();

  void SetSprite();

  // The picture a worn piece of this code shows at one of the three places.
  static std::string WornSpritePath(int place, int code);
};

// Gives the character's animated body the three pictures, each on the anchor its frames carry
// ("hand", "head", "shield"), and the component that fills them, on the character itself.
PlayerEquipSpriteLoad& AddWornEquipment(engine::GameObject& character, engine::GameObject& body, int body_order);

}  // namespace dotori
