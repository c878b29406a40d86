/*
 * Lets the player choose a monster kind and level, and applies the choice by reloading the main
 * scene. The slot list is built from the catalog when the window is first enabled with a game
 * manager present. Until SaveButton accepts it, the choice lives only in select_slot_num and
 * tmp_level_index, so browsing does not touch the running game. Accepting writes it to the game
 * manager and the stored settings, saves, and requests the reload.
 */
#include "shell/map_change_manager.h"

#include <algorithm>
#include <string>

#include "data/data_manager.h"
#include "data/mob_default_data.h"
#include "persistence/prefs_database.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/label.h"
#include "platform/ui/widget_refs.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"
#include "shell/scene_names.h"
#include "shell/select_item_slot.h"

namespace dotori {
namespace {

void PlayClick() {
  if (AudioManager::instance) AudioManager::instance->PlayClickSound();
}

// Null means either that there is no catalog yet or that the code is not in it; callers treat both
// alike.
const MobDefaultData* Kind(int code) {
  return DataManager::instance ? DataManager::instance->mob_default_dict.Find(code) : nullptr;
}

}  // namespace

// Only the start of the name decides the colour, with a light grey for the rest. The caller has to
// append the closing tag.
std::string_view MapChangeManager::NameColorTag(std::string_view name) {
  if (name.starts_with("초록색")) return "<color=#0BA128>";
  if (name.starts_with("파란색")) return "<color=#03A1F3>";
  if (name.starts_with("노란색")) return "<color=#F1EB31>";
  if (name.starts_with("빨간색")) return "<color=#F31D1D>";
  return "<color=#E7E7E7>";
}

void MapChangeManager::Awake() {
  // Heard only while the window is shown.
  Listen(SelectItemSlot::SendSelectData, [this](int slot_num) { SelectItem(slot_num); });
}

void MapChangeManager::OnEnable() {
  if (!GameManager::instance) return;
  if (!is_init_) {
    // Set only once a game manager exists, so an earlier enable leaves the building of the slots
    // to a later one.
    is_init_ = true;
    Init();
  }
  select_slot_num = GameManager::instance->mob_index;
}

void MapChangeManager::Init() {
  GameManager& game = *GameManager::instance;
  // A damaged stored level index starts the window at the nearest level there is.
  tmp_level_index = std::clamp(game.mob_level_index, 0, game.max_level_size - 1);
  ShowLevel();
  if (!DataManager::instance) return;
  engine::GameObject* folder = content_folder.Get();
  for (const auto& [code, kind] : DataManager::instance->mob_default_dict) {
    engine::GameObject& slot = scene().Instantiate(slot_template, folder);
    slot.SetName(std::to_string(code));
    // The template's first child is taken as the name label and its second as the mark of the kind
    // being hunted.
    if (slot.ChildCount() >= 2) {
      if (auto* label = slot.Child(0).GetComponent<engine::Label>()) {
        label->SetText(std::string(NameColorTag(kind.name)) + kind.name + "</color>");
      }
      slot.Child(1).SetActive(code == game.mob_index);
    }
    if (code == game.mob_index) ShowKind(code);
    slot.SetLocalScale({1.0f, 1.0f});
  }
}

void MapChangeManager::SelectItem(int slot_num) {
  // Slots are named by catalog codes; anything else is not a kind.
  if (Kind(slot_num) == nullptr) return;
  select_slot_num = slot_num;
  ShowKind(slot_num);
}

void MapChangeManager::PrevLvButton() {
  PlayClick();
  if (tmp_level_index < 1) return;
  tmp_level_index -= 1;
  ShowLevel();
}

void MapChangeManager::NextLvButton() {
  PlayClick();
  // The list holds max_level_size usable levels, so with 17 the last index reached is 16.
  if (!GameManager::instance || tmp_level_index >= GameManager::instance->max_level_size - 1) return;
  tmp_level_index += 1;
  ShowLevel();
}

void MapChangeManager::SaveButton() {
  if (!GameManager::instance) return;
  const int level = ChosenLevel();
  // Kinds up to kLastGoblinKind need a level below kFirstHighLevel, and later kinds need that
  // level or more. A refusal returns before anything is stored and leaves the window open for
  // another choice.
  if (select_slot_num <= kLastGoblinKind && level >= kFirstHighLevel) {
    Refuse("얘네는 120까지만 가능해");
    return;
  }
  if (select_slot_num > kLastGoblinKind && level < kFirstHighLevel) {
    Refuse("얘네는 130부터만 가능해");
    return;
  }
  PlayClick();
  GameManager& game = *GameManager::instance;
  game.mob_index = select_slot_num;
  game.mob_level_index = tmp_level_index;
  // The settings must be updated before the save and the reload, because GameManager::init takes
  // the kind and level from them when the scene wakes again.
  if (PrefsDatabase::instance) {
    PrefsDatabase::instance->mob_index = game.mob_index;
    PrefsDatabase::instance->mob_level = game.mob_level_index;
  }
  game.SaveAllData();
  gameObject().SetActive(false);
  scene().RequestLoad(kMainScene);
}

int MapChangeManager::ChosenLevel() const {
  // 0 is not a level of the list and marks an unusable index; index 12, for example, gives level
  // 120.
  if (!GameManager::instance || tmp_level_index < 0 || tmp_level_index >= GameManager::kLevelListSize) return 0;
  return GameManager::instance->level_list[static_cast<std::size_t>(tmp_level_index)];
}

void MapChangeManager::ShowLevel() { SetText(lv_text, "Lv. " + std::to_string(ChosenLevel())); }

void MapChangeManager::ShowKind(int code) {
  const MobDefaultData* kind = Kind(code);
  if (kind == nullptr) return;
  SetText(name_text, kind->name);
  SetText(info_text, kind->description);
}

void MapChangeManager::Refuse(std::string_view message) {
  SetText(alert_text, message);
  if (engine::GameObject* dialog = alert_dialog.Get()) dialog->SetActive(true);
}

}  // namespace dotori
