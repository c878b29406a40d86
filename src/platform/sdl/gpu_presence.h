#pragma once

struct SDL_Window;

namespace engine {

// True when OpenGL in this window could only be Mesa's rasteriser on the processor, known
// without making a GL context (which maps the rasteriser's compiler: tens of MB and most of
// the launch). False when a GPU may be there or the platform cannot tell.
bool OpenGlWouldRunOnTheProcessor(SDL_Window* window);

}  // namespace engine
