#pragma once
// The process's sound output: SDL_mixer on a real device, or the silent backend (headless, or no
// device), which keeps the same playback state on the game clock so tests can read it.
namespace eng {

class AudioDevice {
 public:
  // Opens the device unless `silent`; falls back to silent with a log line when it cannot.
  static void Init(bool silent);
  static void Shutdown();
  static bool IsSilent();
  // Mixer channels for playing; -1 when silent.
  static int AllocateChannel();
  static void ReleaseChannel(int channel);
  // A free channel for a one-shot, or -1.
  static int FreeOneShotChannel();
};

}  // namespace eng
