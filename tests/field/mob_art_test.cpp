/*
 * Runs mobs over the generated pictures and animation tables and checks which sprite or state is
 * shown while they idle, walk, flinch, die and are struck. SetUp installs a render device that
 * draws nothing but knows the asset folder, before a test builds its field and spawns mobs. Device
 * and table cache are global, so both are reset around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "field/mob_controller.h"
#include "mob_fixture.h"
#include "platform/headless/null_render_device.h"
#include "platform/render/animation_tables.h"
#include "platform/render/graphics.h"
#include "platform/render/sprite_renderer.h"

namespace dotori::mob_test {
namespace {

// The mobs over the generated art: each kind's own pictures and animation table.
class MobArtTest : public MobTest {
 protected:
  void SetUp() override {
    const std::filesystem::path assets = DOTORI_ASSET_DIR;
    // The art is built before the tests: its absence is a failed asset build, not a reason to skip.
    ASSERT_TRUE(std::filesystem::exists(assets / "Mob" / "mob01.anim.json")) << "no generated art in " << assets;
    engine::Graphics::Install(std::make_shared<engine::NullRenderDevice>(assets), assets);
    // Tables cached by an earlier test may come from other art; clearing them makes this test load
    // its own.
    engine::AnimationTables::ClearCache();
  }
  void TearDown() override {
    engine::Graphics::Uninstall();
    engine::AnimationTables::ClearCache();
  }
  static std::string Shown(GameObject& object) { return object.GetComponent<engine::SpriteRenderer>()->sprite(); }
};

TEST_F(MobArtTest, EveryKindShowsItsOwnPictures) {
  BuildField();
  for (int kind = 1; kind <= kMobKindCount; ++kind) {
    // Spawn takes the kind from the game manager, so it is set first.
    game->mob_index = kind;
    GameObject& mob = Spawn();
    const std::string prefix = MobRespawn::MobTemplatePath(kind) + "/Idle_";
    // rfind with position 0 only matches at the start, so any Idle picture of the right kind
    // passes.
    EXPECT_EQ(Shown(*mob.FindChild("model")).rfind(prefix, 0), 0u) << Shown(*mob.FindChild("model"));
  }
  GameObject& mob = MobFolder().Child(0);
  EXPECT_EQ(Shown(HpBarOf(mob)), "Images/UI/mob_hp_bg");
  EXPECT_EQ(Shown(*HpBarOf(mob).FindChild("gage_fill")), "Images/UI/mob_hp_fill");
}

TEST_F(MobArtTest, WalksFlinchesAndDiesWithTheKindsTable) {
  BuildField(1);
  // With 3 health the blow of 1 only makes the mob flinch, and the blow of 5 kills it.
  Row().total_hp = 3;
  RollRecorder rolls;
  rolls.Install();  // faces right
  GameObject& mob = Spawn();
  Seconds(2.5f);
  ASSERT_TRUE(AnimOf(mob).IsName("Run"));
  const float before = mob.position().x;
  Hit(mob, 1);
  Seconds(0.2f);
  EXPECT_TRUE(AnimOf(mob).IsName("Hit"));
  // A flinching mob stands still; it walks on once the Hit state is over.
  EXPECT_NEAR(mob.position().x, before, 1e-4f);
  Seconds(0.5f);
  EXPECT_TRUE(AnimOf(mob).IsName("Run"));
  EXPECT_GT(mob.position().x, before + 0.3f);

  Hit(mob, 5);
  Seconds(2.0f);
  EXPECT_TRUE(AnimOf(mob).IsName("Die"));
  EXPECT_EQ(Shown(*mob.FindChild("model")), "Mob/mob01/Die_4");
}

TEST_F(MobArtTest, AHitEffectPlaysItsPictures) {
  BuildField(1);
  Row().total_hp = 100;
  GameObject& mob = Spawn();
  Seconds(0.6f);
  // The last argument picks the effect, whose number has two digits in the path: 4 becomes
  // skill_effect04.
  Hit(mob, 1, 0.5f, 4);
  ASSERT_EQ(EffectFolder().ChildCount(), 1u);
  GameObject& effect = EffectFolder().Child(0);
  EXPECT_EQ(Shown(effect), "Effect/skill_effect04/Play_0");
  EXPECT_TRUE(effect.GetComponent<engine::Animator>()->IsName("Play"));
}

}  // namespace
}  // namespace dotori::mob_test
