/*
 * Assembles the playable character as a small object tree: a root with the physics body, and below
 * it the drawn model, the ground sensor and a folder of attack areas. BuildCharacter calls the
 * helpers in turn between BeginBuild and EndBuild. The root's PlayerAttackCollider is the link to
 * the areas, because it receives a reference to each one as it is built. The camera is pointed at
 * the root last, once the root has its position.
 */
#include "field/character_builder.h"

#include <cstdio>
#include <string>

#include "field/attack_area_layout.h"
#include "field/camera_controller.h"
#include "field/character_animation.h"
#include "field/continuous_skill.h"
#include "field/field_layout.h"
#include "field/field_names.h"
#include "field/ground_sensor.h"
#include "field/player_attack_collider.h"
#include "field/player_controller.h"
#include "field/player_hit.h"
#include "field/player_sprite_blink.h"
#include "field/skill_cast_effect.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/capsule_collider_2d.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/core/zero_padded.h"

namespace dotori {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace layout = field_layout;
namespace areas = attack_area_layout;

constexpr int kCharacterOrder = 10;
constexpr Vec2 kSensorSize{0.4f, 0.1f};

void BuildBody(GameObject& root) {
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  // Without this, contacts could tip the capsule over and turn the model and areas hanging from
  // it.
  body.SetFixedRotation(true);
  body.SetMass(1.0f);
  body.SetSleepingAllowed(false);
  // The height is twice the half-height, so the capsule's lower end lies kCharacterHalfHeight
  // below the root, where the model and the sensor are placed.
  auto& capsule =
      root.AddComponent<engine::CapsuleCollider2D>(Vec2{layout::kCharacterWidth, 2.0f * layout::kCharacterHalfHeight});
  capsule.SetLayer(engine::PhysicsLayer::Player);
  // Walking is a change of position, so a wall or a platform's edge should not hold it back.
  capsule.SetFriction(0.0f);
}

void BuildModel(GameObject& root) {
  GameObject& model = root.scene().CreateObject(field_names::kModel, &root);
  // The pictures stand on their feet, which are at the bottom of the capsule.
  model.SetLocalPosition({0.0f, -layout::kCharacterHalfHeight});
  model.AddComponent<engine::SpriteRenderer>().SetSortingOrder(kCharacterOrder);
  model.AddComponent<engine::Animator>(CharacterAnimation::Build());
}

void BuildGroundSensor(GameObject& root) {
  GameObject& sensor = root.scene().CreateObject(field_names::kGroundSensor, &root);
  sensor.SetLocalPosition({0.0f, -layout::kCharacterHalfHeight});
  auto& box = sensor.AddComponent<engine::BoxCollider2D>(kSensorSize);
  // A trigger reports overlaps without pushing, so the sensor can reach into the floor without
  // lifting the character.
  box.SetIsTrigger(true);
  box.SetLayer(engine::PhysicsLayer::Trigger);
  sensor.AddComponent<GroundSensor>();
}

GameObject& BuildArea(GameObject& folder, const areas::AreaSpec& spec) {
  // Slot 0 is the plain attack; slot 3, for example, becomes "SkillArea03".
  const std::string name = spec.slot == 0 ? std::string("AttackArea") : "SkillArea" + engine::ZeroPadded(spec.slot, 2);
  GameObject& area = folder.scene().CreateObject(name, &folder);
  for (const areas::AreaBox& piece : spec.boxes) {
    auto& box = area.AddComponent<engine::BoxCollider2D>(piece.size);
    box.SetOffset(piece.offset);
    box.SetIsTrigger(true);
    box.SetLayer(engine::PhysicsLayer::Trigger);
  }
  if (spec.lingering) {
    auto& linger = area.AddComponent<ContinuousSkill>();
    linger.attack_type = spec.lingering_type;
    linger._skill_term = spec.skill_term;
  } else {
    area.AddComponent<PlayerAttackCollider>().attack_type = spec.slot;
  }
  return area;
}

void BuildAttackAreas(GameObject& root, PlayerAttackCollider& areas_switch) {
  GameObject& folder = root.scene().CreateObject(field_names::kAttackAreas, &root);
  for (const areas::AreaSpec& spec : areas::Areas()) {
    GameObject& area = BuildArea(folder, spec);
    if (spec.slot == 0) {
      areas_switch.attack_collider = area.Ref();
    } else {
      // Skill slots start at 1 but the array at 0, so slot 1 goes to element 0.
      areas_switch.skill_collider[static_cast<std::size_t>(spec.slot - 1)] = area.Ref();
    }
    // Areas start hidden and are shown later through the stored references, at the animation's
    // AttackAreaEnable points.
    area.SetActive(false);
  }
}

void FollowWithCamera(engine::Scene& scene, GameObject& root) {
  GameObject* camera = scene.Find(field_names::kCamera);
  if (camera == nullptr) return;
  if (auto* follow = camera->GetComponent<CameraController>()) {
    follow->Target = root.Ref();
    // Placing the camera at its goal now spares the player a smoothed glide from wherever it
    // stood. GoalY supplies the height, so the first frame already respects the framed limits.
    camera->SetPosition({root.position().x, follow->GoalY(root.position().y)});
  }
}

}  // namespace

GameObject& BuildCharacter(engine::Scene& scene) {
  RegisterSkillCastEffectTemplates();
  scene.BeginBuild();
  GameObject& root = scene.CreateObject(field_names::kPlayer);
  root.SetTag("Player");
  root.SetPosition(layout::kCharacterStart);
  BuildBody(root);
  BuildModel(root);
  BuildGroundSensor(root);
  root.AddComponent<PlayerController>();
  // This must exist before the areas, since BuildAttackAreas fills in its references.
  auto& areas_switch = root.AddComponent<PlayerAttackCollider>();
  BuildAttackAreas(root, areas_switch);
  root.AddComponent<PlayerHit>();
  root.AddComponent<PlayerSpriteBlink>();
  root.AddComponent<SkillCastEffect>();
  FollowWithCamera(scene, root);
  scene.EndBuild();
  return root;
}

}  // namespace dotori
