#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Label;
}

namespace dotori {

struct ItemData;

// The shop window: sells catalog items for gold, one piece a press, on two pages: potions, and
// the enchant items (scrolls and both kinds of potential books).
class ShopManager : public engine::Component {
 public:
  static constexpr int kPotionPage = 1;
  static constexpr int kEnchantPage = 2;
  static constexpr const char* kNoGoldMsg = "골드가 부족해ㅡㅡ";
  static constexpr const char* kNoSlotMsg = "슬롯이 부족해ㅡㅡ";

  // A goods slot: its first child's second child shows the picture, its second child the name and
  // its third child the price.
  static constexpr std::size_t kPictureHolderChild = 0;
  static constexpr std::size_t kPictureChild = 1;
  static constexpr std::size_t kNameChild = 1;
  static constexpr std::size_t kPriceChild = 2;

  ShopManager();

  engine::ObjectRef content_folder;
  // The template path of one goods slot.
  std::string slot_template;
  engine::ComponentRef<engine::Label> gold_text;
  engine::ComponentRef<engine::Label> select_item_name;
  engine::ComponentRef<engine::Label> select_item_explain;
  std::int32_t select_slot_num = -1;
  int page_num = kPotionPage;
  engine::ObjectRef dialog;
  engine::ComponentRef<engine::Label> dialog_text;
  std::vector<engine::ObjectRef> shop_list;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SelectItem(int slot_num);
  void SelectPageButton(int page_index);
  void PurchaseButton();

  void Init();
  void DestroyItem();
  void ShowSelectItemInfo();

  // Whether the catalog offers `item` on `page`: its type belongs to the page and it is for sale.
  static bool IsOnPage(const ItemData& item, const std::string& type_name, int page);

 private:
  void ShowDialog(const char* msg);
  void BuildSlot(engine::GameObject& folder, const ItemData& item);

  // The slots this window made; the folder may still hold the last showing's until the frame ends.
  std::vector<engine::ObjectRef> slots_;
};

}  // namespace dotori
