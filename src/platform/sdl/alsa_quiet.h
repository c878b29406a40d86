#pragma once

namespace engine {

// SDL reaches ALSA through libasound, which prints its own diagnostics straight to stderr (eight
// "ALSA lib ..." lines on a machine without a sound card) before SDL reports the failure that
// the game turns into its one clear line. This hands libasound a handler that drops them. The
// library is looked up at run time, as SDL itself does, so nothing links ALSA; without it this
// does nothing. Call before the audio subsystem starts.
void QuietAlsaDiagnostics();

}  // namespace engine
