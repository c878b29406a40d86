/*
 * Sets up both sides of the drop system: the folder with the spawner that fills it, and the
 * trigger on the character that picks drops up. Each builder creates its objects between
 * BeginBuild and EndBuild, so components and links are in place when the build closes.
 */
#include "field/drop_area_builder.h"

#include "field/drop_names.h"
#include "field/drop_state_dump.h"
#include "field/drop_template.h"
#include "field/mob_item_drop.h"
#include "field/player_item_pick.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_layers.h"

namespace dotori {
namespace {

// A little wider than the character's body, as tall.
constexpr engine::Vec2 kPickAreaSize{0.9f, 1.2f};

}  // namespace

engine::GameObject& BuildDropArea(engine::Scene& scene) {
  // Registered before the spawner exists, so the template's name is already known when a kill
  // first needs a drop.
  RegisterDropTemplate();
  RegisterDropStateDump();
  scene.BeginBuild();
  engine::GameObject& folder = scene.CreateObject(drop_names::kDropFolder);
  engine::GameObject& spawner = scene.CreateObject(drop_names::kMobItemDrop);
  spawner.AddComponent<MobItemDrop>().drop_folder = folder.Ref();
  scene.EndBuild();
  return folder;
}

engine::GameObject& BuildItemPickArea(engine::GameObject& character) {
  engine::Scene& scene = character.scene();
  scene.BeginBuild();
  engine::GameObject& area = scene.CreateObject(drop_names::kItemPickArea, &character);
  auto& box = area.AddComponent<engine::BoxCollider2D>(kPickAreaSize);
  box.SetIsTrigger(true);
  box.SetLayer(engine::PhysicsLayer::Trigger);
  area.AddComponent<PlayerItemPick>();
  scene.EndBuild();
  return area;
}

}  // namespace dotori
