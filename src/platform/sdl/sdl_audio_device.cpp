/*
 * Plays effects and one tune at a time through an SDL device whose callback runs the mixer.
 * Effects are loaded, converted and kept in effects_, and voices point into those stored frames; a
 * tune is opened as a stream and swapped into the mixer. The calling thread and the callback share
 * mixer_, so once the device runs, the methods touch it only under Lock, and files are read before
 * the lock is taken. If no device opens, device_ stays 0 and playback calls return early.
 */
#include "platform/sdl/sdl_audio_device.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "platform/audio/audio_files.h"
#include "platform/core/log.h"
#include "platform/sdl/alsa_quiet.h"

namespace engine {
namespace {

void LogSilent(const std::string& why) {
  LogOnce("audio-silent", "Audio: no sound device (" + why + "); the game runs silent");
}

void LogUnreadable(const std::filesystem::path& path, const std::string& why) {
  LogOnce(path.string(), "Audio: cannot read " + path.string() + ": " + why);
}

struct WavFree {
  void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::filesystem::path asset_dir) : asset_dir_(std::move(asset_dir)) {
  QuietAlsaDiagnostics();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogSilent(SDL_GetError());
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kDeviceRate;
  wanted.format = kDeviceFormat;
  wanted.channels = static_cast<Uint8>(kDeviceChannels);
  wanted.samples = static_cast<Uint16>(kDeviceBufferFrames);
  wanted.callback = &SdlAudioDevice::Callback;
  wanted.userdata = mixer_.get();
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts the mixer's format to the hardware's.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    LogSilent(SDL_GetError());
    // Undone here because the destructor returns at once when device_ is 0.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // SDL opens a device paused, so the callback starts running only after this.
  SDL_PauseAudioDevice(device_, 0);
}

// The device closes before the members are destroyed, so the callback cannot read a freed mixer or
// freed effect frames.
SdlAudioDevice::~SdlAudioDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // the callback has stopped once this returns
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* mixer, Uint8* stream, int bytes) {
  // SDL gives the size in bytes: 8192 bytes at 8 per frame are 1024 frames.
  static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), bytes / kDeviceFrameBytes);
}

bool SdlAudioDevice::Preload(const AudioClip& clip) {
  if (clip.empty()) return false;
  // Without a device the file is only looked for, not decoded, so a damaged file still counts as
  // present.
  if (!Audible()) return FindClipFile(asset_dir_, clip).has_value();
  // A tune is only checked: it is mapped again when it plays, and only the playing one stays.
  if (clip.kind == ClipKind::Music) return OpenTune(clip, false) != nullptr;
  return Effect(clip.name) != nullptr;
}

// Returned pointers stay valid while the device object lives: map nodes do not move when others
// are added, and entries are not erased or replaced. Playing voices rely on this.
const std::vector<float>* SdlAudioDevice::Effect(const std::string& name) {
  auto it = effects_.find(name);
  if (it != effects_.end()) return it->second ? &*it->second : nullptr;
  std::optional<std::vector<float>> frames;
  if (auto path = FindClipFile(asset_dir_, AudioClip::Effect(name))) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path->string().c_str(), &spec, &buffer, &length) == nullptr) {
      LogUnreadable(*path, SDL_GetError());
    } else {
      const std::unique_ptr<Uint8, WavFree> owned(buffer);
      frames = ConvertToDeviceFormat(spec.format, spec.channels, spec.freq, {buffer, length});
      if (!frames) LogUnreadable(*path, SDL_GetError());
    }
  }
  const auto& stored = effects_.emplace(name, std::move(frames)).first->second;
  return stored ? &*stored : nullptr;
}

ChannelId SdlAudioDevice::OpenChannel() {
  // Closed ids are reused first, the latest closed before the others: after closing 0 and then 1,
  // the next call returns 1.
  ChannelId id = next_channel_;
  if (!free_channels_.empty()) {
    id = free_channels_.back();
    free_channels_.pop_back();
  } else {
    ++next_channel_;
  }
  open_channels_.insert(id);
  if (Audible()) {
    // Growing the voices can move them in memory, so the callback must be held off. next_channel_
    // is one past the highest id given out, which makes it the count needed.
    const Lock lock(device_);
    mixer_->ReserveVoices(static_cast<std::size_t>(next_channel_));
  }
  return id;
}

void SdlAudioDevice::CloseChannel(ChannelId channel) {
  if (open_channels_.count(channel) == 0) return;
  // Halted before the id is freed, so the channel that reuses it does not start with the old
  // sound.
  if (Audible()) Halt(channel);
  open_channels_.erase(channel);
  free_channels_.push_back(channel);
}

