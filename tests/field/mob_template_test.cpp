/*
 * Spawns every mob kind and checks that it carries the parts, animation states and colliders the
 * field relies on, then lets a real character and a real mob hurt each other. The first half is
 * one parameterized test over the kind numbers. The second half adds a character to the built
 * field, and its tests must call BuildWithCharacter() before they use the player's position.
 */
#include <gtest/gtest.h>

#include "field/character_builder.h"
#include "field/mob_attack_collider.h"
#include "field/mob_controller.h"
#include "field/mob_hp_bar.h"
#include "field/player_hit.h"
#include "mob_fixture.h"
#include "platform/core/templates.h"
#include "platform/physics/capsule_collider_2d.h"
#include "platform/physics/collider_2d.h"
#include "shell/popup_ui_manager.h"

namespace dotori::mob_test {
namespace {

class MobTemplateTest : public MobTest, public ::testing::WithParamInterface<int> {};

TEST_P(MobTemplateTest, EveryKindIsBuiltAsTheFieldExpects) {
  const int kind = GetParam();
  BuildField(kind);
  // Pointers that later lines dereference are checked with ASSERT, so a missing part ends the case
  // instead of crashing the run.
  ASSERT_TRUE(engine::Templates::Has(MobRespawn::MobTemplatePath(kind)));
  GameObject& mob = Spawn();
  EXPECT_EQ(mob.tag(), "Mob");
  ASSERT_NE(mob.GetComponent<engine::Rigidbody2D>(), nullptr);
  const auto* body = mob.GetComponent<engine::CapsuleCollider2D>();
  ASSERT_NE(body, nullptr);
  // The body is solid so that it can rest on the floor, while the attack child below is a trigger
  // that only reports overlaps.
  EXPECT_FALSE(body->isTrigger());
  EXPECT_EQ(body->layer(), engine::PhysicsLayer::Mob);
  EXPECT_NE(mob.GetComponent<MobController>(), nullptr);
  EXPECT_NE(mob.GetComponent<MobHit>(), nullptr);
  EXPECT_NE(mob.GetComponent<MobHpBar>(), nullptr);

  engine::Animator& anim = AnimOf(mob);
  ASSERT_NE(anim.controller(), nullptr);
  for (const char* state : {"Run", "Hit", "Die"}) EXPECT_NE(anim.controller()->FindState(state), nullptr) << state;
  EXPECT_FALSE(anim.GetBool("is_run"));

  ASSERT_NE(mob.FindChild("hp/gage_fill"), nullptr);
  const GameObject* area = mob.FindChild("attack");
  ASSERT_NE(area, nullptr);
  EXPECT_NE(area->GetComponent<MobAttackCollider>(), nullptr);
  const auto* zone = area->GetComponent<engine::Collider2D>();
  ASSERT_NE(zone, nullptr);
  EXPECT_TRUE(zone->isTrigger());
  EXPECT_EQ(HitOf(mob).m_default_data.code, kind);

  // It lands on the floor and stays on it.
  Seconds(1.0f);
  // The position is the capsule's centre, so taking off half the height gives its lowest point.
  // This lets kinds of different sizes share one floor height, -3.8.
  EXPECT_NEAR(mob.position().y - body->size().y * 0.5f, -3.8f, 0.05f);
}

// Range leaves out its end, hence the + 1 to include the last kind.
INSTANTIATE_TEST_SUITE_P(Kinds, MobTemplateTest, ::testing::Range(1, kMobKindCount + 1));

// The real character against a real mob: its basic attack kills, its body is hurt by contact.
class MobAndCharacterTest : public MobTest {
 protected:
  // Adds to a field that is already built, so it opens a second build pass. The frames at the end
  // run before a test reads where the character stands.
  void BuildWithCharacter() {
    BuildField(1);
    scene.BeginBuild();
    GameObject& popups_object = scene.CreateObject("Popups");
    auto& popups = popups_object.AddComponent<PopupUiManager>();
    GameObject& death = scene.CreateObject("DeathPopup");
    death.SetActive(false);
    popups.death_popup = death.Ref();
    player = &BuildCharacter(scene);
    scene.EndBuild();
    Frames(10);
  }
  // Null until BuildWithCharacter() has run.
  GameObject* player = nullptr;
};

TEST_F(MobAndCharacterTest, TheBasicAttackKillsAMobAndPaysTheKill) {
  BuildWithCharacter();
  Row().total_hp = 1;
  Row().remain_hp = 1;
  data->player_data.offence_power = 10;
  // In front of the character (it faces left), out of reach of its contact.
  GameObject& mob = Spawn(player->position() + Vec2{-1.0f, 0.0f});
  // Keeps the mob from walking out of the attack's reach during the wait.
  mob.GetComponent<MobController>()->is_move = false;
  Seconds(0.6f);
  // Shows the basic attack's area directly, without playing the swing.
  player->GetComponent<PlayerAttackCollider>()->AttackAreaEnable(0);
  Frames(2);
  EXPECT_EQ(events->Count("MobDie"), 1);
  EXPECT_EQ(events->Count("GoldDrop"), 1);
  // The row's reward is left as it is here, so 3 is what kind 1 itself pays.
  EXPECT_EQ(data->player_data.exp, 3);
}

TEST_F(MobAndCharacterTest, ContactHurtsTheCharacter) {
  BuildWithCharacter();
  Row().damage = 10;
  data->player_data.defense_power = 0;
  data->player_data.current_hp = 100;
  data->player_data.total_hp = 100;
  int dealt = 0;
  engine::Event<bool, int, Vec2>& shown = PlayerHit::ShowDamageFloating;
  const auto id = shown.Subscribe([&dealt](bool is_player, int damage, Vec2) {
    if (is_player) dealt += damage;
  });
  RollRecorder rolls;
  rolls.Install();  // no dodge, the lowest damage
  Spawn(player->position());
  Seconds(1.5f);
  // The event is static and the callback holds a reference to the local `dealt`, so it must be
  // removed before an ASSERT can leave the test.
  shown.Unsubscribe(id);
  ASSERT_GT(dealt, 0);
  EXPECT_EQ(data->player_data.current_hp, 100 - dealt);
  // Contact may hurt more than once in 1.5 seconds; at the lowest roll without defence each hit is
  // 10, so the sum is a multiple of 10.
  EXPECT_EQ(dealt % 10, 0);
}

}  // namespace
}  // namespace dotori::mob_test
