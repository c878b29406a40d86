#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/equip_data.h"
#include "data/item_data.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object_ref.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace dotori {

// The inventory window: the owned equipment (page 1) and the held items (page 2) as grids of as
// many slots as the player's slot count, the selection's name, text and buttons, and what those
// buttons do (equip, seal, sell, the quick potion, the random box, the enchant window).
class InventoryManager : public engine::Component {
 public:
  using EquipChangeHandler = engine::Event<>::Handler;
  using EnchantInfoHandler = engine::Event<EquipData&>::Handler;
  using RandomBoxHandler = engine::Event<>::Handler;
  // Equipment was worn or taken off, or the enchant window was closed.
  static inline engine::Event<> EquipChange;
  // Hands the selected piece (the entry in the player's list itself) to the enchant window.
  static inline engine::Event<EquipData&> EnchantInfo;
  // The use button may open a random box.
  static inline engine::Event<> OpenRandomBox;

  static constexpr int MAX_SLOT = 132;

  engine::ObjectRef content_folder;
  std::string slot_template;
  std::string none_image;
  engine::ComponentRef<engine::Label> item_name;
  engine::ComponentRef<engine::Label> item_info;
  engine::ObjectRef use_button;
  engine::ObjectRef potion_button;
  engine::ObjectRef sell_button01;
  engine::ObjectRef sell_button02;
  engine::ObjectRef all_sell_button;
  engine::ObjectRef lock_button;
  engine::ObjectRef equip_button;
  engine::ObjectRef enchant_button;
  engine::ComponentRef<engine::Label> equip_button_text;
  engine::ComponentRef<engine::Label> lock_button_text;
  engine::ObjectRef sell_dialog;
  engine::ObjectRef alert_dialog;
  engine::ComponentRef<engine::Label> sell_text;
  engine::ComponentRef<engine::Label> alert_text;
  std::array<engine::ComponentRef<engine::Image>, MAX_SLOT> item_img_list;
  std::array<engine::ComponentRef<engine::Label>, MAX_SLOT> item_count_list;
  int select_slot_num = -1;
  EquipData select_data;
  int page_index = 1;
  std::array<engine::ComponentRef<engine::Image>, 2> potion_img;
  int sell_type = 0;

  InventoryManager();

  void OnEnable() override;
  void OnDisable() override;

  void PageClick(int index);
  void SelectItem(int slot_num);
  void EquipButton();
  void LockButton();
  void EnchantButton();
  void PotionButton();
  void BoxUseButton();
  void SellButton(int type);
  void SellDialogOk();
  void EnchantFinish();
  void RandomBoxFinish();

  // The slots made by the last showing, in index order (empty while hidden).
  const std::vector<engine::ObjectRef>& Slots() const { return slots_; }

 private:
  void GenerateSlot();
  void Init();
  void RefreshSlot();
  void CountTextInit();
  void LoadEquipSprite();
  void LoadItemSprite();
  void ShowEquipInfo();
  void ShowItemInfo();
  void EquipSettingRefresh();

  // The slot count, kept to the widgets there are.
  static int SlotCount();
  // The selected piece or held item, or nullptr when the selection names none.
  static EquipData* EquipAt(int index);
  static ItemData* ItemAt(int index);
  void ShowAlert(const std::string& text);
  void ShowSellDialog(const std::string& text);
  void SetMarker(int slot, int child, bool shown);
  void MarkSelected(int slot);
  void DestroySlots();

  std::vector<engine::ObjectRef> slots_;
};

}  // namespace dotori
