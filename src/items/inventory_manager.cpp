/*
 * Draws the held equipment (page 1) or items (page 2) into a grid of slot widgets and carries out
 * what the player does with the selected one. Showing the window builds the slots, then Init
 * blanks everything and draws the current page; a slot click runs Init again and fills the info
 * panel for select_slot_num. The actions look their target up afresh from that index instead of
 * keeping pointers. Selling takes two steps: SellButton asks and stores sell_type, SellDialogOk
 * acts on it. Worn state is held twice, as a flag on the piece and as a list index per type, and
 * both must change together.
 */
#include "items/inventory_manager.h"

#include <algorithm>
#include <limits>

#include "data/data_manager.h"
#include "items/enchant_manager.h"
#include "items/item_slot_template.h"
#include "items/item_sprite_paths.h"
#include "items/random_box.h"
#include "items/show_equip_stat_text.h"
#include "persistence/prefs_database.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/widget_refs.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"
#include "shell/my_utils.h"
#include "shell/select_item_slot.h"

namespace dotori {
namespace {

constexpr std::int32_t kGiftBox = 3001;
constexpr std::int32_t kRandomBox = 3002;
constexpr std::int32_t kGoldenKey = 3003;
constexpr std::int32_t kDropRatePotion = 4;
constexpr std::int32_t kExpPotion = 5;
// Compared with the text found in item_type_dict, so it must match that data exactly or the potion
// button stays hidden.
constexpr const char* kPotionTypeName = "포션";

// With no GameManager in the scene the player counts as alive, so the window still works there.
bool PlayerAlive() { return !GameManager::instance || GameManager::instance->player_life; }

// Null when no audio manager exists, so callers test the result before playing a sound.
AudioManager* Audio() { return AudioManager::instance.get(); }

void SaveAllData() {
  if (GameManager::instance) GameManager::instance->SaveAllData();
}

// A tenth of a price, the remainder dropped.
std::int64_t SellPrice(std::int64_t price) { return price / 10; }

// a × b and a + b stop at the 64-bit limits; only a damaged save has prices that big.
std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  // The builtin returns true on overflow and leaves a wrapped product, which is why the limit is
  // picked from the signs instead: 4,000,000,000,000,000,000 × 3 gives the maximum, and the same
  // with one negative factor gives the minimum.
  if (__builtin_mul_overflow(a, b, &product)) {
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  }
  return product;
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
  // which limit was passed.
  if (__builtin_add_overflow(a, b, &sum)) {
    return b < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  }
  return sum;
}

// Needs a live DataManager; callers check for it first. Gold stops at the 64-bit maximum instead
// of wrapping to a negative balance.
void AddGold(std::int64_t amount) {
  PlayerData& player = DataManager::instance->player_data;
  player.SetGold(SaturatingAdd(player.GetGold(), amount));
}

// The worn index of a type, by the type's name; nullptr for a type that is never worn.
std::int32_t* WornIndexOf(InventoryData& inventory, std::int32_t type) {
  // The result points into the inventory itself, so callers both read and overwrite the worn index
  // through it. An index of -1 means nothing of that type is worn.
  const std::string* name = DataManager::instance->equip_type_dict.Find(type);
  if (name == nullptr) return nullptr;
  if (*name == "Weapon") return &inventory.equip_weapon_index;
  if (*name == "Head") return &inventory.equip_head_index;
  if (*name == "Shield") return &inventory.equip_shield_index;
  if (*name == "Ring") return &inventory.equip_ring_index;
  return nullptr;
}

// A grade missing from the dictionary gives an empty name, which leaves the brackets in the info
// text without a grade.
std::string GradeName(std::int32_t grade) {
  const std::string* name = DataManager::instance->equip_potential_dict.Find(grade);
  return name != nullptr ? *name : std::string();
}

std::string ItemTypeName(std::int32_t type) {
  const std::string* name = DataManager::instance->item_type_dict.Find(type);
  return name != nullptr ? *name : std::string();
}

// The potion chosen with PotionButton can't be sold while it is the quick potion, and the two
// codes 4 and 5 can't be sold at all. Without a PrefsDatabase the quick potion code falls back to
// 0.
bool IsUnsellablePotion(std::int32_t code) {
  const std::int32_t quick_potion = PrefsDatabase::instance ? PrefsDatabase::instance->equip_potion_code : 0;
  return code == quick_potion || code == kDropRatePotion || code == kExpPotion;
}

}  // namespace

