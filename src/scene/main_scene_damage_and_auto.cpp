/*
 * Builds two separate areas: the damage numbers, whose manager listens to the boss and time attack
 * controllers, and the auto button, which carries the AutoPlay component itself. BuildAutoPlay
 * finds the player controls, the player and the waypoints by name and hands AutoPlay references to
 * them. Those objects have to exist before it runs, since one that is not found is skipped and its
 * reference stays unset.
 */
#include <string>
#include <vector>

#include "boss/boss_controller.h"
#include "boss/time_attack_controller.h"
#include "field/auto_attack_zone_builder.h"
#include "field/auto_play.h"
#include "field/damage_floating_manager.h"
#include "field/damage_floating_state_dump.h"
#include "field/field_names.h"
#include "field/hud_bottom_row.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/zero_padded.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scene/hud_button_art.h"
#include "scene/main_scene_areas.h"
#include "scene/main_scene_paths.h"
#include "scene/ui_art.h"
#include "scene/ui_factory.h"
#include "shell/game_manager.h"

namespace dotori {
namespace {

using engine::GameObject;

// The leftmost of the controls in the bottom strip.
constexpr engine::Vec2 kAutoButtonAt = hud_bottom_row::kAutoAt;
constexpr engine::Vec2 kAutoButtonSize{hud_bottom_row::kButtonSize, hud_bottom_row::kButtonSize};
// AddPictureAndCaption makes the caption strip 1.2 times the font size, here 22 * 1.2 = 26.4 high.
constexpr int kAutoCaptionFont = 22;
constexpr float kAutoPictureShare = 0.48f;

// Skips null, so the result of a failed FindChild can be passed straight in and the list holds
// only objects that were found.
void Add(GameObject* object, std::vector<engine::ObjectRef>& to) {
  if (object != nullptr) to.push_back(object->Ref());
}

}  // namespace

void BuildDamageNumbers(engine::Scene& scene) {
  DamageFloatingManager::RegisterTemplates();
  RegisterDamageFloatingStateDump();
  scene.BeginBuild();
  engine::GameObject& folder = scene.CreateObject(field_names::kDamageFloatingFolder);
  auto& manager = scene.CreateObject("DamageFloatingManager").AddComponent<DamageFloatingManager>();
  manager.damage_floating_folder = folder.Ref();
  // Both controllers raise their own event, so each needs its own subscription for its hits to
  // show numbers.
  manager.ListenTo(BossController::ShowDamageFloating);
  manager.ListenTo(TimeAttackController::ShowDamageFloating);
  scene.EndBuild();
}

void BuildAutoPlay(GameObject& hud) {
  engine::Scene& scene = hud.scene();
  GameObject& button = ui::Box(hud, paths::kAutoButton, {1.0f, 1.0f}, {1.0f, 1.0f}, kAutoButtonAt, kAutoButtonSize);
  // No action is given yet because AutoPlay does not exist at this point; the listener is added
  // once the component can be referenced.
  engine::Button& click = ui::AddButton(button, ui_art::kButton, "", kAutoCaptionFont, nullptr);
  AddPictureAndCaption(button, hud_art::kAuto, "자동", kAutoCaptionFont, kAutoPictureShare);
  AddKeyHint(button, "Tab", kKeyHintInCorner);
  AutoPlay& auto_play = button.AddComponent<AutoPlay>();
  // Dereferenced without a check, so the button must already carry its own Image here. The picture
  // added above is a child and is not the one found.
  engine::Image& image = *button.GetComponent<engine::Image>();
  auto_play.auto_button = image.RefAs(&image);
  const engine::ComponentRef<AutoPlay> ref = auto_play.RefAs(&auto_play);
  // In a time attack the same button switches only the automatic attacks.
  click.onClick.AddListener([ref] {
    AutoPlay* target = ref.Get();
    if (target == nullptr) return;
    // The mode is read at each press and not while building, so one listener serves both kinds of
    // play.
    if (GameManager::time_attack_mode) {
      target->TimeAttackButton();
    } else {
      target->AutoButton();
    }
  });

  if (GameObject* controls = hud.FindChild(field_names::kPlayerControls)) {
    Add(controls->FindChild(field_names::kJoystick), auto_play.move_button);
    Add(controls->FindChild(field_names::kAttackButton), auto_play.skill_button);
    // The number is padded to two digits, so the names end in 01, 02 and 03. These buttons join
    // the attack button in the same list.
    for (int i = 1; i <= 3; ++i) {
      Add(controls->FindChild(field_names::kSkillButtonPrefix + engine::ZeroPadded(i, 2)), auto_play.skill_button);
    }
  }
  if (GameObject* player = scene.Find(field_names::kPlayer)) {
    auto_play.player = player->Ref();
    // The zone is built on the player, so without a player there is neither a zone nor an attack
    // area.
    auto_play.auto_attack_collider = BuildAutoAttackZone(*player).Ref();
    if (GameObject* swing = player->FindChild(std::string(field_names::kAttackAreas) + "/AttackArea")) {
      auto_play.attack_area = swing->Ref();
    }
  }
  for (int i = 0; i < AutoPlay::kPointCount; ++i) {
    const std::string point =
        std::string(field_names::kAutoPlayPoints) + "/" + field_names::kWaypointPrefix + std::to_string(i);
    // The index in the waypoint's name is also its place in region_point, so a missing waypoint
    // leaves its own entry unset and does not shift the others.
    if (GameObject* waypoint = scene.Find(point)) auto_play.region_point[static_cast<std::size_t>(i)] = waypoint->Ref();
  }
}

}  // namespace dotori
