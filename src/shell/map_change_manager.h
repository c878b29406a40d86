#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Label;
}

namespace dotori {

// The map-selection window: the player picks the mob kind and the level the field hunts; a
// choice inside the allowed bands is stored and the field reloaded with it.
class MapChangeManager : public engine::Component {
 public:
  // The coloured goblins (kinds 1 to 12) go up to level 120, the others start at 130.
  static constexpr int kLastGoblinKind = 12;
  static constexpr int kFirstHighLevel = 130;

  engine::ObjectRef content_folder;
  // One slot: child 0 a text label, child 1 the selection marker.
  std::string slot_template;
  engine::ComponentRef<engine::Label> name_text;
  engine::ComponentRef<engine::Label> info_text;
  engine::ComponentRef<engine::Label> lv_text;
  int tmp_level_index = 0;
  int select_slot_num = 0;
  engine::ObjectRef alert_dialog;
  engine::ComponentRef<engine::Label> alert_text;

  void Awake() override;
  void OnEnable() override;

  void Init();
  void SelectItem(int slot_num);
  void PrevLvButton();
  void NextLvButton();
  void SaveButton();

  // The rich-text colour opening a kind's name, by its first three characters.
  static std::string_view NameColorTag(std::string_view name);

 private:
  // The level at tmp_level_index; 0 when the index is outside the level list.
  int ChosenLevel() const;
  void ShowLevel();
  void ShowKind(int code);
  void Refuse(std::string_view message);

  bool is_init_ = false;
};

}  // namespace dotori
