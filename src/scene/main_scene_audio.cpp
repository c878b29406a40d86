/*
 * Creates the audio manager's object, gives it one child object with an AudioSource per channel,
 * and fills in its clips. Effect channels come from a table, while the music channel and the clips
 * held directly by the manager are set one by one.
 */
#include <string>
#include <utility>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "scene/main_scene_areas.h"
#include "shell/audio_channels.h"
#include "shell/audio_clip_names.h"
#include "shell/audio_manager.h"

namespace dotori {
namespace {

// One sound channel as a child of the audio manager, named after its field.
AudioManager::Channel AddChannel(engine::GameObject& owner, std::string name, engine::AudioClip clip) {
  engine::GameObject& object = owner.scene().CreateObject(std::move(name), &owner);
  engine::AudioSource& source = object.AddComponent<engine::AudioSource>(std::move(clip));
  // The manager keeps a reference to the source, which itself belongs to the child object.
  return source.RefAs(&source);
}

}  // namespace

AudioManager& BuildAudioManager(engine::Scene& scene) {
  using engine::AudioClip;
  engine::GameObject& object = scene.CreateObject("AudioManager");
  AudioManager& audio = object.AddComponent<AudioManager>();
  for (const EffectChannel& channel : kEffectChannels) {
    // channel.source is a pointer to a member, so each table row names the AudioManager field that
    // receives its new channel.
    audio.*channel.source = AddChannel(object, channel.name, AudioClip::Effect(channel.clip));
  }
  audio.equip_on = AudioClip::Effect(clips::kEquipOn);
  audio.equip_off = AudioClip::Effect(clips::kEquipOff);
  audio.upgrade_success = AudioClip::Effect(clips::kUpgradeSuccess);
  audio.upgrade_fail = AudioClip::Effect(clips::kUpgradeFail);
  audio.cube_upgrade = AudioClip::Effect(clips::kCubeUpgrade);
  audio.cube_rankup = AudioClip::Effect(clips::kCubeRankup);
  audio.pop_open = AudioClip::Effect(clips::kPopOpen);
  audio.pop_close = AudioClip::Effect(clips::kPopClose);
  // Starts with an empty clip; the music tracks are stored separately in bgm and boss_bgm below.
  audio.bgm_audio_source = AddChannel(object, "bgm_audio_source", AudioClip{});
  audio.bgm_audio_source->SetLoop(true);
  // The manager's array sets the count, so kFieldBgm needs at least as many entries.
  for (std::size_t i = 0; i < audio.bgm.size(); ++i) audio.bgm[i] = AudioClip::Music(clips::kFieldBgm[i]);
  audio.boss_bgm = AudioClip::Music(clips::kBossBgm);
  return audio;
}

}  // namespace dotori
