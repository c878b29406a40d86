/*
 * Checks that the pictures drawn over the player's body follow what the inventory says is worn.
 * The fixture builds a small Player scene, and the tests change the inventory data, raise one of
 * the static events or press the equip button, then read the sprite names back from the loader.
 * The data alone draws nothing, so an event or a button press has to come between the change and
 * the check. The last test compares the catalog with the picture files on disk.
 */
#include <fstream>
#include <string>

#include "items/player_equip_sprite_load.h"
#include "items_fixture.h"
#include "persistence/first_connection_manager.h"
#include "platform/render/sprite_renderer.h"
#include "progression/rebirth_manager.h"

namespace dotori::items_test {
namespace {

class WornEquipmentTest : public ItemsTest {
 protected:
  // The objects and the worn equipment are created between BeginBuild() and EndBuild(), and one
  // frame runs before a test body starts. The body's sorting order and the 10 passed to
  // AddWornEquipment() must stay equal, since the anchors' orders are checked relative to it.
  WornEquipmentTest() {
    scene.BeginBuild();
    GameObject& character = scene.CreateObject("Player");
    GameObject& body = scene.CreateObject("model", &character);
    body.AddComponent<engine::SpriteRenderer>().SetSortingOrder(10);
    loader = &AddWornEquipment(character, body, 10);
    scene.EndBuild();
    Frame();
  }
  // Places count from 0: weapon, head, shield. An empty string means that nothing is drawn there.
  std::string Drawn(int place) const {
    return loader->equip_sprites[static_cast<std::size_t>(place)].Get()->sprite();
  }
  // Wears a new piece of the code, as the inventory does.
  void Wear(int code, std::int32_t InventoryData::*worn) {
    // The piece's own flag and the inventory's index are two records of the same fact, so both are
    // set here. No event is raised.
    const int i = AddPiece(code);
    Piece(i).is_equip = true;
    Inventory().*worn = i;
  }

  PlayerEquipSpriteLoad* loader = nullptr;
};

TEST_F(WornEquipmentTest, ThePiecesSitOnTheBodysAnchorsTheShieldBehindIt) {
  GameObject* body = scene.Find("Player/model");
  ASSERT_NE(body, nullptr);
  // With the body at 10, hand is 10 + 1 = 11, head 10 + 2 = 12 and shield 10 - 1 = 9.
  for (const auto& [anchor, order] : {std::pair{"hand", 11}, std::pair{"head", 12}, std::pair{"shield", 9}}) {
    GameObject* place = body->FindChild(anchor);
    ASSERT_NE(place, nullptr) << anchor;
    EXPECT_EQ(place->GetComponent<engine::SpriteRenderer>()->sortingOrder(), order) << anchor;
  }
}

TEST_F(WornEquipmentTest, TheStartDrawsWhatIsWornAndRingsHaveNoPicture) {
  Wear(5046, &InventoryData::equip_weapon_index);
  Wear(5002, &InventoryData::equip_head_index);
  Wear(5003, &InventoryData::equip_shield_index);
  Wear(5009, &InventoryData::equip_ring_index);
  // Wear() changed data only; this event makes the loader read it.
  FirstConnectionManager::EquipSpriteLoad.Raise();
  EXPECT_EQ(Drawn(0), "Items/Equip/Weapon/5046");
  EXPECT_EQ(Drawn(1), "Items/Equip/Head/5002");
  EXPECT_EQ(Drawn(2), "Items/Equip/Shield/5003");
}

TEST_F(WornEquipmentTest, TakingOffTheShieldClearsOnlyTheShieldAndRingsChangeNothing) {
  Player().level = 200;
  Wear(5046, &InventoryData::equip_weapon_index);
  Wear(5002, &InventoryData::equip_head_index);
  const int shield = AddPiece(5003);
  const int ring = AddPiece(5009);
  ShowInventory();
  inventory->SelectItem(shield);
  inventory->EquipButton();
  EXPECT_EQ(Drawn(2), "Items/Equip/Shield/5003");
  inventory->SelectItem(ring);
  inventory->EquipButton();
  EXPECT_EQ(Drawn(0), "Items/Equip/Weapon/5046");
  EXPECT_EQ(Drawn(1), "Items/Equip/Head/5002");
  EXPECT_EQ(Drawn(2), "Items/Equip/Shield/5003");
  // The button toggles: pressing it on the worn shield takes it off.
  inventory->SelectItem(shield);
  inventory->EquipButton();
  EXPECT_EQ(Drawn(0), "Items/Equip/Weapon/5046");
  EXPECT_EQ(Drawn(1), "Items/Equip/Head/5002");
  EXPECT_EQ(Drawn(2), "");
}

TEST_F(WornEquipmentTest, AfterARebirthNothingIsDrawn) {
  Wear(5046, &InventoryData::equip_weapon_index);
  Wear(5002, &InventoryData::equip_head_index);
  FirstConnectionManager::EquipSpriteLoad.Raise();
  for (EquipData& piece : Inventory().equip_list) piece.is_equip = false;
  // An index of -1 means nothing is worn in that place.
  Inventory().equip_weapon_index = Inventory().equip_head_index = -1;
  RebirthManager::EquipChange.Raise();
  EXPECT_EQ(Drawn(0), "");
  EXPECT_EQ(Drawn(1), "");
  EXPECT_EQ(Drawn(2), "");
}

TEST_F(WornEquipmentTest, AWornIndexNamingNoPieceDrawsNothing) {
  // No piece was added, so index 7 lies outside the equipment list.
  Inventory().equip_weapon_index = 7;
  FirstConnectionManager::EquipSpriteLoad.Raise();
  EXPECT_EQ(Drawn(0), "");
}

// Every piece's worn picture exists for the three drawn types.
TEST_F(WornEquipmentTest, EveryWeaponHeadAndShieldHasAWornPicture) {
  for (const auto& [code, piece] : data->equip_dict) {
    // Types 1 to 3 map to places 0 to 2, hence the type - 1 below; other types, such as rings,
    // have no worn picture.
    if (piece.type < 1 || piece.type > 3) continue;
    const std::string path =
        std::string(DOTORI_ASSET_DIR) + "/" + PlayerEquipSpriteLoad::WornSpritePath(piece.type - 1, code) + ".png";
    EXPECT_TRUE(std::ifstream(path).good()) << path;
  }
}

}  // namespace
}  // namespace dotori::items_test
