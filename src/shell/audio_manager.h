#pragma once

#include <array>

#include "data/single_instance.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace dotori {

// Every sound of the game by purpose: one music channel and thirteen effect channels, each at a
// fixed loudness relative to the player's effect volume. Nobody else touches clips.
class AudioManager : public engine::Component {
 public:
  using Channel = engine::ComponentRef<engine::AudioSource>;

  // The upgrade channel's loudness for a success and a failure; the channels' own loudness is in
  // the channel table (audio_channels.h).
  static constexpr float kUpgradeSuccessLoudness = 0.7f;
  static constexpr float kUpgradeFailLoudness = 0.9f;

  static inline SingleInstance<AudioManager> instance;

  Channel weapon_audio_source;
  Channel jump_audio_source;
  Channel pick_audio_source;
  Channel pop_audio_source;
  Channel click_audio_source;
  Channel levelup_audio_source;
  Channel equip_audio_source;
  Channel purchase_audio_source;
  Channel upgrade_audio_source;
  Channel cube_audio_source;
  Channel buff_audio_source;
  Channel hit_audio_source;
  Channel revive_audio_source;
  engine::AudioClip equip_on;
  engine::AudioClip equip_off;
  engine::AudioClip upgrade_success;
  engine::AudioClip upgrade_fail;
  engine::AudioClip cube_upgrade;
  engine::AudioClip cube_rankup;
  engine::AudioClip pop_open;
  engine::AudioClip pop_close;
  Channel bgm_audio_source;
  std::array<engine::AudioClip, 4> bgm;
  engine::AudioClip boss_bgm;

  AudioManager() = default;
  ~AudioManager() override;

  void Awake() override;
  void OnDestroy() override;

  void BgmSound();
  void SettingBgmVolume();
  void SettingEffectVolume();

  void PlayWeaponSound();
  void PlayJumpSound();
  void PlayPickSound();
  void PlayPopSound(bool is_open);
  void PlayClickSound();
  void PlayLevelupSound();
  void PlayEquipSound(bool is_equip);
  void PlayPurchaseSound();
  void PlayUpgradeSound(bool is_success);
  void PlayCubeSound(bool is_rankup);
  void PlayBuffSound();
  void PlayHitSound();
  void PlayReviveSound();

  // The field tune for a monster kind: 1..3 the first, 4..6 the second, 7..9 the third, 10 and
  // above the fourth.
  static int FieldBgmIndex(int mob_index);
  // The music loudness factor by the tune's name.
  static float BgmVolumeFactor(const engine::AudioClip& clip);

 private:
  // The stored volumes, or their defaults while no settings holder exists.
  static float StoredBgmVolume();
  static float StoredEffectVolume();
  static void Play(const Channel& channel);
  static void PlayClip(const Channel& channel, const engine::AudioClip& clip);
};

}  // namespace dotori
