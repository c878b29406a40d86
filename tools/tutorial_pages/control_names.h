#pragma once

#include <string>
#include <vector>

#include "platform/input/actions.h"

namespace dotori::pages {

// How a key and a pad button are written on a key cap: arrows as arrows, pad buttons as the
// pad prints them.
std::string KeyCapText(engine::Key key);
std::string PadCapText(engine::PadButton button);

// The caps of the game's default bindings of an action, in binding order; a page that teaches
// the controls reads them here, so it always shows what the game really listens to.
std::vector<std::string> KeyCaps(engine::Action action);
std::vector<std::string> PadCaps(engine::Action action);

}  // namespace dotori::pages
