#pragma once

struct SDL_Window;

namespace engine {

// Whether the system will make `window` fullscreen when SDL asks it to. On X11 only a running
// window manager does that, and only one that lists _NET_WM_STATE_FULLSCREEN; on a bare X server
// nobody acts on the request while SDL already takes the window for screen-sized. Other systems
// always do it.
bool SystemFullscreenWorks(SDL_Window* window);

}  // namespace engine