InventoryManager::InventoryManager() {
  // The handlers capture this, and Listen ties each binding to the component, so they go when it
  // does.
  Listen(SelectItemSlot::SendSelectInventoryData, [this](int slot_num) { SelectItem(slot_num); });
  Listen(EnchantManager::EnchantFinish, [this] { EnchantFinish(); });
  Listen(RandomBox::RandomBoxFinish, [this] { RandomBoxFinish(); });
}

void InventoryManager::OnEnable() {
  if (!DataManager::instance) return;
  // Slots come first because Init draws through the widget references that GenerateSlot stores.
  GenerateSlot();
  Init();
}

void InventoryManager::OnDisable() { DestroySlots(); }

// Both the number of widgets built and the bound of the drawing loops, so indexing the
// MAX_SLOT-sized lists stays in range: a saved -3 gives 0, and anything above MAX_SLOT gives
// MAX_SLOT. The caller must know that DataManager exists.
int InventoryManager::SlotCount() {
  // A damaged save may hold any number; there are widgets for MAX_SLOT slots only.
  return std::clamp(DataManager::instance->player_data.GetSlotCount(), 0, MAX_SLOT);
}

// Turns a slot number into the live list entry, or nullptr when out of range. The pointer dies
// when the list grows or loses an entry, so fetch it again after either.
EquipData* InventoryManager::EquipAt(int index) {
  if (!DataManager::instance) return nullptr;
  std::vector<EquipData>& list = DataManager::instance->inventory_data.equip_list;
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

// The index is a position, not an item code. Removing an entry shifts later positions down, so the
// same index may then name another item or nothing.
ItemData* InventoryManager::ItemAt(int index) {
  if (!DataManager::instance) return nullptr;
  auto& items = DataManager::instance->inventory_data.item_dict;
  // The map's key sequence, copied and indexed, is the order the item page lists.
  const std::vector<std::int32_t> keys = items.Keys();
  if (index < 0 || static_cast<std::size_t>(index) >= keys.size()) return nullptr;
  return items.Find(keys[static_cast<std::size_t>(index)]);
}

void InventoryManager::GenerateSlot() {
  engine::GameObject* folder = content_folder.Get();
  if (folder == nullptr) return;
  DestroySlots();
  const int count = SlotCount();
  for (int i = 0; i < count; ++i) {
    engine::GameObject& slot = scene().Instantiate(slot_template, folder);
    slot.SetName(std::to_string(i));
    slots_.push_back(slot.Ref());
    const auto index = static_cast<std::size_t>(i);
    // A template without these children leaves the references empty. The drawing code tests each
    // reference, so such a slot merely stays blank.
    if (slot.ChildCount() > item_slot::kIconChild) {
      engine::GameObject& icon = slot.Child(item_slot::kIconChild);
      engine::Image* image = icon.GetComponent<engine::Image>();
      item_img_list[index] = image != nullptr ? image->RefAs(image) : engine::ComponentRef<engine::Image>();
      engine::Label* count_text =
          icon.ChildCount() > item_slot::kCountTextChild
              ? icon.Child(item_slot::kCountTextChild).GetComponent<engine::Label>()
              : nullptr;
      item_count_list[index] = count_text != nullptr ? count_text->RefAs(count_text) : engine::ComponentRef<engine::Label>();
    }
    slot.SetLocalScale({1.0f, 1.0f});
  }
  // The grid sizes the folder.
  if (auto* rect = folder->GetComponent<engine::UiRect>()) rect->size_delta = {0.0f, 0.0f};
}

void InventoryManager::DestroySlots() {
  // The slots this window made, rather than the folder's first children: those may still be the
  // last showing's, waiting for the end of the frame to go.
  for (const engine::ObjectRef& slot : slots_) {
    // A slot already gone from the scene resolves to null and is skipped.
    if (engine::GameObject* o = slot.Get()) o->Remove();
  }
  slots_.clear();
  // Emptied along with the slots, so that a redraw while the window is hidden finds no widgets and
  // does nothing.
  item_img_list.fill({});
  item_count_list.fill({});
}

void InventoryManager::Init() {
  if (!DataManager::instance) return;
  // Loading a page touches occupied slots only, so old sprites, markers and counts must be wiped
  // first or they would linger in slots that are now empty.
  RefreshSlot();
  CountTextInit();
  if (page_index == 2) {
    LoadItemSprite();
  } else if (page_index == 1) {
    LoadEquipSprite();
  }
  SetText(item_name, "");
  SetText(item_info, "");
  // Every action button starts hidden; ShowEquipInfo and ShowItemInfo bring back those that fit
  // the selection. select_slot_num itself is left as it was, which lets callers redraw and then
  // show the same entry again.
  for (const engine::ObjectRef* button : {&use_button, &potion_button, &sell_button01, &sell_button02, &all_sell_button,
                                          &lock_button, &equip_button, &enchant_button}) {
    SetShown(*button, false);
  }
}

void InventoryManager::SetMarker(int slot, int child, bool shown) {
  if (slot < 0 || slot >= MAX_SLOT) return;
  engine::Image* icon = item_img_list[static_cast<std::size_t>(slot)].Get();
  if (icon == nullptr) return;
  engine::GameObject& object = icon->gameObject();
  // The worn and sealed markers are children of the icon, whereas the selection frame used by
  // MarkSelected is a child of the slot.
  if (object.ChildCount() > static_cast<std::size_t>(child)) object.Child(static_cast<std::size_t>(child)).SetActive(shown);
}

// Sets every slot's frame, so choosing one clears the last. Passing -1 matches no slot and clears
// them all.
void InventoryManager::MarkSelected(int slot) {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    engine::GameObject* object = slots_[i].Get();
    if (object == nullptr || object->ChildCount() <= item_slot::kSelectedChild) continue;
    object->Child(item_slot::kSelectedChild).SetActive(static_cast<int>(i) == slot);
  }
}

