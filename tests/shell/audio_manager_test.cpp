/*
 * Checks which clip, channel and volume AudioManager uses for music and effects, against a loaded
 * main scene. Tests put saved values in the store or mode flags on GameManager, call Load(), then
 * read the result from the music state, the list of recorded plays or the channels themselves.
 * Inputs have to be in place before Load(). Changes made to PrefsDatabase afterwards are followed
 * by a Setting...Volume call before the volume is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scene/main_scene_fixture.h"
#include "persistence/prefs_database.h"
#include "platform/audio/audio_files.h"
#include "shell/audio_clip_names.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"

namespace dotori::testing {
namespace {

class AudioManagerTest : public MainSceneTest {
 protected:
  // Dereferences the static instance without a null check, so the tests call Load() before using
  // it.
  AudioManager& audio_manager() { return *AudioManager::instance; }
  // Reads the volume the channel holds now, which need not be the one a past play was recorded
  // with.
  float ChannelVolume(const AudioManager::Channel& channel) { return channel->volume(); }
};

struct MusicCase {
  int mob_index;
  bool boss_mode;
  const char* tune;
};

// Kinds 1 and 13 appear both with and without the boss flag: the boss tune must win over whatever
// the kind would choose. The other kinds sit at or near the edges of the bands, such as 3 and 4,
// where "bgm01" gives way to "bgm02".
TEST_F(AudioManagerTest, MusicFollowsTheMonsterKindAndTheBossFight) {
  const std::vector<MusicCase> cases{
      {1, false, "bgm01"}, {3, false, "bgm01"}, {4, false, "bgm02"}, {6, false, "bgm02"},
      {7, false, "bgm03"}, {9, false, "bgm03"}, {10, false, "bgm04"}, {13, false, "bgm04"},
      {15, false, "bgm04"}, {1, true, clips::kBossBgm}, {13, true, clips::kBossBgm},
  };
  for (const MusicCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.mob_index) + (c.boss_mode ? " boss" : ""));
    store().SetInt("mob_index", c.mob_index);
    // The flag is static, so each case writes it, false included, rather than relying on what an
    // earlier case left.
    GameManager::boss_mode = c.boss_mode;
    Load();
    EXPECT_EQ(audio().music().clip.name, c.tune);
    EXPECT_TRUE(audio().music().playing);
    EXPECT_TRUE(audio().music().loop);
  }
}

// Kind 9 must still give "bgm03", the same tune as in the ordinary field.
TEST_F(AudioManagerTest, TimeAttackPlaysTheFieldChoice) {
  store().SetInt("mob_index", 9);
  GameManager::time_attack_mode = true;
  Load();
  EXPECT_EQ(audio().music().clip.name, "bgm03");
}

struct VolumeCase {
  int mob_index;
  float volume;
};

// The setting is multiplied by a factor tied to the tune: 0.5 * 0.2 = 0.1 for "bgm02", 0.5 * 0.3 =
// 0.15 for "bgm04" and 0.5 * 0.5 = 0.25 for the other two.
TEST_F(AudioManagerTest, MusicVolumeDependsOnTheTuneName) {
  // At the stored default of 0.5: "bgm02" 0.1, "bgm04" 0.15, the others 0.25.
  const std::vector<VolumeCase> cases{{1, 0.25f}, {4, 0.1f}, {7, 0.25f}, {10, 0.15f}};
  for (const VolumeCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.mob_index));
    store().SetInt("mob_index", c.mob_index);
    Load();
    EXPECT_FLOAT_EQ(audio().music().volume, c.volume);
  }
}

// Full setting gives 0.5, not 1, because the factor of the tune playing here still applies.
TEST_F(AudioManagerTest, MusicVolumeFollowsTheSetting) {
  Load();
  PrefsDatabase::instance->bgm_sound = 0.0f;
  audio_manager().SettingBgmVolume();
  EXPECT_FLOAT_EQ(audio().music().volume, 0.0f);
  PrefsDatabase::instance->bgm_sound = 1.0f;
  audio_manager().SettingBgmVolume();
  EXPECT_FLOAT_EQ(audio().music().volume, 0.5f);
}

TEST_F(AudioManagerTest, EffectChannelsAtTheDefaultVolume) {
  Load();
  AudioManager& a = audio_manager();
  // Each value is the 0.7 setting times the channel's own factor: jump 0.7 * 0.7 = 0.49, pick 0.7
  // * 0.2 = 0.14, click 0.7 * 1 = 0.7. A changed factor in AudioManager needs its row changed
  // here.
  const std::vector<std::pair<const AudioManager::Channel*, float>> expected{
      {&a.weapon_audio_source, 0.35f},  {&a.jump_audio_source, 0.49f},    {&a.pick_audio_source, 0.14f},
      {&a.pop_audio_source, 0.42f},     {&a.click_audio_source, 0.7f},    {&a.levelup_audio_source, 0.35f},
      {&a.equip_audio_source, 0.35f},   {&a.purchase_audio_source, 0.28f}, {&a.upgrade_audio_source, 0.56f},
      {&a.cube_audio_source, 0.56f},    {&a.buff_audio_source, 0.35f},    {&a.hit_audio_source, 0.21f},
      {&a.revive_audio_source, 0.35f},
  };
  // The table only makes sense at this setting, so a different default stops the test here instead
  // of failing row by row.
  ASSERT_FLOAT_EQ(PrefsDatabase::instance->effect_sound, 0.7f);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Channels carry no name in the table, so a failure is traced by row, counted from 0: row 3 is
    // the pop channel.
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(ChannelVolume(*expected[i].first), expected[i].second);
  }
}

TEST_F(AudioManagerTest, ClickAndPickUpPlayAtTheirLoudness) {
  Load();
  audio().ClearPlays();
  audio_manager().PlayClickSound();
  audio_manager().PlayPickSound();
  ASSERT_EQ(audio().plays().size(), 2u);
  EXPECT_EQ(audio().plays()[0].clip.name, clips::kClick);
  EXPECT_FLOAT_EQ(audio().plays()[0].volume, 0.7f);
  EXPECT_EQ(audio().plays()[1].clip.name, clips::kPickUp);
  EXPECT_FLOAT_EQ(audio().plays()[1].volume, 0.14f);
}

// The factors stay the same under another setting: click 0.5 * 1 = 0.5, hit 0.5 * 0.3 = 0.15.
TEST_F(AudioManagerTest, AStoredEffectVolumeScalesEveryChannel) {
  store().SetFloat("effect_sound", 0.5f);
  Load();
  EXPECT_FLOAT_EQ(ChannelVolume(audio_manager().click_audio_source), 0.5f);
  EXPECT_FLOAT_EQ(ChannelVolume(audio_manager().hit_audio_source), 0.15f);
}

// Holds a pointer to a member function taking a bool, so one loop can run both outcomes of each
// sound.
struct ChoiceCase {
  void (AudioManager::*play)(bool);
  bool argument;
  const char* clip;
};

TEST_F(AudioManagerTest, BoolSoundsPutTheirChosenClipOnTheirChannel) {
  Load();
  const std::vector<ChoiceCase> cases{
      {&AudioManager::PlayPopSound, true, clips::kPopOpen},
      {&AudioManager::PlayPopSound, false, clips::kPopClose},
      {&AudioManager::PlayEquipSound, true, clips::kEquipOn},
      {&AudioManager::PlayEquipSound, false, clips::kEquipOff},
      {&AudioManager::PlayUpgradeSound, true, clips::kUpgradeSuccess},
      {&AudioManager::PlayUpgradeSound, false, clips::kUpgradeFail},
      {&AudioManager::PlayCubeSound, true, clips::kCubeRankup},
      {&AudioManager::PlayCubeSound, false, clips::kCubeUpgrade},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.clip);
    // Cleared for each case, so that the size check counts this call's play alone.
    audio().ClearPlays();
    (audio_manager().*c.play)(c.argument);
    ASSERT_EQ(audio().plays().size(), 1u);
    EXPECT_EQ(audio().plays()[0].clip.name, c.clip);
  }
}

struct PlainCase {
  void (AudioManager::*play)();
  const char* clip;
};

TEST_F(AudioManagerTest, EachPlainSoundPlaysItsOwnClipOnItsOwnChannel) {
  Load();
  const std::vector<PlainCase> cases{
      {&AudioManager::PlayWeaponSound, clips::kWeaponSwing}, {&AudioManager::PlayJumpSound, clips::kJump},
      {&AudioManager::PlayPickSound, clips::kPickUp},        {&AudioManager::PlayClickSound, clips::kClick},
      {&AudioManager::PlayLevelupSound, clips::kLevelUp},    {&AudioManager::PlayPurchaseSound, clips::kPurchase},
      {&AudioManager::PlayBuffSound, clips::kBuff},          {&AudioManager::PlayHitSound, clips::kHit},
      {&AudioManager::PlayReviveSound, clips::kRevive},
  };
  // Cleared once, before the whole run: play i then belongs to case i, which the index comparison
  // below depends on.
  audio().ClearPlays();
  for (const PlainCase& c : cases) (audio_manager().*c.play)();
  ASSERT_EQ(audio().plays().size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(audio().plays()[i].clip.name, cases[i].clip);
    // Compares each play with all earlier ones, so two sounds sharing a channel anywhere in the
    // table are caught, not just neighbours.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(audio().plays()[i].channel, audio().plays()[j].channel);
  }
}

// Success plays at 0.7 * 0.7 = 0.49 and failure at 0.7 * 0.9 = 0.63. The last of these stays on
// the channel until SettingEffectVolume puts back the usual 0.7 * 0.8 = 0.56.
TEST_F(AudioManagerTest, UpgradeSoundSetsItsOwnVolumeUntilTheNextVolumeChange) {
  Load();
  audio().ClearPlays();
  audio_manager().PlayUpgradeSound(true);
  EXPECT_FLOAT_EQ(audio().plays().back().volume, 0.7f * 0.7f);
  audio_manager().PlayUpgradeSound(false);
  EXPECT_FLOAT_EQ(audio().plays().back().volume, 0.7f * 0.9f);
  EXPECT_FLOAT_EQ(ChannelVolume(audio_manager().upgrade_audio_source), 0.7f * 0.9f);
  audio_manager().SettingEffectVolume();
  EXPECT_FLOAT_EQ(ChannelVolume(audio_manager().upgrade_audio_source), 0.7f * 0.8f);
}

// Both plays are recorded, and on the same channel: a repeat reuses the channel instead of taking
// another.
TEST_F(AudioManagerTest, PlayingAChannelAgainRestartsIt) {
  Load();
  audio().ClearPlays();
  audio_manager().PlayClickSound();
  audio_manager().PlayClickSound();
  ASSERT_EQ(audio().plays().size(), 2u);
  EXPECT_EQ(audio().plays()[0].channel, audio().plays()[1].channel);
}

TEST_F(AudioManagerTest, EveryClipItUsesIsAmongTheGeneratedAssets) {
  Load();
  const AudioManager& a = audio_manager();
  std::vector<engine::AudioClip> used{a.equip_on,     a.equip_off,  a.upgrade_success, a.upgrade_fail,
                                      a.cube_upgrade, a.cube_rankup, a.pop_open,       a.pop_close,
                                      a.boss_bgm};
  used.insert(used.end(), a.bgm.begin(), a.bgm.end());
  // The pop, equip, upgrade and cube channels are left out because a bool picks their clip; both
  // choices of each are already in the list above.
  for (const AudioManager::Channel* channel :
       {&a.weapon_audio_source, &a.jump_audio_source, &a.pick_audio_source, &a.click_audio_source,
        &a.levelup_audio_source, &a.purchase_audio_source, &a.buff_audio_source, &a.hit_audio_source,
        &a.revive_audio_source}) {
    used.push_back((*channel)->clip());
  }
  for (const engine::AudioClip& clip : used) {
    EXPECT_FALSE(clip.empty());
    EXPECT_TRUE(engine::FindClipFile(DOTORI_ASSET_DIR, clip).has_value()) << clip.name;
  }
}

// Needs no scene, as the function is static. Indexes count from 0, so kind 9 gives 2, which
// matches "bgm03" in the scene tests.
TEST(AudioManagerRules, FieldTuneBands) {
  EXPECT_EQ(AudioManager::FieldBgmIndex(1), 0);
  EXPECT_EQ(AudioManager::FieldBgmIndex(3), 0);
  EXPECT_EQ(AudioManager::FieldBgmIndex(4), 1);
  EXPECT_EQ(AudioManager::FieldBgmIndex(9), 2);
  EXPECT_EQ(AudioManager::FieldBgmIndex(10), 3);
  EXPECT_EQ(AudioManager::FieldBgmIndex(13), 3);
}

}  // namespace
}  // namespace dotori::testing
