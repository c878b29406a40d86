#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "field/character_animation.h"
#include "platform/headless/null_render_device.h"
#include "platform/render/animation_tables.h"
#include "platform/render/graphics.h"

namespace dotori {
namespace {

// The timeline over the generated player art.
class CharacterAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path assets = DOTORI_ASSET_DIR;
    // The art is built before the tests: its absence is a failed asset build, not a reason to skip.
    ASSERT_TRUE(std::filesystem::exists(assets / "Player" / "player.anim.json")) << "no generated art in " << assets;
    engine::Graphics::Install(std::make_shared<engine::NullRenderDevice>(assets), assets);
    engine::AnimationTables::ClearCache();
    controller = CharacterAnimation::Build();
  }
  void TearDown() override {
    engine::Graphics::Uninstall();
    engine::AnimationTables::ClearCache();
  }
  std::shared_ptr<const engine::AnimatorController> controller;
};

TEST_F(CharacterAnimationTest, EveryStateShowsTheArtAtItsPaceAndLastsItsWholeTimeline) {
  for (const auto& spec : CharacterAnimation::States()) {
    const engine::AnimationState* state = controller->FindState(spec.name);
    ASSERT_NE(state, nullptr) << spec.name;
    ASSERT_FALSE(state->frames.empty());
    EXPECT_EQ(state->frames.front().sprite.rfind(std::string("Player/player/") + spec.name + "_", 0), 0u)
        << spec.name << ": " << state->frames.front().sprite;
    // The played-once states last their whole timeline; the looping ones keep the art's length.
    if (!spec.loop) {
      EXPECT_GE(state->Length() + 1e-4f, spec.length) << spec.name;
    }
    EXPECT_EQ(state->loop, spec.loop);
    for (const auto& e : state->events) EXPECT_LT(e.time, state->Length()) << spec.name << " " << e.function;
  }
  // A lingering skill holds its last picture rather than slowing the art down.
  const engine::AnimationState* skill3 = controller->FindState("Skill03");
  EXPECT_FLOAT_EQ(skill3->frame_duration, 0.08f);
  EXPECT_EQ(skill3->frames.back().sprite, "Player/player/Skill03_7");
  EXPECT_EQ(controller->parameters.at("is_ground"), true);
  EXPECT_EQ(controller->parameters.at("is_run"), false);
  EXPECT_EQ(controller->parameters.at("is_sit"), false);
}

}  // namespace
}  // namespace dotori
