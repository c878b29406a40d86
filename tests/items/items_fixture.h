/*
 * Builds a small running game in memory so that item tests can drive the inventory and enchant
 * windows without a display. The constructor resets the global services, builds one scene holding
 * the managers and both windows, and runs a single frame. A test then puts pieces and items
 * straight into the player's bag, shows a window, advances time with Frame or Seconds, and reads
 * back widgets, played clips or the stored save. The scene owns the objects, and the raw pointers
 * kept here only borrow them for the length of one test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "data/data_manager.h"
#include "data/setting_equip_data.h"
#include "data/setting_exp_data.h"
#include "data/setting_item_data.h"
#include "data/setting_skill_data.h"
#include "items/enchant_manager.h"
#include "items/equip_change_link.h"
#include "items/inventory_manager.h"
#include "items/item_slot_template.h"
#include "items/random_box.h"
#include "persistence/prefs_database.h"
#include "persistence/save_storage.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/store/in_memory_store.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "progression/calculate_stat.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"
#include "scene/main_scene_areas.h"

namespace dotori::items_test {

using engine::GameObject;

// The fixed step handed to every tick, so a test covers the same number of frames on a slow
// machine as on a fast one.
inline constexpr float kFrame = 1.0f / 60.0f;

// The registry with its catalogs, the stored settings over a fresh store, the game state, the
// stat aggregation, the audio over a silent device that remembers what it played, and the three
// item components on stand-in windows with every widget they name. The windows start hidden.
class ItemsTest : public ::testing::Test {
 protected:
  // The order matters: the clock, random source, audio device and store are process-wide, so they
  // are put into a known state before the scene is built and its components can reach for them.
  ItemsTest() {
    engine::Time::ResetForTests();
    // A test may have forced random results; the override goes first, then the fixed seed gives
    // each test the same sequence.
    engine::Random::ClearOverride();
    engine::Random::Seed(11);
    audio_ = std::make_shared<engine::NullAudioDevice>();
    // The fixture keeps its own share of the device, so it can still read the list of plays after
    // handing it over.
    engine::AudioDevice::Install(audio_);
    auto store = std::make_unique<engine::InMemoryStore>();
    // The plain pointer is taken before the move, because the unique_ptr is empty afterwards. From
    // then on SaveStorage owns the store and store_ only looks into it.
    store_ = store.get();
    SaveStorage::Install(std::move(store));
    // These flags are static and would otherwise carry over from an earlier test in the same
    // process.
    GameManager::boss_mode = false;
    GameManager::time_attack_mode = false;
    // The windows built below refer to their slots by template name, so the templates are
    // registered first.
    RegisterItemSlotTemplates();

    scene.BeginBuild();
    GameObject& managers = scene.CreateObject("Managers");
    data = &managers.AddComponent<DataManager>();
    managers.AddComponent<SettingEquipData>();
    managers.AddComponent<SettingItemData>();
    managers.AddComponent<SettingExpData>();
    managers.AddComponent<SettingSkillData>();
    // The stat component is hooked up to equipment changes here, so wearing or removing a piece in
    // a test can reach the stat aggregation.
    ListenForEquipChange(managers.AddComponent<CalculateStat>());
    prefs = &managers.AddComponent<PrefsDatabase>();
    game = &managers.AddComponent<GameManager>();
    BuildAudioManager(scene);
    BuildInventoryWindow();
    BuildEnchantWindow();
    scene.EndBuild();
    // One frame runs with both windows already hidden, so tests begin after the scene's first
    // tick.
    Frame();
    // Drops whatever was played during the build and the first frame, so PlayCount counts from
    // zero in the test body.
    audio_->ClearPlays();
  }
  // The body runs before the members are destroyed, so the scene and its components go away after
  // the storage is closed and the device is uninstalled.
  ~ItemsTest() override {
    engine::Random::ClearOverride();
    SaveStorage::Close();
    engine::AudioDevice::Install(nullptr);
  }

  void Frame() { scene.Tick(kFrame); }
  void Seconds(float s) {
    // The target is shortened by a microsecond so that a sum left just under it by rounding does
    // not cost an extra frame: at normal speed Seconds(0.5f) runs 30 frames, not 31. The loop
    // waits on scaled time, so that clock has to be moving. Zero or a negative length runs no
    // frame.
    const double end = engine::Time::ScaledTime() + static_cast<double>(s) - 1e-6;
    while (engine::Time::ScaledTime() < end) Frame();
  }

  // These three return the live records, not copies, so a test's edits are what the game code
  // reads next.
  PlayerData& Player() const { return data->player_data; }
  InventoryData& Inventory() const { return data->inventory_data; }
  RecordData& Record() const { return data->record_data; }

  // A new piece or item from the catalog, put in the bag; returns its place.
  int AddPiece(int code) {
    // The deep copy keeps later upgrades or locks on this piece out of the catalog entry. A code
    // the catalog lacks fails at the lookup.
    Inventory().equip_list.push_back(data->equip_dict.at(code).DeepCopy());
    return static_cast<int>(Inventory().equip_list.size()) - 1;
  }
  ItemData& AddItem(int code, int count = 1) {
    ItemData copy = data->item_dict.at(code).DeepCopy();
    // The count is set on the copy, leaving the catalog item as it was.
    copy.count = count;
    return Inventory().item_dict.Add(code, copy);
  }
  // Takes the place returned by AddPiece. That place means the same piece only until something is
  // removed or reordered in the list.
  EquipData& Piece(int index) const { return Inventory().equip_list.at(static_cast<std::size_t>(index)); }
  int HeldCount(int code) const {
    const ItemData* item = Inventory().item_dict.Find(code);
    // A missing entry and an entry with count 0 both give 0; use Find directly where the
    // difference matters.
    return item != nullptr ? item->count : 0;
  }

  // Switches the window object itself, with no menu button involved.
  void ShowInventory() { inventory_window->SetActive(true); }
  void HideInventory() { inventory_window->SetActive(false); }
  void ShowEnchant() { enchant_window->SetActive(true); }

  int PlayCount(std::string_view clip) const {
    int count = 0;
    // The clip name must match in full. Repeated plays add up, so a clip played twice gives 2.
    for (const auto& play : audio_->plays()) count += play.clip.name == clip ? 1 : 0;
    return count;
  }
  // The inventory record as last saved ("" before the first save).
  std::string StoredInventory() const { return store_->GetString("inventory_data", ""); }

  // Slot i of the shown page: its icon, count text and markers.
  GameObject& Slot(int i) const { return *inventory->Slots().at(static_cast<std::size_t>(i)).Get(); }
  // The picture, count text, worn marker and sealed marker are all reached through this child.
  GameObject& Icon(int i) const { return Slot(i).Child(item_slot::kIconChild); }
  std::string IconSprite(int i) const { return Icon(i).GetComponent<engine::Image>()->sprite(); }
  std::string CountText(int i) const {
    return Icon(i).Child(item_slot::kCountTextChild).GetComponent<engine::Label>()->text();
  }
  bool WornMarker(int i) const { return Icon(i).Child(item_slot::kEquippedMarkerChild).activeSelf(); }
  bool SealedMarker(int i) const { return Icon(i).Child(item_slot::kSealedMarkerChild).activeSelf(); }
  // The selection marker hangs on the slot itself, beside the icon and not under it.
  bool SelectedMarker(int i) const { return Slot(i).Child(item_slot::kSelectedChild).activeSelf(); }

  // At most one worn piece per type, and the four worn indices name exactly those pieces.
  void ExpectInvariants() const {
    const InventoryData& inv = Inventory();
    // Piece types run from 1 to 4, so the first entry is a filler that lets the type serve as the
    // index. The loop never reads it.
    const int indices[5] = {-2, inv.equip_weapon_index, inv.equip_head_index, inv.equip_shield_index,
                            inv.equip_ring_index};
    for (int type = 1; type <= 4; ++type) {
      // Stays -1 when no piece of this type is worn, so the matching index must then be -1 too.
      int worn = -1;
      int worn_count = 0;
      for (std::size_t i = 0; i < inv.equip_list.size(); ++i) {
        if (inv.equip_list[i].type == type && inv.equip_list[i].is_equip) {
          // Keeps the last match: with worn weapons at places 1 and 4, worn ends as 4 and
          // worn_count as 2, and the first check below fails.
          worn = static_cast<int>(i);
          ++worn_count;
        }
      }
      EXPECT_LE(worn_count, 1) << "type " << type;
      EXPECT_EQ(indices[type], worn) << "type " << type;
    }
  }

  std::shared_ptr<engine::NullAudioDevice> audio_;
  engine::InMemoryStore* store_ = nullptr;
  // Declared after audio_, so it is destroyed first and the device is still alive while the
  // components go.
  engine::Scene scene;
  DataManager* data = nullptr;
  PrefsDatabase* prefs = nullptr;
  GameManager* game = nullptr;

  GameObject* inventory_window = nullptr;
  InventoryManager* inventory = nullptr;
  RandomBox* random_box = nullptr;
  engine::Label* item_name = nullptr;
  engine::Label* item_info = nullptr;
  engine::Label* equip_button_text = nullptr;
  engine::Label* lock_button_text = nullptr;
  engine::Label* sell_text = nullptr;
  engine::Label* alert_text = nullptr;
  GameObject* use_button = nullptr;
  GameObject* potion_button = nullptr;
  GameObject* sell_button01 = nullptr;
  GameObject* sell_button02 = nullptr;
  GameObject* all_sell_button = nullptr;
  GameObject* lock_button = nullptr;
  GameObject* equip_button = nullptr;
  GameObject* enchant_button = nullptr;
  GameObject* sell_dialog = nullptr;
  GameObject* alert_dialog = nullptr;
  // In the same order as the inventory's potion_img, so index 0 here is its first picture.
  engine::Image* potion_icons[2] = {nullptr, nullptr};
  GameObject* box_effect_panel = nullptr;
  engine::Image* box_effect_bg = nullptr;
  GameObject* box_item_panel = nullptr;
  engine::Image* box_item_img = nullptr;
  engine::Label* box_result_text = nullptr;

  GameObject* enchant_window = nullptr;
  EnchantManager* enchant = nullptr;
  GameObject* enchant_content = nullptr;
  engine::Image* enchant_equip_img = nullptr;
  engine::Label* enchant_equip_name = nullptr;
  engine::Label* item_info_text = nullptr;
  engine::Label* equip_info_text = nullptr;
  GameObject* enchant_dialog = nullptr;
  engine::Label* dialog_msg = nullptr;
  GameObject* effect_panel = nullptr;
  engine::Image* effect_bg = nullptr;
  GameObject* result_panel = nullptr;
  engine::Image* result_item_img = nullptr;
  engine::Image* effect_img01 = nullptr;
  engine::Image* effect_img02 = nullptr;
  engine::Label* result_text = nullptr;

 private:
  // The new object is a child of the given parent, so hiding a window or dialog takes its widgets
  // along.
  GameObject& Widget(GameObject& parent, const char* name, bool shown = true) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<engine::UiRect>();
    object.SetActive(shown);
    return object;
  }
  // The label goes on a new child with this name, not on the parent, which keeps its own
  // components.
  engine::Label& LabelOn(GameObject& parent, const char* name) {
    auto& label = Widget(parent, name).AddComponent<engine::Label>();
    return label;
  }
  engine::Image& ImageOn(GameObject& parent, const char* name) {
    return Widget(parent, name).AddComponent<engine::Image>();
  }
  // Turns a plain pointer into the handle type the window components store. The pointer is
  // dereferenced, so the widget must exist before it is wired.
  template <class T>
  static engine::ComponentRef<T> Ref(T* component) {
    return component->RefAs(component);
  }

  // Each widget is created first and then handed to the component that uses it; a field left
  // unwired would give that component nothing to write to.
  void BuildInventoryWindow() {
    inventory_window = &scene.CreateObject("Inventory");
    inventory_window->AddComponent<engine::UiRect>();
    // Both components sit on the window object, so showing or hiding it affects them together.
    inventory = &inventory_window->AddComponent<InventoryManager>();
    random_box = &inventory_window->AddComponent<RandomBox>();
    InventoryManager& m = *inventory;
    m.content_folder = Widget(*inventory_window, "Content").Ref();
    m.slot_template = kInventorySlotTemplate;
    m.none_image = "Images/UI/empty";
    item_name = &LabelOn(*inventory_window, "ItemName");
    item_info = &LabelOn(*inventory_window, "ItemInfo");
    m.item_name = Ref(item_name);
    m.item_info = Ref(item_info);
    // The action buttons start hidden, so one found active in a test was switched on by the code
    // under test.
    use_button = &Widget(*inventory_window, "UseButton", false);
    potion_button = &Widget(*inventory_window, "PotionButton", false);
    sell_button01 = &Widget(*inventory_window, "SellButton01", false);
    sell_button02 = &Widget(*inventory_window, "SellButton02", false);
    all_sell_button = &Widget(*inventory_window, "AllSellButton", false);
    lock_button = &Widget(*inventory_window, "LockButton", false);
    equip_button = &Widget(*inventory_window, "EquipButton", false);
    enchant_button = &Widget(*inventory_window, "EnchantButton", false);
    m.use_button = use_button->Ref();
    m.potion_button = potion_button->Ref();
    m.sell_button01 = sell_button01->Ref();
    m.sell_button02 = sell_button02->Ref();
    m.all_sell_button = all_sell_button->Ref();
    m.lock_button = lock_button->Ref();
    m.equip_button = equip_button->Ref();
    m.enchant_button = enchant_button->Ref();
    equip_button_text = &LabelOn(*equip_button, "Text");
    lock_button_text = &LabelOn(*lock_button, "Text");
    m.equip_button_text = Ref(equip_button_text);
    m.lock_button_text = Ref(lock_button_text);
    sell_dialog = &Widget(*inventory_window, "SellDialog", false);
    alert_dialog = &Widget(*inventory_window, "AlertDialog", false);
    sell_text = &LabelOn(*sell_dialog, "Text");
    alert_text = &LabelOn(*alert_dialog, "Text");
    m.sell_dialog = sell_dialog->Ref();
    m.alert_dialog = alert_dialog->Ref();
    m.sell_text = Ref(sell_text);
    m.alert_text = Ref(alert_text);
    potion_icons[0] = &ImageOn(*inventory_window, "Potion0");
    potion_icons[1] = &ImageOn(*inventory_window, "Potion1");
    m.potion_img = {Ref(potion_icons[0]), Ref(potion_icons[1])};

    RandomBox& box = *random_box;
    box_effect_panel = &Widget(*inventory_window, "BoxEffect", false);
    // The effect picture is on the panel itself, while the reward picture and text are children of
    // their own panel.
    box_effect_bg = &box_effect_panel->AddComponent<engine::Image>();
    box_item_panel = &Widget(*inventory_window, "BoxResult", false);
    box_item_img = &ImageOn(*box_item_panel, "Picture");
    box_result_text = &LabelOn(*box_item_panel, "Text");
    box.effect_panel = box_effect_panel->Ref();
    box.effect_bg = Ref(box_effect_bg);
    box.item_panel = box_item_panel->Ref();
    box.item_img = Ref(box_item_img);
    box.result_text = Ref(box_result_text);
    // The box shares the inventory's alert dialog and text, so alert_text holds whichever of the
    // two wrote last.
    box.alert_dialog = alert_dialog->Ref();
    box.alert_text = Ref(alert_text);
    // Hidden only after the wiring is complete and before EndBuild, so the first activation a test
    // causes finds every field set.
    inventory_window->SetActive(false);
  }

  void BuildEnchantWindow() {
    enchant_window = &scene.CreateObject("Enchant");
    enchant_window->AddComponent<engine::UiRect>();
    enchant = &enchant_window->AddComponent<EnchantManager>();
    EnchantManager& m = *enchant;
    enchant_content = &Widget(*enchant_window, "Content");
    m.content_folder = enchant_content->Ref();
    // A different template from the inventory's, so the Slot and Icon helpers above do not apply
    // to this window.
    m.slot_template = kEnchantItemSlotTemplate;
    enchant_equip_img = &ImageOn(*enchant_window, "EquipImage");
    enchant_equip_name = &LabelOn(*enchant_window, "EquipName");
    item_info_text = &LabelOn(*enchant_window, "ItemInfo");
    equip_info_text = &LabelOn(*enchant_window, "EquipInfo");
    m.equip_img = Ref(enchant_equip_img);
    m.equip_name = Ref(enchant_equip_name);
    m.item_info_text = Ref(item_info_text);
    m.equip_info_text = Ref(equip_info_text);
    enchant_dialog = &Widget(*enchant_window, "Dialog", false);
    dialog_msg = &LabelOn(*enchant_dialog, "Text");
    m.dialog = enchant_dialog->Ref();
    m.dialog_msg = Ref(dialog_msg);
    effect_panel = &Widget(*enchant_window, "Effect", false);
    effect_bg = &effect_panel->AddComponent<engine::Image>();
    result_panel = &Widget(*enchant_window, "Result", false);
    result_item_img = &ImageOn(*result_panel, "Picture");
    effect_img01 = &ImageOn(*result_panel, "Decoration01");
    effect_img02 = &ImageOn(*result_panel, "Decoration02");
    result_text = &LabelOn(*result_panel, "Text");
    m.effect_panel = effect_panel->Ref();
    m.effect_bg = Ref(effect_bg);
    // The component's item_panel and item_img are the fixture's result_panel and result_item_img,
    // named apart from the random box's widgets.
    m.item_panel = result_panel->Ref();
    m.item_img = Ref(result_item_img);
    m.effect_img01 = Ref(effect_img01);
    m.effect_img02 = Ref(effect_img02);
    m.result_text = Ref(result_text);
    enchant_window->SetActive(false);
  }
};

}  // namespace dotori::items_test
