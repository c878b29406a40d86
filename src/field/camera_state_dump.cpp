/*
 * Registers a callback that reports the camera's and the character's positions as JSON, looking
 * both up by name in the current scene each time it is called.
 */
#include "field/camera_state_dump.h"

#include <nlohmann/json.hpp>

#include "field/field_names.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/state_dump.h"

namespace dotori {
namespace {

nlohmann::json PositionOf(const engine::Scene& scene, const char* name) {
  const engine::GameObject* object = scene.Find(name);
  // A missing object becomes JSON null, so its key stays in the section.
  if (object == nullptr) return nullptr;
  return {{"x", object->position().x}, {"y", object->position().y}};
}

nlohmann::json ViewSection() {
  const engine::Scene* scene = engine::Scene::Current();
  if (scene == nullptr) return nullptr;
  return {{"camera", PositionOf(*scene, field_names::kCamera)}, {"player", PositionOf(*scene, field_names::kPlayer)}};
}

}  // namespace

void RegisterCameraStateDump() { engine::StateDump::Register("view", ViewSection); }

}  // namespace dotori
