/*
 * Reports the drops lying in the drop folder to the state dump, one record per child, through a
 * callback that reads the current scene whenever it runs. ItemDrop tags an item one second after
 * it appears, so a fresh item can be listed without that tag.
 */
#include "field/drop_state_dump.h"

#include <nlohmann/json.hpp>

#include "field/drop_names.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/state_dump.h"

namespace dotori {
namespace {

nlohmann::json DropsSection() {
  nlohmann::json drops = nlohmann::json::array();
  const engine::Scene* scene = engine::Scene::Current();
  const engine::GameObject* folder = scene != nullptr ? scene->Find(drop_names::kDropFolder) : nullptr;
  if (folder == nullptr) return drops;
  for (std::size_t i = 0; i < folder->ChildCount(); ++i) {
    const engine::GameObject& drop = folder->Child(i);
    if (drop.IsRemoved()) continue;
    drops.push_back({{"name", drop.name()}, {"tag", drop.tag()}, {"x", drop.position().x}, {"y", drop.position().y}});
  }
  return drops;
}

}  // namespace

void RegisterDropStateDump() { engine::StateDump::Register("drops", DropsSection); }

}  // namespace dotori
