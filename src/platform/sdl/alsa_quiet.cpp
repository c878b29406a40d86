#include "platform/sdl/alsa_quiet.h"

#include <dlfcn.h>

namespace engine {
namespace {

// libasound's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void DropAlsaDiagnostic(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsaDiagnostics() {
  static bool done = false;
  if (done) return;
  done = true;
  // The same soname SDL opens, so both share one library and its handler; it stays loaded for
  // the life of the process.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  void* symbol = dlsym(alsa, "snd_lib_error_set_handler");
  if (symbol == nullptr) return;
  reinterpret_cast<SetAlsaErrorHandler>(symbol)(&DropAlsaDiagnostic);
}

}  // namespace engine
