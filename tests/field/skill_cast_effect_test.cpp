#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "field/character_animation.h"
#include "field/hit_effect_templates.h"
#include "field/skill_cast_effect.h"
#include "field_fixture.h"
#include "platform/core/templates.h"
#include "platform/core/zero_padded.h"
#include "platform/headless/null_render_device.h"
#include "platform/render/animation_tables.h"
#include "platform/render/graphics.h"
#include "platform/render/sprite_renderer.h"

namespace dotori::field_test {
namespace {

using engine::Key;

// The skill states' timelines: each skill calls its own cast effect, before its first hit.
TEST(SkillCastTimelineTest, EachSkillCallsItsOwnEffectBeforeItsFirstHit) {
  for (int n = 1; n <= kSkillCastEffectCount; ++n) {
    const std::string name = "Skill" + engine::ZeroPadded(n, 2);
    const CharacterAnimation::StateSpec* spec = nullptr;
    for (const auto& s : CharacterAnimation::States()) {
      if (name == s.name) spec = &s;
    }
    ASSERT_NE(spec, nullptr) << name;
    int calls = 0;
    float effect_at = -1.0f;
    float first_hit = -1.0f;
    for (const auto& e : spec->events) {
      if (std::string(e.function) == "SkillEffect") {
        ++calls;
        EXPECT_EQ(e.argument, n) << name;
        effect_at = e.time;
      }
      if (std::string(e.function) == "AttackAreaEnable" && first_hit < 0.0f) first_hit = e.time;
    }
    EXPECT_EQ(calls, 1) << name;
    EXPECT_LE(effect_at, first_hit) << name;
  }
  // The basic attack has none: its look is the swing and the hit effect.
  for (const auto& s : CharacterAnimation::States()) {
    if (std::string(s.name) != "Attack") continue;
    for (const auto& e : s.events) EXPECT_NE(std::string(e.function), "SkillEffect");
  }
}

// The seven effects over the generated art: seven templates, seven tables, seven different
// pictures, none of them a hit effect's.
class SkillCastArtTest : public FieldTest {
 protected:
  void SetUp() override {
    assets_ = DOTORI_ASSET_DIR;
    // The art is built before the tests: its absence is a failed asset build, not a reason to skip.
    ASSERT_TRUE(std::filesystem::exists(assets_ / "Effect" / "skill_cast01.anim.json")) << "no generated art in "
                                                                                          << assets_;
    engine::Graphics::Install(std::make_shared<engine::NullRenderDevice>(assets_), assets_);
    engine::AnimationTables::ClearCache();
    BuildField();
    Player().total_hp = 100000;
    Player().current_hp = 100000;
  }
  void TearDown() override {
    engine::Graphics::Uninstall();
    engine::AnimationTables::ClearCache();
  }
  std::string FileText(const std::string& sprite) const {
    std::ifstream in(assets_ / (sprite + ".png"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  GameObject* CastEffectOn(int n) const { return player->FindChild("skill_cast" + engine::ZeroPadded(n, 2)); }

  std::filesystem::path assets_;
};

TEST_F(SkillCastArtTest, SevenEffectsNameSevenTemplatesTablesAndPictures) {
  std::set<std::string> paths;
  std::set<std::string> middle_frames;
  std::set<std::string> pictures;
  for (int n = 1; n <= kSkillCastEffectCount; ++n) {
    const std::string path = SkillCastEffectPath(n);
    EXPECT_TRUE(engine::Templates::Has(path)) << path;
    paths.insert(path);
    const auto table = engine::AnimationTables::Find(path);
    ASSERT_TRUE(table) << path;
    const engine::AnimationState* play = table->FindState("Play");
    ASSERT_NE(play, nullptr) << path;
    ASSERT_FALSE(play->frames.empty()) << path;
    EXPECT_FALSE(play->loop) << path;
    const std::string middle = play->frames[play->frames.size() / 2].sprite;
    middle_frames.insert(middle);
    const std::string picture = FileText(middle);
    ASSERT_FALSE(picture.empty()) << middle;
    pictures.insert(picture);
    // Never the picture of a hit effect.
    for (int type = 0; type < kHitEffectCount; ++type) {
      EXPECT_NE(FileText(HitEffectPath(type) + "/Play_0"), picture) << path;
    }
  }
  EXPECT_EQ(paths.size(), 7u);
  EXPECT_EQ(middle_frames.size(), 7u);
  EXPECT_EQ(pictures.size(), 7u);
  EXPECT_EQ(SkillCastEffectPath(1), "Effect/skill_cast01");
  EXPECT_EQ(SkillCastEffectPath(7), "Effect/skill_cast07");
}

class SkillCastPlayTest : public SkillCastArtTest, public ::testing::WithParamInterface<int> {};

// Key 1 casts the skill on button 1: its effect appears on the character, turns with it, shows
// its own pictures, and goes once they have played.
TEST_P(SkillCastPlayTest, KeyOneCastsTheSkillsOwnEffectOnTheCharacter) {
  const int n = GetParam();
  prefs->use_skill01 = n + 8;
  Seconds(PlayerController::SKILL_TERM);
  EXPECT_EQ(CastEffectOn(n), nullptr);
  Press(Key::Num1);
  Seconds(0.3f);
  GameObject* effect = CastEffectOn(n);
  ASSERT_NE(effect, nullptr) << "skill " << n;
  for (int other = 1; other <= kSkillCastEffectCount; ++other) {
    if (other == n) continue;
    EXPECT_EQ(CastEffectOn(other), nullptr) << "skill " << n << " shows " << other;
  }
  EXPECT_EQ(effect->parent(), player);
  const std::string shown = effect->GetComponent<engine::SpriteRenderer>()->sprite();
  EXPECT_EQ(shown.rfind(SkillCastEffectPath(n) + "/Play_", 0), 0u) << shown;
  // It moves with the character.
  EXPECT_NEAR(effect->position().x, player->position().x, 1e-4f);
  const float life = engine::AnimationTables::Find(SkillCastEffectPath(n))->FindState("Play")->Length();
  Seconds(life + 0.1f);
  EXPECT_EQ(CastEffectOn(n), nullptr) << "skill " << n << " stays";
}

INSTANTIATE_TEST_SUITE_P(SevenSkills, SkillCastPlayTest, ::testing::Range(1, kSkillCastEffectCount + 1));

TEST_F(SkillCastArtTest, AnEmptyButtonOrATooCostlySkillShowsNoEffect) {
  prefs->use_skill01 = -1;
  prefs->use_skill02 = 15;  // skill 7 costs 30 % of HP
  Player().current_hp = 30000;
  Seconds(PlayerController::SKILL_TERM);
  Press(Key::Num1);
  Seconds(PlayerController::SKILL_TERM + 0.1f);
  Press(Key::Num2);
  Seconds(0.5f);
  for (int n = 1; n <= kSkillCastEffectCount; ++n) EXPECT_EQ(CastEffectOn(n), nullptr) << n;
}

}  // namespace
}  // namespace dotori::field_test
