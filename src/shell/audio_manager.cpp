/*
 * Plays the background tune and the sound effects through audio sources held by reference, and
 * sets their loudness. A channel's volume is the player's stored volume times a factor that
 * belongs to the tune or the effect. Awake registers the manager as the shared instance, starts a
 * tune and then applies the volumes. A channel whose source is gone is skipped silently.
 */
#include "shell/audio_manager.h"

#include "persistence/prefs_database.h"
#include "shell/audio_channels.h"
#include "shell/game_manager.h"

namespace dotori {
namespace {

constexpr float kDefaultBgmVolume = 0.5f;
constexpr float kDefaultEffectVolume = 0.7f;

void SetChannelVolume(const AudioManager::Channel& channel, float volume) {
  if (engine::AudioSource* source = channel.Get()) source->SetVolume(volume);
}

}  // namespace

// Covers destruction without an earlier OnDestroy; otherwise the release simply runs a second
// time.
AudioManager::~AudioManager() { instance.Release(this); }

void AudioManager::Awake() {
  instance.Replace(this);
  // The tune has to be chosen before SettingBgmVolume, which reads the factor from the current
  // clip.
  BgmSound();
  SettingBgmVolume();
  SettingEffectVolume();
}

void AudioManager::OnDestroy() { instance.Release(this); }

// Bands are three wide: 1 to 3 give 0, 4 to 6 give 1, 7 to 9 give 2, and anything higher gives 3.
// Zero and negative values fall into the first band, so the result is always from 0 to 3.
int AudioManager::FieldBgmIndex(int mob_index) {
  if (mob_index <= 3) return 0;
  if (mob_index <= 6) return 1;
  if (mob_index <= 9) return 2;
  return 3;
}

// Matches on the clip's name, so renaming a tune drops it to the general 0.5. With a stored volume
// of 0.5, "bgm04" plays at 0.5 * 0.3 = 0.15.
float AudioManager::BgmVolumeFactor(const engine::AudioClip& clip) {
  if (clip.name == "bgm02") return 0.2f;
  if (clip.name == "bgm04") return 0.3f;
  return 0.5f;
}

float AudioManager::StoredBgmVolume() {
  return PrefsDatabase::instance ? PrefsDatabase::instance->bgm_sound : kDefaultBgmVolume;
}

float AudioManager::StoredEffectVolume() {
  return PrefsDatabase::instance ? PrefsDatabase::instance->effect_sound : kDefaultEffectVolume;
}

// Changes the clip but not the volume, so SettingBgmVolume has to follow when the new tune has
// another factor.
void AudioManager::BgmSound() {
  engine::AudioSource* music = bgm_audio_source.Get();
  if (music == nullptr) return;
  if (GameManager::boss_mode) {
    music->SetClip(boss_bgm);
  } else {
    // Without a game manager the index 1 selects the first field tune.
    const int mob_index = GameManager::instance ? GameManager::instance->mob_index : 1;
    music->SetClip(bgm[static_cast<std::size_t>(FieldBgmIndex(mob_index))]);
  }
  music->Play();
}

void AudioManager::SettingBgmVolume() {
  engine::AudioSource* music = bgm_audio_source.Get();
  if (music == nullptr) return;
  music->SetVolume(StoredBgmVolume() * BgmVolumeFactor(music->clip()));
}

void AudioManager::SettingEffectVolume() {
  const float effect_sound = StoredEffectVolume();
  for (const EffectChannel& channel : kEffectChannels) {
    // The table holds pointers to members, resolved here on this manager. With the default 0.7,
    // the weapon channel gets 0.7 * 0.5 = 0.35.
    SetChannelVolume(this->*channel.source, effect_sound * channel.loudness);
  }
}

void AudioManager::Play(const Channel& channel) {
  if (engine::AudioSource* source = channel.Get()) source->Play();
}

// For channels that share two clips, such as opening and closing: the clip is set before each
// play, and the channel's volume stays as it was.
void AudioManager::PlayClip(const Channel& channel, const engine::AudioClip& clip) {
  if (engine::AudioSource* source = channel.Get()) {
    source->SetClip(clip);
    source->Play();
  }
}

void AudioManager::PlayWeaponSound() { Play(weapon_audio_source); }
void AudioManager::PlayJumpSound() { Play(jump_audio_source); }
void AudioManager::PlayPickSound() { Play(pick_audio_source); }
void AudioManager::PlayPopSound(bool is_open) { PlayClip(pop_audio_source, is_open ? pop_open : pop_close); }
void AudioManager::PlayClickSound() { Play(click_audio_source); }
void AudioManager::PlayLevelupSound() { Play(levelup_audio_source); }
void AudioManager::PlayEquipSound(bool is_equip) { PlayClip(equip_audio_source, is_equip ? equip_on : equip_off); }
void AudioManager::PlayPurchaseSound() { Play(purchase_audio_source); }

void AudioManager::PlayUpgradeSound(bool is_success) {
  engine::AudioSource* source = upgrade_audio_source.Get();
  if (source == nullptr) return;
  // The per-call loudness stays on the channel until the next call or volume change.
  source->SetClip(is_success ? upgrade_success : upgrade_fail);
  // Computed from the stored volume and not from the channel's current one, so repeated calls
  // don't compound. SettingEffectVolume puts the channel back to the table's loudness.
  source->SetVolume(StoredEffectVolume() * (is_success ? kUpgradeSuccessLoudness : kUpgradeFailLoudness));
  source->Play();
}

void AudioManager::PlayCubeSound(bool is_rankup) { PlayClip(cube_audio_source, is_rankup ? cube_rankup : cube_upgrade); }
void AudioManager::PlayBuffSound() { Play(buff_audio_source); }
void AudioManager::PlayHitSound() { Play(hit_audio_source); }
void AudioManager::PlayReviveSound() { Play(revive_audio_source); }

}  // namespace dotori
