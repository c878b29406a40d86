/*
 * Extends the field fixture for tests of dropped loot: it adds the item, equipment and skill
 * catalogs, the drop folder and the character's pick-up area, and reads back what lies in the
 * folder. A test calls BuildDropField before using the pointers, which are null until then.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/setting_equip_data.h"
#include "data/setting_item_data.h"
#include "data/setting_skill_data.h"
#include "field/drop_area_builder.h"
#include "field/drop_names.h"
#include "field/item_drop.h"
#include "field/mob_item_drop.h"
#include "field/player_item_pick.h"
#include "field_fixture.h"
#include "persistence/save_storage.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/in_memory_store.h"

namespace dotori::field_test {

// The field with its catalogs, the drop folder with MobItemDrop, and the character's pick-up
// area, over a fresh store of its own.
class DropTest : public FieldTest {
 protected:
  // The store is in place before a test body builds components, and is closed again when the test
  // ends.
  DropTest() { SaveStorage::Install(std::make_unique<engine::InMemoryStore>()); }
  ~DropTest() override { SaveStorage::Close(); }

  void BuildDropField() {
    BuildField();
    // A second build phase, because the pick-up area is attached to the character that BuildField
    // creates.
    scene.BeginBuild();
    GameObject& catalogs = scene.CreateObject("Catalogs");
    catalogs.AddComponent<SettingEquipData>();
    catalogs.AddComponent<SettingItemData>();
    catalogs.AddComponent<SettingSkillData>();
    folder = &BuildDropArea(scene);
    drops = scene.Find(drop_names::kMobItemDrop)->GetComponent<MobItemDrop>();
    pick_area = &BuildItemPickArea(*player);
    alert = &scene.CreateObject("Alert");
    alert->SetActive(false);
    pick_area->GetComponent<PlayerItemPick>()->alert_msg = alert->Ref();
    scene.EndBuild();
    Frames(1);
  }

  // The drops lying in the folder (not yet taken), by name.
  std::vector<std::string> DropNames() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < folder->ChildCount(); ++i) {
      // A taken drop can still be among the children, so those marked as removed are skipped.
      if (!folder->Child(i).IsRemoved()) names.push_back(folder->Child(i).name());
    }
    return names;
  }
  std::set<int> DroppedCodes(bool equipment) const {
    std::set<int> codes;
    for (const std::string& name : DropNames()) {
      // A drop's name starts with its code: stoi reads the leading digits and throws if there are
      // none.
      const int code = std::stoi(name);
      // Codes above LAST_ITEM_CODE are equipment. The set merges repeated codes, so it cannot be
      // used to count drops.
      if ((code > PlayerItemPick::LAST_ITEM_CODE) == equipment) codes.insert(code);
    }
    return codes;
  }
  // Needs at least one child in the folder, and does not skip removed ones.
  GameObject& LastDrop() const { return folder->Child(folder->ChildCount() - 1); }
  static std::string Sprite(const GameObject& drop) {
    return drop.Child(0).GetComponent<engine::SpriteRenderer>()->sprite();
  }
  // A map level by the level list's index (0 → 1, i → 10 i).
  void HuntLevelIndex(int index) { game->mob_level_index = index; }

  GameObject* folder = nullptr;
  MobItemDrop* drops = nullptr;
  GameObject* pick_area = nullptr;
  GameObject* alert = nullptr;
};

}  // namespace dotori::field_test
