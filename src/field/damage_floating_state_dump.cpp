/*
 * Feeds the state dump with the damage numbers on screen. Registration only hands over a callback;
 * when it runs, it walks the bundles in the floating folder, rebuilds each one's text from its
 * sprites and adds the position. Without a current scene or the folder the array is empty.
 */
#include "field/damage_floating_state_dump.h"

#include <string>

#include <nlohmann/json.hpp>

#include "field/damage_floating_manager.h"
#include "field/field_names.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/state_dump.h"
#include "platform/render/sprite_renderer.h"

namespace dotori {
namespace {

nlohmann::json NumberOf(const engine::GameObject& bundle) {
  // The digits were laid out from the last one to the first.
  std::string text;
  bool taken = false;
  for (std::size_t k = 0; k < bundle.ChildCount(); ++k) {
    const auto* sprite = bundle.Child(k).GetComponent<engine::SpriteRenderer>();
    if (sprite == nullptr) continue;
    const std::string& path = sprite->sprite();
    // One miss sprite settles the whole bundle, whatever digits were read before it.
    if (path == DamageFloatingManager::kMissSprite) return {{"text", "miss"}, {"taken", true}};
    taken = path.starts_with(DamageFloatingManager::kPlayerDigitPrefix);
    // The path's last character is the digit. Children ending in 5, 0, 2, 1 are each put in front,
    // which gives "1205".
    text.insert(text.begin(), path.back());
  }
  return {{"text", text}, {"taken", taken}};
}

nlohmann::json DamageNumbersSection() {
  nlohmann::json numbers = nlohmann::json::array();
  const engine::Scene* scene = engine::Scene::Current();
  const engine::GameObject* folder = scene != nullptr ? scene->Find(field_names::kDamageFloatingFolder) : nullptr;
  if (folder == nullptr) return numbers;
  for (std::size_t i = 0; i < folder->ChildCount(); ++i) {
    const engine::GameObject& bundle = folder->Child(i);
    if (bundle.IsRemoved()) continue;
    nlohmann::json number = NumberOf(bundle);
    number["x"] = bundle.position().x;
    number["y"] = bundle.position().y;
    numbers.push_back(std::move(number));
  }
  return numbers;
}

}  // namespace

void RegisterDamageFloatingStateDump() { engine::StateDump::Register("damage_numbers", DamageNumbersSection); }

}  // namespace dotori
