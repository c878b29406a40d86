/*
 * Fills the shop window with the goods of one page and sells the selected one. Opening the window
 * or changing the page runs Init, which removes the old slots, clears the selection and builds a
 * slot for each catalog item that IsOnPage accepts. A tap arrives through SelectItemSlot's event
 * and sets select_slot_num, which ShowSelectItemInfo and PurchaseButton look up in the catalog. It
 * therefore holds an item code, not a position in the grid, with -1 for no selection.
 */
#include "items/shop_manager.h"

#include <string>
#include <utility>

#include "data/data_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/zero_padded.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/widget_refs.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"
#include "shell/my_utils.h"
#include "shell/select_item_slot.h"

namespace dotori {
namespace {

void SetChildText(engine::GameObject& slot, std::size_t child, const std::string& text) {
  if (slot.ChildCount() <= child) return;
  if (engine::Label* label = slot.Child(child).GetComponent<engine::Label>()) label->SetText(text);
}

}  // namespace

ShopManager::ShopManager() {
  Listen(SelectItemSlot::SendSelectData, [this](int slot_num) { SelectItem(slot_num); });
}

// The page is matched by the type's Korean name, so these strings must equal the names in
// item_type_dict exactly. A page other than 1 or 2 offers nothing.
bool ShopManager::IsOnPage(const ItemData& item, const std::string& type_name, int page) {
  if (!item.is_sale) return false;
  if (page == kPotionPage) return type_name == "포션";
  if (page == kEnchantPage) return type_name == "주문서" || type_name == "큐브" || type_name == "에디큐브";
  return false;
}

void ShopManager::OnEnable() {
  page_num = kPotionPage;
  Init();
}

void ShopManager::OnDisable() { DestroyItem(); }

void ShopManager::Update() {
  const DataManager* registry = DataManager::instance.get();
  if (registry == nullptr) return;
  SetText(gold_text, MyUtils::GetThousandCommaText(registry->player_data.GetGold()) + " G");
}

// page_num must be set before this runs, as it decides which goods are built. The old slots go
// even when the data or the folder is missing, which leaves an empty page.
void ShopManager::Init() {
  DestroyItem();
  select_slot_num = -1;
  SetText(select_item_name, "");
  SetText(select_item_explain, "");
  const DataManager* registry = DataManager::instance.get();
  engine::GameObject* folder = content_folder.Get();
  if (registry == nullptr || folder == nullptr) return;
  for (const auto& [code, item] : registry->item_dict) {
    const std::string* type_name = registry->item_type_dict.Find(item.type);
    if (type_name != nullptr && IsOnPage(item, *type_name, page_num)) BuildSlot(*folder, item);
  }
}

void ShopManager::BuildSlot(engine::GameObject& folder, const ItemData& item) {
  engine::GameObject& slot = scene().Instantiate(slot_template, &folder);
  slot.SetName(std::to_string(item.code));
  slots_.push_back(slot.Ref());
  // The child counts are checked at each level, so a template with fewer children only goes
  // without the picture.
  if (slot.ChildCount() > kPictureHolderChild) {
    engine::GameObject& holder = slot.Child(kPictureHolderChild);
    if (holder.ChildCount() > kPictureChild) {
      if (auto* picture = holder.Child(kPictureChild).GetComponent<engine::Image>()) {
        picture->SetSprite("Images/Item/" + engine::ZeroPadded(item.code, 4));
      }
    }
  }
  SetChildText(slot, kNameChild, item.name);
  SetChildText(slot, kPriceChild, MyUtils::GetThousandCommaText(item.price) + " G");
  slot.SetLocalScale({1.0f, 1.0f});
}

void ShopManager::DestroyItem() {
  for (const engine::ObjectRef& slot : slots_) {
    // The reference is empty if the slot is already gone.
    if (engine::GameObject* o = slot.Get()) o->Remove();
  }
  slots_.clear();
}

void ShopManager::SelectItem(int slot_num) {
  select_slot_num = slot_num;
  ShowSelectItemInfo();
}

void ShopManager::ShowSelectItemInfo() {
  const DataManager* registry = DataManager::instance.get();
  const ItemData* item = registry != nullptr ? registry->item_dict.Find(select_slot_num) : nullptr;
  // An unknown code leaves the previous name and text in place.
  if (item == nullptr) return;
  SetText(select_item_name, item->name);
  SetText(select_item_explain, item->explain);
}

void ShopManager::SelectPageButton(int page_index) {
  if (AudioManager::instance) AudioManager::instance->PlayClickSound();
  page_num = page_index;
  if (!shop_list.empty()) {
    if (engine::GameObject* goods = shop_list[0].Get()) goods->SetActive(true);
  }
  Init();
}

void ShopManager::ShowDialog(const char* msg) {
  if (AudioManager::instance) AudioManager::instance->PlayPopSound(true);
  SetText(dialog_text, msg);
  if (engine::GameObject* d = dialog.Get()) d->SetActive(true);
}

void ShopManager::PurchaseButton() {
  if (select_slot_num == -1) return;
  DataManager* registry = DataManager::instance.get();
  const ItemData* item = registry != nullptr ? registry->item_dict.Find(select_slot_num) : nullptr;
  if (item == nullptr) return;
  PlayerData& player = registry->player_data;
  // Gold equal to the price is enough: 500 gold buys an item priced 500 and leaves 0.
  if (player.GetGold() < item->price) {
    ShowDialog(kNoGoldMsg);
    return;
  }
  auto& held = registry->inventory_data.item_dict;
  // A held item only grows its stack and needs no free slot, so the slot limit is tested for new
  // entries alone.
  if (ItemData* stack = held.Find(item->code)) {
    stack->count += 1;
  } else if (static_cast<std::int64_t>(held.size()) >= player.GetSlotCount()) {
    ShowDialog(kNoSlotMsg);
    return;
  } else {
    ItemData bought = item->DeepCopy();
    // One press buys one piece, whatever count the catalog entry carries.
    bought.count = 1;
    held.Add(item->code, std::move(bought));
  }
  if (AudioManager::instance) AudioManager::instance->PlayPurchaseSound();
  // Gold is taken only after both refusals have returned, so a refused purchase costs nothing and
  // is not saved.
  player.SetGold(player.GetGold() - item->price);
  if (GameManager::instance) GameManager::instance->SaveAllData();
}

}  // namespace dotori
