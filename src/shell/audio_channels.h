#pragma once

#include <array>

#include "shell/audio_clip_names.h"
#include "shell/audio_manager.h"

namespace dotori {

// One of the audio manager's effect channels: its field, the name of the channel's object, its
// loudness relative to the player's effect volume and the clip it starts with.
struct EffectChannel {
  AudioManager::Channel AudioManager::*source;
  const char* name;
  float loudness;
  const char* clip;
};

// The thirteen effect channels, in the order they are built.
inline constexpr std::array<EffectChannel, 13> kEffectChannels{{
    {&AudioManager::weapon_audio_source, "weapon_audio_source", 0.5f, clips::kWeaponSwing},
    {&AudioManager::jump_audio_source, "jump_audio_source", 0.7f, clips::kJump},
    {&AudioManager::pick_audio_source, "pick_audio_source", 0.2f, clips::kPickUp},
    {&AudioManager::pop_audio_source, "pop_audio_source", 0.6f, clips::kPopOpen},
    {&AudioManager::click_audio_source, "click_audio_source", 1.0f, clips::kClick},
    {&AudioManager::levelup_audio_source, "levelup_audio_source", 0.5f, clips::kLevelUp},
    {&AudioManager::equip_audio_source, "equip_audio_source", 0.5f, clips::kEquipOn},
    {&AudioManager::purchase_audio_source, "purchase_audio_source", 0.4f, clips::kPurchase},
    {&AudioManager::upgrade_audio_source, "upgrade_audio_source", 0.8f, clips::kUpgradeSuccess},
    {&AudioManager::cube_audio_source, "cube_audio_source", 0.8f, clips::kCubeUpgrade},
    {&AudioManager::buff_audio_source, "buff_audio_source", 0.5f, clips::kBuff},
    {&AudioManager::hit_audio_source, "hit_audio_source", 0.3f, clips::kHit},
    {&AudioManager::revive_audio_source, "revive_audio_source", 0.5f, clips::kRevive},
}};

}  // namespace dotori