void InventoryManager::RefreshSlot() {
  if (!DataManager::instance) return;
  const int count = SlotCount();
  for (int i = 0; i < count; ++i) {
    if (engine::Image* icon = item_img_list[static_cast<std::size_t>(i)].Get()) icon->SetSprite(none_image);
    SetMarker(i, item_slot::kEquippedMarkerChild, false);
    SetMarker(i, item_slot::kSealedMarkerChild, false);
  }
  MarkSelected(-1);
}

void InventoryManager::CountTextInit() {
  const int count = SlotCount();
  for (int i = 0; i < count; ++i) {
    if (engine::Label* text = item_count_list[static_cast<std::size_t>(i)].Get()) text->SetText("");
  }
}

void InventoryManager::LoadEquipSprite() {
  const std::vector<EquipData>& list = DataManager::instance->inventory_data.equip_list;
  // Only the kit and the advertisement reward add past the slot count; those extra pieces have
  // no widget.
  const int shown = std::min(static_cast<int>(list.size()), SlotCount());
  for (int i = 0; i < shown; ++i) {
    const EquipData& piece = list[static_cast<std::size_t>(i)];
    if (engine::Image* icon = item_img_list[static_cast<std::size_t>(i)].Get()) icon->SetSprite(EquipIconPath(piece));
    if (piece.is_equip) SetMarker(i, item_slot::kEquippedMarkerChild, true);
    if (piece.is_lock) SetMarker(i, item_slot::kSealedMarkerChild, true);
  }
}

void InventoryManager::LoadItemSprite() {
  const int count = SlotCount();
  int i = 0;
  for (const auto& [code, item] : DataManager::instance->inventory_data.item_dict) {
    // Kinds of item beyond the slot count have no widget. The slot order must stay the order
    // ItemAt indexes, or a click would pick a different item from the one drawn.
    if (i >= count) break;
    const auto index = static_cast<std::size_t>(i);
    if (engine::Image* icon = item_img_list[index].Get()) icon->SetSprite(ItemIconPath(code));
    if (engine::Label* text = item_count_list[index].Get()) text->SetText(std::to_string(item.count));
    ++i;
  }
}

void InventoryManager::PageClick(int index) {
  if (AudioManager* audio = Audio()) audio->PlayClickSound();
  page_index = index;
  Init();
}

