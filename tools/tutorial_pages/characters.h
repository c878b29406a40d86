#pragma once

#include <string>

namespace dotori::pages {

class PageStudio;

// Whose game a page shows.
enum class Character {
  // Level 45 with its equipment worn, a bag of potions, scrolls, books and a random box, three
  // skills on the buttons: what a player has after the first evenings.
  Hunter,
  // Level 120 with unspent stat points and a rebirth behind it: ready to be reborn again.
  Veteran,
};

// Starts the game as a new player would (the first launch, its tutorial closed and the update
// gift taken), makes the save that of `character` and starts again from it, so every window
// and the HUD show it exactly as the game loads it. Answers false with the reason in `error`.
bool StartAs(PageStudio& studio, Character character, std::string& error);

}  // namespace dotori::pages
