/*
 * Exercises the magnet skill, which collects distant drops once its 30 second cool-down has
 * passed. BuildMagnet sets the stored time, and with it how far the cool-down has run; a test then
 * places drops, lets time pass and presses the button or its key. Presses are judged by which
 * drops are gone, by the gold and inventory, and by the lock and shade. A frame usually follows a
 * press before the drops are checked, so that removals have taken effect.
 */
#include <string>

#include "drop_fixture.h"
#include "field/margnet_skill.h"
#include "platform/ui/image.h"

namespace dotori::field_test {
namespace {

// Far from the character, where only the magnet reaches.
constexpr Vec2 kAway{7.0f, -3.0f};

class MagnetTest : public DropTest {
 protected:
  MargnetSkill& BuildMagnet(float stored_time) {
    // The stored time must be written before the component is added, since the magnet takes it
    // over while it is being built: the reload test reads 25 from it without running a frame.
    prefs->marget_time = stored_time;
    scene.BeginBuild();
    GameObject& button = scene.CreateObject("MagnetButton");
    shade = &button.AddComponent<engine::Image>();
    shade->fill_method = engine::Image::FillMethod::Radial;
    MargnetSkill& m = button.AddComponent<MargnetSkill>();
    m.cool_img = shade->RefAs(shade);
    m.item_folder = folder->Ref();
    scene.EndBuild();
    return m;
  }
  // Returns a reference instead of the object, so a test can still ask whether the drop is alive
  // after it was taken.
  engine::ObjectRef DropAway(int type, int code, int gold = 0) {
    if (type == MobItemDrop::kCoin) {
      drops->GoldDrop(kAway, gold);
    } else {
      drops->GenerateItem(type, code, kAway, 0);
    }
    return LastDrop().Ref();
  }