void InventoryManager::SelectItem(int slot_num) {
  if (!DataManager::instance) return;
  // Runs before the range check, so clicking an empty slot clears the panel and hides the buttons.
  // The old select_slot_num survives such a click.
  Init();
  const InventoryData& inventory = DataManager::instance->inventory_data;
  if (page_index == 1 && slot_num >= 0 && static_cast<std::size_t>(slot_num) < inventory.equip_list.size()) {
    select_slot_num = slot_num;
    ShowEquipInfo();
    return;
  }
  if (page_index == 2 && slot_num >= 0 && static_cast<std::size_t>(slot_num) < inventory.item_dict.size()) {
    select_slot_num = slot_num;
    ShowItemInfo();
  }
}

void InventoryManager::ShowEquipInfo() {
  const EquipData* piece = EquipAt(select_slot_num);
  if (piece == nullptr) return;
  // A copy used to build the texts. Changes to the piece must go to the list entry from EquipAt,
  // and this copy is refreshed by calling ShowEquipInfo again.
  select_data = *piece;
  SetText(lock_button_text, select_data.is_lock ? "봉인 해제" : "봉인");
  SetText(equip_button_text, select_data.is_equip ? "장착중" : "장착");
  SetShown(equip_button, true);
  SetShown(enchant_button, true);
  SetShown(sell_button01, true);
  SetShown(lock_button, true);
  SetText(item_name, select_data.name + " (+" + std::to_string(select_data.upgrade_count) + ")");
  std::string info = ShowEquipStatText::GetEquipStatText(select_data);
  // Each potential section begins with its grade's colour tag, closed after the grade name so that
  // the stat lines below keep the normal colour.
  info += ShowEquipStatText::GradeColorTag(select_data.potential_grade) + "\n\n<b>[잠재 : " +
          GradeName(select_data.potential_grade) + "]</b></color>\n" +
          ShowEquipStatText::GetEquipCubeStatText(select_data);
  info += ShowEquipStatText::GradeColorTag(select_data.additional_potential_grade) + "\n\n<b>[추가 잠재 : " +
          GradeName(select_data.additional_potential_grade) + "]</b></color>\n" +
          ShowEquipStatText::GetEquipAddCubeStatText(select_data);
  SetText(item_info, info);
  MarkSelected(select_slot_num);
}

void InventoryManager::ShowItemInfo() {
  const ItemData* item = ItemAt(select_slot_num);
  if (item == nullptr) return;
  SetText(item_name, item->name);
  const std::string type_name = ItemTypeName(item->type);
  SetText(item_info, "[" + type_name + "]\n" + item->explain);
  SetShown(sell_button02, true);
  SetShown(all_sell_button, true);
  // Both box codes show the use button; BoxUseButton decides whether anything opens.
  SetShown(use_button, item->code == kGiftBox || item->code == kRandomBox);
  SetShown(potion_button, type_name == kPotionTypeName);
  MarkSelected(select_slot_num);
}

void InventoryManager::PotionButton() {
  const ItemData* item = ItemAt(select_slot_num);
  if (item == nullptr) return;
  if (AudioManager* audio = Audio()) audio->PlayEquipSound(true);
  const std::int32_t code = item->code;
  if (PrefsDatabase::instance) {
    // Stored by item code, not by slot, so the choice holds when items move to other positions. It
    // also makes IsUnsellablePotion refuse this item from now on.
    PrefsDatabase::instance->equip_potion_code = code;
    PrefsDatabase::instance->SaveAllData();
  }
  for (const auto& icon : potion_img) {
    if (engine::Image* image = icon.Get()) image->SetSprite(ItemIconPath(code));
  }
}

void InventoryManager::EquipButton() {
  if (!PlayerAlive()) return;
  EquipData* piece = EquipAt(select_slot_num);
  if (piece == nullptr) return;
  InventoryData& inventory = DataManager::instance->inventory_data;
  // Checked before any state changes: a level 9 player is refused a level 10 piece, a level 10
  // player is not.
  if (DataManager::instance->player_data.GetLevel() < piece->level) {
    if (AudioManager* audio = Audio()) audio->PlayPopSound(true);
    ShowAlert("레벨이 낮아서 못낀다.");
    return;
  }
  std::int32_t* worn_index = WornIndexOf(inventory, piece->type);
  if (piece->is_equip) {
    if (AudioManager* audio = Audio()) audio->PlayEquipSound(false);
    piece->is_equip = false;
    SetText(equip_button_text, "장착");
    SetMarker(select_slot_num, item_slot::kEquippedMarkerChild, false);
    if (worn_index != nullptr) *worn_index = -1;
  } else {
    // A piece of a type that is never worn (only a damaged save has one) stays in the bag, so the
    // worn flags and indices keep agreeing.
    if (worn_index == nullptr) return;
    if (AudioManager* audio = Audio()) audio->PlayEquipSound(true);
    piece->is_equip = true;
    SetText(equip_button_text, "장착중");
    SetMarker(select_slot_num, item_slot::kEquippedMarkerChild, true);
    // Moves the worn state over from the old piece. With index 3 worn and slot 7 selected, piece 3
    // loses its flag and marker before the index becomes 7; overwriting the index first would lose
    // track of piece 3.
    if (*worn_index != -1 && *worn_index != select_slot_num) {
      if (EquipData* previous = EquipAt(*worn_index)) previous->is_equip = false;
      SetMarker(*worn_index, item_slot::kEquippedMarkerChild, false);
    }
    *worn_index = select_slot_num;
  }
  SaveAllData();
  // Raised after flag and index agree, since the listener in equip_change_link.cpp sums all stats
  // at once.
  EquipChange.Raise();
}

