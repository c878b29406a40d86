#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/equip_data.h"
#include "data/item_data.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object_ref.h"
#include "platform/core/routine.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace dotori {

// The enchant window: one piece handed over by the inventory, and the held scrolls (page 1),
// potential books (page 2) and additional-potential books (page 3) used on it. A scroll's roll,
// its spent slot and the scroll itself are taken at once; its gain lands when the darkening
// effect ends and the result panel shows.
class EnchantManager : public engine::Component {
 public:
  using EnchantFinishHandler = engine::Event<>::Handler;
  // The window's close button was pressed.
  static inline engine::Event<> EnchantFinish;

  // Seconds of darkening per step, opacity gained per step, and the step counts that sound and end it.
  static constexpr float kEffectStep = 0.025f;
  static constexpr float kEffectGain = 5.0f;
  static constexpr float kEffectSoundAt = 150.0f;
  static constexpr float kEffectEndAt = 200.0f;
  // Books act at most once a second.
  static constexpr float kCubeDelay = 1.0f;

  engine::ObjectRef content_folder;
  std::string slot_template;
  engine::ComponentRef<engine::Image> equip_img;
  engine::ComponentRef<engine::Label> equip_name;
  // Where the piece being enchanted sits in the player's list: the entry itself is changed, and
  // its place holds while pick-ups append to the list.
  int select_equip_index = -1;
  int select_item_code = -1;
  int select_item_type = 1;
  engine::ComponentRef<engine::Label> item_info_text;
  engine::ComponentRef<engine::Label> equip_info_text;
  engine::ObjectRef dialog;
  engine::ComponentRef<engine::Label> dialog_msg;
  float cube_delay = 0.0f;
  int tmp_select_item_code = -1;
  engine::ObjectRef effect_panel;
  engine::ComponentRef<engine::Image> effect_bg;
  engine::ObjectRef item_panel;
  engine::ComponentRef<engine::Image> item_img;
  engine::ComponentRef<engine::Image> effect_img01;
  engine::ComponentRef<engine::Image> effect_img02;
  engine::ComponentRef<engine::Label> result_text;

  EnchantManager();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void EquipLoad(EquipData& equip_data);
  void SelectEnchantItemType(int code);
  void SelectPageButton(int page_index);
  void EnchantButton();
  void CloseEffectPanel();
  void CloseButton();

  // The piece being enchanted, or nullptr when none is loaded.
  EquipData* select_equip() const;
  // A result effect is running or its panel is waiting for a tap.
  bool EffectShown() const;

 private:
  void Init();
  void DestroyEnchantItem();
  void EnchantOrderPaper();
  void EnchantCube(int cube_type);
  void EnchantEffect(bool is_success);
  void ApplyEnchantStat();
  void ApplyEffect(EquipData& equip, std::int32_t kind, std::int32_t amount);

  void Refuse(const std::string& text);
  // The scroll's remaining-slot line and stat text.
  std::string ScrollStatusText() const;
  // Uses up one of a held enchant item; the last one clears the selection.
  void ConsumeSelectedItem();
  // A hidden window ends its effect at once, so a success already paid for is never lost.
  void FinishEffectNow();
  void ResetEffectPanels();

  engine::TaskHandle effect_task_;
  bool effect_is_success_ = false;
  float effect_count_ = 0.0f;
  bool effect_sound_lock_ = false;
  bool effect_running_ = false;
  // EnchantFinish went out since the window was shown.
  bool finish_raised_ = false;
  std::vector<engine::ObjectRef> slots_;
};

// A scroll whose first effect kind wins back a spent slot.
bool IsReturnScroll(const ItemData& scroll);

}  // namespace dotori