  engine::Image* shade = nullptr;
};

TEST_F(MagnetTest, PressedTenSecondsAfterTheLastUseItDoesNothingAndTheShadeShowsTwoThirds) {
  BuildDropField();
  MargnetSkill& magnet = BuildMagnet(0.0f);
  const engine::ObjectRef coin = DropAway(MobItemDrop::kCoin, 0, 40);
  Seconds(10.0f);
  magnet.MargnetButton();
  Frames(1);
  EXPECT_TRUE(coin.Alive());
  EXPECT_EQ(Player().gold, 0);
  EXPECT_TRUE(magnet.margnet_lock);
  // The shade shows the part still to wait: after 10 of 30 seconds, 20 / 30 is left.
  EXPECT_NEAR(shade->fill_amount(), 2.0f / 3.0f, 0.01f);
  EXPECT_NEAR(prefs->marget_time, 10.0f, 0.05f);
}

TEST_F(MagnetTest, AfterThirtySecondsItTakesTheDropsAndStartsOver) {
  BuildDropField();
  MargnetSkill& magnet = BuildMagnet(0.0f);
  const engine::ObjectRef coin = DropAway(MobItemDrop::kCoin, 0, 40);
  // 29.9 and then 30.1 seconds: the lock must hold just before the mark and be open just after it.
  Seconds(29.9f);
  EXPECT_TRUE(magnet.margnet_lock);
  Seconds(0.2f);
  EXPECT_FALSE(magnet.margnet_lock);
  EXPECT_NEAR(shade->fill_amount(), 0.0f, 0.01f);
  magnet.MargnetButton();
  Frames(1);
  EXPECT_FALSE(coin.Alive());
  EXPECT_EQ(Player().gold, 40);
  EXPECT_TRUE(magnet.margnet_lock);
  EXPECT_LT(magnet.time, 0.1f);
  EXPECT_GT(shade->fill_amount(), 0.99f);
  // The magnet keeps what it took.
  EXPECT_TRUE(SaveStorage::Store().HasKey("player_data"));
}

TEST_F(MagnetTest, ItsKeyDoesWhatItsButtonDoes) {
  BuildDropField();
  // 31 stored seconds are already past the cool-down.
  MargnetSkill& magnet = BuildMagnet(31.0f);
  const engine::ObjectRef coin = DropAway(MobItemDrop::kCoin, 0, 40);
  Frames(1);
  Press(engine::Key::S);
  Frames(1);
  EXPECT_FALSE(coin.Alive());
  EXPECT_EQ(Player().gold, 40);
  EXPECT_TRUE(magnet.margnet_lock);
}

TEST_F(MagnetTest, TheCoolDownGoesOnFromTheStoredTimeAfterAReload) {
  BuildDropField();
  MargnetSkill& magnet = BuildMagnet(25.0f);
  const engine::ObjectRef coin = DropAway(MobItemDrop::kCoin, 0, 40);
  EXPECT_FLOAT_EQ(magnet.time, 25.0f);
  // 25 + 4 = 29 seconds is still too early; the further 1.5 make 30.5 and the second press works.
  Seconds(4.0f);
  magnet.MargnetButton();
  EXPECT_TRUE(coin.Alive());
  Seconds(1.5f);
  magnet.MargnetButton();
  Frames(1);
  EXPECT_FALSE(coin.Alive());
}

TEST_F(MagnetTest, ItLeavesYoungItemsAndWhatFindsNoRoomWithoutTheNotice) {
  BuildDropField();
  MargnetSkill& magnet = BuildMagnet(100.0f);
  // The only slot is filled by item 1. Another item 1 joins that stack and makes it 2, item 2
  // finds no slot, and the piece goes into a list of its own.
  Player().slot_count = 1;
  // A deep copy keeps the growing count out of the catalog's entry.
  data->inventory_data.item_dict.Add(1, data->item_dict.at(1).DeepCopy());
  const engine::ObjectRef held = DropAway(MobItemDrop::kItem, 1);
  const engine::ObjectRef no_room = DropAway(MobItemDrop::kItem, 2);
  const engine::ObjectRef piece = DropAway(MobItemDrop::kEquipment, 5001);
  const engine::ObjectRef coin = DropAway(MobItemDrop::kCoin, 0, 7);
  // Lets the first drops pass the one second after which items can be collected; the one dropped
  // next is still too young.
  Seconds(1.2f);
  const engine::ObjectRef young = DropAway(MobItemDrop::kItem, 1);
  magnet.MargnetButton();
  Frames(1);
  EXPECT_FALSE(held.Alive());
  EXPECT_FALSE(piece.Alive());
  EXPECT_FALSE(coin.Alive());
  EXPECT_TRUE(no_room.Alive());
  EXPECT_TRUE(young.Alive());
  EXPECT_FALSE(alert->activeSelf());
  EXPECT_EQ(data->inventory_data.item_dict.at(1).count, 2);
  EXPECT_FALSE(data->inventory_data.item_dict.ContainsKey(2));
  EXPECT_EQ(data->inventory_data.equip_list.size(), 1u);
  EXPECT_EQ(Player().gold, 7);
}

// Presses the magnet from its frame update, after that frame's physics steps.
class PressInUpdate : public engine::Component {
 public:
  MargnetSkill* magnet = nullptr;
  void Update() override {
    if (magnet != nullptr) magnet->MargnetButton();
    // Cleared after the first press, so the later frames do not press again.
    magnet = nullptr;
  }
};

TEST_F(MagnetTest, ADropTouchedInTheSameFrameIsNotTakenTwice) {
  BuildDropField();
  MargnetSkill& magnet = BuildMagnet(100.0f);
  Frames(1);
  // The coin lies on the character, so touch and magnet both reach it in one frame. Counting it
  // twice would give 80 gold.
  drops->GoldDrop(player->position(), 40);
  scene.CreateObject("Presser").AddComponent<PressInUpdate>().magnet = &magnet;
  Frames(1);
  Frames(1);
  EXPECT_EQ(Player().gold, 40);
  EXPECT_EQ(folder->ChildCount(), 0u);
}

}  // namespace
}  // namespace dotori::field_test
