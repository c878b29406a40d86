/*
 * Builds the "game" section of the state dump as JSON. Registration hands over a function, so the
 * values are read when that function is called and not when it is registered. The section joins
 * the static run flags, the live GameManager's fields, the names of the shown windows and the
 * player's animation state. Parts whose source object is absent are left out.
 */
#include "shell/shell_state_dump.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/state_dump.h"
#include "platform/render/animator.h"
#include "shell/game_manager.h"
#include "shell/popup_ui_manager.h"

namespace dotori {
namespace {

nlohmann::json ShownWindows() {
  // Starts as an array so that a run without a popup manager, or with no window open, yields []
  // and not null.
  nlohmann::json shown = nlohmann::json::array();
  const PopupUiManager* popups = PopupUiManager::instance.get();
  if (popups == nullptr) return shown;
  const std::vector<std::pair<const char*, const engine::ObjectRef*>> windows{
      {"status_popup", &popups->status_popup},         {"boss_popup", &popups->boss_popup},
      {"map_popup", &popups->map_popup},               {"shop_popup", &popups->shop_popup},
      {"inventory_popup", &popups->inventory_popup},   {"enchant_popup", &popups->enchant_popup},
      {"setting_popup", &popups->setting_popup},       {"skill_popup", &popups->skill_popup},
      {"death_popup", &popups->death_popup},           {"boss_clear_button", &popups->boss_clear_button},
      {"tutorial_popup", &popups->tutorial_popup},     {"guide_popup", &popups->guide_popup},
      {"main_dialog_popup", &popups->main_dialog_popup}, {"review_popup", &popups->review_popup},
      {"ads_dialog_popup", &popups->ads_dialog_popup}, {"quit_dialog_popup", &popups->quit_dialog_popup},
  };
  for (const auto& [name, ref] : windows) {
    const engine::GameObject* object = ref->Get();
    // An unset or vanished window counts as not shown. The hierarchy check also leaves out a
    // window that is itself active under a hidden parent.
    if (object != nullptr && object->activeInHierarchy()) shown.push_back(name);
  }
  return shown;
}

nlohmann::json GameSection() {
  nlohmann::json out;
  // These three are static, so they are reported even when no GameManager exists; the fields below
  // need the instance.
  out["boss_mode"] = GameManager::boss_mode;
  out["boss_index"] = GameManager::boss_index;
  out["time_attack_mode"] = GameManager::time_attack_mode;
  if (const GameManager* game = GameManager::instance.get()) {
    out["mob_index"] = game->mob_index;
    out["mob_level_index"] = game->mob_level_index;
    out["player_life"] = game->player_life;
    out["auto_play"] = game->auto_play;
    out["is_stern"] = game->is_stern;
    out["boss_life"] = game->boss_life;
    out["time_attack_stage"] = game->time_attack_stage;
    out["map_mob_info"] = game->map_mob_info;
    out["play_time"] = game->play_time;
  }
  out["shown_windows"] = ShownWindows();
  // What the character is doing, for scripted runs that check a pose.
  if (const engine::Scene* scene = engine::Scene::Current()) {
    // The key is missing, not empty, when the scene, the model or its animator is not there.
    if (const engine::GameObject* model = scene->Find("Player/model")) {
      if (const auto* animator = model->GetComponent<engine::Animator>()) {
        out["player_animation"] = animator->CurrentStateName();
      }
    }
  }
  return out;
}

}  // namespace

void RegisterShellStateDump() { engine::StateDump::Register("game", GameSection); }

}  // namespace dotori