// Callers check first that the device is open and the channel is in use. The voice keeps its
// position and volume, so ChannelFramesPlayed still answers after a stop.
void SdlAudioDevice::Halt(ChannelId channel) {
  const Lock lock(device_);
  mixer_->voice(static_cast<std::size_t>(channel)).playing = false;
  channel_clips_.erase(channel);
}

void SdlAudioDevice::Play(ChannelId channel, const AudioClip& clip, float volume) {
  if (!Mixing(channel)) return;
  // A first use reads and converts the file, so this comes before the lock to keep the callback
  // from waiting on it.
  const std::vector<float>* frames = clip.empty() ? nullptr : Effect(clip.name);
  // A clip that cannot be played silences the channel instead of leaving the previous sound
  // running.
  if (!frames || frames->empty()) {
    Halt(channel);
    return;
  }
  const Lock lock(device_);
  mixer_->Start(static_cast<std::size_t>(channel), *frames, ClampVolume(volume));
  channel_clips_[channel] = clip.name;
}

void SdlAudioDevice::SetVolume(ChannelId channel, float volume) {
  if (!Mixing(channel)) return;
  const Lock lock(device_);
  mixer_->voice(static_cast<std::size_t>(channel)).volume = ClampVolume(volume);
}

void SdlAudioDevice::Stop(ChannelId channel) {
  if (Mixing(channel)) Halt(channel);
}

bool SdlAudioDevice::IsPlaying(ChannelId channel) const {
  if (!Mixing(channel)) return false;
  const Lock lock(device_);
  return mixer_->voice(static_cast<std::size_t>(channel)).playing;
}

std::string SdlAudioDevice::ChannelClip(ChannelId channel) const {
  // A clip that runs to its end leaves its name in channel_clips_, because the callback does not
  // touch that map; the voice itself decides.
  if (!IsPlaying(channel)) return {};
  auto it = channel_clips_.find(channel);
  return it == channel_clips_.end() ? std::string() : it->second;
}

float SdlAudioDevice::ChannelVolume(ChannelId channel) const {
  if (!Mixing(channel)) return 0.0f;
  const Lock lock(device_);
  return mixer_->voice(static_cast<std::size_t>(channel)).volume;
}

std::size_t SdlAudioDevice::ChannelFramesPlayed(ChannelId channel) const {
  if (!Mixing(channel)) return 0;
  const Lock lock(device_);
  // next counts single samples, so 2048 of them are 1024 stereo frames.
  return mixer_->voice(static_cast<std::size_t>(channel)).next / kDeviceChannels;
}

std::unique_ptr<MusicStream> SdlAudioDevice::OpenTune(const AudioClip& clip, bool loop) {
  auto path = clip.empty() ? std::nullopt : FindClipFile(asset_dir_, clip);
  if (!path) return nullptr;
  if (path->extension() == ".ogg") {
    LogUnreadable(*path, "Ogg Vorbis is not played; use a wave file");
    return nullptr;
  }
  auto opened = MusicStream::Open(*path, loop);
  if (auto* why = std::get_if<std::string>(&opened)) {
    LogUnreadable(*path, *why);
    return nullptr;
  }
  return std::move(std::get<std::unique_ptr<MusicStream>>(opened));
}

void SdlAudioDevice::PlayMusic(const AudioClip& clip, bool loop, float volume) {
  if (!Audible()) return;
  // A tune that cannot be opened gives nullptr, which is still swapped in and so ends the current
  // tune.
  std::unique_ptr<MusicStream> music = OpenTune(clip, loop);
  std::unique_ptr<MusicStream> old;
  {
    const Lock lock(device_);
    old = mixer_->ReplaceMusic(std::move(music), ClampVolume(volume));
  }
  // The old tune's file is unmapped here, after the callback has let go of it.
}

void SdlAudioDevice::SetMusicVolume(float volume) {
  if (!Audible()) return;
  const Lock lock(device_);
  mixer_->set_music_volume(ClampVolume(volume));
}

void SdlAudioDevice::StopMusic() {
  if (!Audible()) return;
  std::unique_ptr<MusicStream> old;  // declared before the lock, so freed after it is released
  const Lock lock(device_);
  // Passing the current volume back leaves it unchanged when the tune is removed.
  old = mixer_->ReplaceMusic(nullptr, mixer_->music_volume());
}

bool SdlAudioDevice::IsMusicPlaying() const {
  if (!Audible()) return false;
  const Lock lock(device_);
  return mixer_->MusicPlaying();
}

float SdlAudioDevice::MusicVolume() const {
  if (!Audible()) return 0.0f;
  const Lock lock(device_);
  return mixer_->music_volume();
}

}  // namespace engine