void InventoryManager::LockButton() {
  if (!PlayerAlive()) return;
  EquipData* piece = EquipAt(select_slot_num);
  if (piece == nullptr) return;
  if (AudioManager* audio = Audio()) audio->PlayPopSound(true);
  piece->is_lock = !piece->is_lock;
  // Redraws the seal marker. It also clears the panel and hides the buttons, so the piece must be
  // selected again before the next action.
  Init();
}

void InventoryManager::EnchantButton() {
  if (!PlayerAlive()) return;
  // Passes the list entry rather than select_data, which is a display copy.
  if (EquipData* piece = EquipAt(select_slot_num)) EnchantInfo.Raise(*piece);
}

void InventoryManager::SellButton(int type) {
  if (!PlayerAlive() || !DataManager::instance) return;
  if (AudioManager* audio = Audio()) audio->PlayPopSound(true);
  // Remembered for SellDialogOk, which gets no argument. 1 sells the selected piece, 2 one of the
  // selected item, 3 its whole stack, 4 all unworn and unsealed equipment.
  sell_type = type;
  const InventoryData& inventory = DataManager::instance->inventory_data;
  switch (type) {
    case 1: {
      const EquipData* piece = EquipAt(select_slot_num);
      if (piece == nullptr) return;
      if (piece->is_lock) {
        ShowAlert("봉인된 장비는 못팔아..");
      } else if (select_slot_num == inventory.equip_weapon_index || select_slot_num == inventory.equip_head_index ||
                 select_slot_num == inventory.equip_shield_index || select_slot_num == inventory.equip_ring_index) {
        ShowAlert("장착중인 장비는 못팔아..");
      } else {
        ShowSellDialog(MyUtils::GetThousandCommaText(SellPrice(piece->price)) + "G에 팔거야?");
      }
      return;
    }
    case 2:
    case 3: {
      const ItemData* item = ItemAt(select_slot_num);
      if (item == nullptr) return;
      if (IsUnsellablePotion(item->code)) {
        ShowAlert("장착중인 포션은 못팔아..");
      } else if (type == 2) {
        ShowSellDialog(MyUtils::GetThousandCommaText(SellPrice(item->price)) + "G에 팔거야?");
      } else {
        // The tenth is rounded down per unit before multiplying, exactly as SellDialogOk pays it:
        // price 19 with 10 held quotes 1 × 10 = 10, not 19.
        ShowSellDialog(MyUtils::GetThousandCommaText(SaturatingMul(SellPrice(item->price), item->count)) +
                       "G에 전부 팔거야?");
      }
      return;
    }
    case 4:
      ShowSellDialog("장착/봉인된 장비를 제외하고 전부 판매할거야?");
      return;
    default:
      return;
  }
}

