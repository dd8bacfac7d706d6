#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

constexpr int kSourceChannels = 16;   // one per source that plays a clip of its own
constexpr int kOneShotChannels = 24;  // shared by overlapping one-shots

struct Device {
  bool open = false;    // the mixer is open (on a real or the dummy driver): clips decode
  bool silent = true;   // nothing is sent to a channel
  std::vector<bool> sourceChannelUsed = std::vector<bool>(kSourceChannels, false);
};

Device& State() {
  static Device device;
  return device;
}

bool OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

void AudioDevice::Init(bool silent) {
  Device& d = State();
  if (d.open) return;
  Mix_Init(MIX_INIT_OGG);
  d.silent = silent;
  if (!silent && !OpenMixer()) {
    Log::Warning(std::string("audio: no sound device (") + Mix_GetError() + "); playing silently");
    d.silent = true;
  }
  if (d.silent) {
    // The dummy driver still decodes clips, so lengths are known; nothing is ever played on it.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!OpenMixer()) {
      Log::Error(std::string("audio: cannot open even the silent mixer: ") + Mix_GetError());
      return;
    }
  }
  d.open = true;
  Mix_AllocateChannels(kSourceChannels + kOneShotChannels);
  Mix_ReserveChannels(kSourceChannels);  // one-shots never take a source's channel
}

void AudioDevice::Shutdown() {
  Device& d = State();
  if (!d.open) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  d = Device{};
}

bool AudioDevice::IsSilent() { return State().silent || !State().open; }

int AudioDevice::AllocateChannel() {
  if (IsSilent()) return -1;
  auto& used = State().sourceChannelUsed;
  for (int i = 0; i < kSourceChannels; ++i)
    if (!used[static_cast<size_t>(i)]) {
      used[static_cast<size_t>(i)] = true;
      return i;
    }
  return -1;
}

void AudioDevice::ReleaseChannel(int channel) {
  if (channel < 0 || channel >= kSourceChannels) return;
  if (!IsSilent()) Mix_HaltChannel(channel);
  State().sourceChannelUsed[static_cast<size_t>(channel)] = false;
}

int AudioDevice::FreeOneShotChannel() {
  if (IsSilent()) return -1;
  for (int i = kSourceChannels; i < kSourceChannels + kOneShotChannels; ++i)
    if (!Mix_Playing(i)) return i;
  return -1;
}

}  // namespace eng
