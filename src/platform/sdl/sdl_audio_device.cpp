#include "platform/sdl/sdl_audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/audio/audio_files.h"
#include "platform/core/log.h"
#include "platform/sdl/alsa_quiet.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;  // about 23 ms: short enough for a button click to feel immediate
constexpr int kFirstMixerChannels = 16;

int MixVolume(float volume) {
  return static_cast<int>(std::lround(ClampVolume(volume) * static_cast<float>(MIX_MAX_VOLUME)));
}

void LogSilent(const std::string& why) {
  LogOnce("audio-silent", "Audio: no sound device (" + why + "); the game runs silent");
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::filesystem::path asset_dir) : asset_dir_(std::move(asset_dir)) {
  QuietAlsaDiagnostics();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogSilent(SDL_GetError());
    return;
  }
  subsystem_ = true;
  // Ogg support is optional: without it the wave versions of the tunes still play.
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
    LogSilent(Mix_GetError());
    Mix_Quit();
    return;
  }
  open_ = true;
  mixer_channels_ = Mix_AllocateChannels(kFirstMixerChannels);
}

SdlAudioDevice::~SdlAudioDevice() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    chunks_.clear();
    tunes_.clear();
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Preload(const AudioClip& clip) {
  if (clip.empty()) return false;
  if (!open_) return FindClipFile(asset_dir_, clip).has_value();
  return clip.kind == ClipKind::Music ? Tune(clip.name) != nullptr : Chunk(clip.name) != nullptr;
}

Mix_Chunk* SdlAudioDevice::Chunk(const std::string& name) {
  auto it = chunks_.find(name);
  if (it != chunks_.end()) return it->second.get();
  const AudioClip clip = AudioClip::Effect(name);
  std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
  if (auto path = FindClipFile(asset_dir_, clip)) {
    chunk.reset(Mix_LoadWAV(path->string().c_str()));
    if (!chunk) LogOnce(path->string(), "Audio: cannot read " + path->string() + ": " + Mix_GetError());
  }
  return chunks_.emplace(name, std::move(chunk)).first->second.get();
}

Mix_Music* SdlAudioDevice::Tune(const std::string& name) {
  auto it = tunes_.find(name);
  if (it != tunes_.end()) return it->second.get();
  const AudioClip clip = AudioClip::Music(name);
  std::unique_ptr<Mix_Music, MusicFree> music;
  if (auto path = FindClipFile(asset_dir_, clip)) {
    music.reset(Mix_LoadMUS(path->string().c_str()));
    if (!music) LogOnce(path->string(), "Audio: cannot read " + path->string() + ": " + Mix_GetError());
  }
  return tunes_.emplace(name, std::move(music)).first->second.get();
}

ChannelId SdlAudioDevice::OpenChannel() {
  ChannelId id = next_channel_;
  if (!free_channels_.empty()) {
    id = free_channels_.back();
    free_channels_.pop_back();
  } else {
    ++next_channel_;
  }
  open_channels_.insert(id);
  if (open_ && id >= mixer_channels_) {
    mixer_channels_ = Mix_AllocateChannels(std::max(id + 1, mixer_channels_ * 2));
  }
  return id;
}

void SdlAudioDevice::CloseChannel(ChannelId channel) {
  if (open_channels_.erase(channel) == 0) return;
  if (open_) Mix_HaltChannel(channel);
  free_channels_.push_back(channel);
}

void SdlAudioDevice::Play(ChannelId channel, const AudioClip& clip, float volume) {
  if (!Mixing(channel)) return;
  Mix_Chunk* chunk = clip.empty() ? nullptr : Chunk(clip.name);
  if (!chunk) {
    Mix_HaltChannel(channel);
    return;
  }
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, 0) < 0) {
    LogOnce("audio-play:" + clip.name, "Audio: cannot play " + clip.name + ": " + Mix_GetError());
  }
}

void SdlAudioDevice::SetVolume(ChannelId channel, float volume) {
  if (Mixing(channel)) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioDevice::Stop(ChannelId channel) {
  if (Mixing(channel)) Mix_HaltChannel(channel);
}

bool SdlAudioDevice::IsPlaying(ChannelId channel) const {
  return Mixing(channel) && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::PlayMusic(const AudioClip& clip, bool loop, float volume) {
  if (!open_) return;
  Mix_Music* music = clip.empty() ? nullptr : Tune(clip.name);
  if (!music) {
    Mix_HaltMusic();
    return;
  }
  Mix_VolumeMusic(MixVolume(volume));
  // -1 repeats for ever; 1 plays once in every SDL_mixer 2 release.
  if (Mix_PlayMusic(music, loop ? -1 : 1) < 0) {
    LogOnce("audio-music:" + clip.name, "Audio: cannot play " + clip.name + ": " + Mix_GetError());
    return;
  }
  Mix_VolumeMusic(MixVolume(volume));
}

void SdlAudioDevice::SetMusicVolume(float volume) {
  if (open_) Mix_VolumeMusic(MixVolume(volume));
}

void SdlAudioDevice::StopMusic() {
  if (open_) Mix_HaltMusic();
}

bool SdlAudioDevice::IsMusicPlaying() const { return open_ && Mix_PlayingMusic() != 0; }

}  // namespace engine