void InventoryManager::SellDialogOk() {
  if (!DataManager::instance) return;
  if (AudioManager* audio = Audio()) audio->PlayPurchaseSound();
  InventoryData& inventory = DataManager::instance->inventory_data;
  switch (sell_type) {
    case 1: {
      // Asked again: the piece may have been worn or sealed while the question was open.
      const EquipData* piece = EquipAt(select_slot_num);
      const bool worn = select_slot_num == inventory.equip_weapon_index ||
                        select_slot_num == inventory.equip_head_index ||
                        select_slot_num == inventory.equip_shield_index ||
                        select_slot_num == inventory.equip_ring_index;
      if (piece == nullptr || piece->is_lock || piece->is_equip || worn) break;
      // The price is read before the erase, after which piece no longer points at the sold entry.
      AddGold(SellPrice(piece->price));
      inventory.equip_list.erase(inventory.equip_list.begin() + select_slot_num);
      Init();
      // Erasing shifts later pieces down by one: selling index 2 while the weapon sits at 5 moves
      // it to 4, and the stored index must follow.
      EquipSettingRefresh();
      break;
    }
    case 2: {
      ItemData* item = ItemAt(select_slot_num);
      if (item == nullptr || IsUnsellablePotion(item->code)) break;
      AddGold(SellPrice(item->price));
      // The last one removes the entry, after which the panel stays cleared because the index may
      // now name a different item. With 3 held the count drops to 2 and the panel is shown again,
      // ready for another sale.
      if (item->count < 2) {
        inventory.item_dict.Remove(item->code);
        Init();
      } else {
        item->count -= 1;
        Init();
        ShowItemInfo();
      }
      break;
    }
    case 3: {
      const ItemData* item = ItemAt(select_slot_num);
      if (item == nullptr || IsUnsellablePotion(item->code)) break;
      AddGold(SaturatingMul(SellPrice(item->price), item->count));
      inventory.item_dict.Remove(item->code);
      Init();
      break;
    }
    case 4: {
      std::vector<EquipData>& list = inventory.equip_list;
      std::size_t i = 0;
      while (i < list.size()) {
        if (!list[i].is_equip && !list[i].is_lock) {
          AddGold(SellPrice(list[i].price));
          // The next piece slides into position i, so i advances only past pieces that are kept.
          // From plain, worn, plain, sealed, the worn and sealed ones remain and the worn index
          // goes from 1 to 0.
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
          ++i;
        }
      }
      Init();
      EquipSettingRefresh();
      break;
    }
    default:
      break;
  }
  // Reached by refused sales too, since they break out of the switch, so the dialog closes either
  // way. EquipChange isn't raised because no worn piece can be sold here.
  SaveAllData();
  SetShown(sell_dialog, false);
}

// Rebuilds the worn indices from the is_equip flags after the list has shifted. A type with no
// flagged piece keeps its old index, which is enough here because sales leave worn pieces in the
// list.
void InventoryManager::EquipSettingRefresh() {
  if (!DataManager::instance) return;
  InventoryData& inventory = DataManager::instance->inventory_data;
  for (std::size_t i = 0; i < inventory.equip_list.size(); ++i) {
    if (!inventory.equip_list[i].is_equip) continue;
    if (std::int32_t* worn_index = WornIndexOf(inventory, inventory.equip_list[i].type)) {
      *worn_index = static_cast<std::int32_t>(i);
    }
  }
}

void InventoryManager::BoxUseButton() {
  if (!DataManager::instance) return;
  if (AudioManager* audio = Audio()) audio->PlayPopSound(true);
  const InventoryData& inventory = DataManager::instance->inventory_data;
  if (!inventory.item_dict.ContainsKey(kGoldenKey)) {
    ShowAlert("열쇠가 필요해.");
  } else if (static_cast<int>(inventory.item_dict.size()) >= SlotCount()) {
    ShowAlert("슬롯을 최소 1칸이상 비워둬야해.");
  } else if (inventory.item_dict.ContainsKey(kRandomBox)) {
    // The gift box shows the same button but opens nothing without a random box to use up.
    OpenRandomBox.Raise();
  }
}

void InventoryManager::EnchantFinish() {
  // Reads the entry again so the panel shows the enchanted values. The piece may be worn, so the
  // stats are summed again as well.
  ShowEquipInfo();
  EquipChange.Raise();
}

void InventoryManager::RandomBoxFinish() {
  Init();
  // Opening a box can change which items are held, so the old index is checked again before its
  // entry is shown; if nothing is there, the panel stays empty.
  if (page_index == 2 && ItemAt(select_slot_num) != nullptr) ShowItemInfo();
}

void InventoryManager::ShowAlert(const std::string& text) {
  SetText(alert_text, text);
  SetShown(alert_dialog, true);
}

void InventoryManager::ShowSellDialog(const std::string& text) {
  SetText(sell_text, text);
  SetShown(sell_dialog, true);
}

}  // namespace dotori
