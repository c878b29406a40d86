#include "tutorial_pages/tutorial_book.h"

namespace dotori::pages {

// Matched to the page texts: the game itself, then (with a text of its own) the controls,
// auto-play, the boss, map, shop, skill and inventory buttons each before their window,
// enchanting, the status window, stat points and rebirth, the settings, and a boss fight to end.
const std::array<PageMaker, kPageCount>& TutorialBook() {
  static constexpr std::array<PageMaker, kPageCount> kBook = {
      &HuntingPage,     &ControlsPage,        &AutoPlayPage,   &BossButtonPage,  &BossWindowPage, &MapButtonPage,
      &MapWindowPage,   &ShopButtonPage,      &ShopWindowPage, &SkillButtonPage, &SkillWindowPage, &PickUpPage,
      &InventoryWindowPage, &EnchantPage,     &StatusPage,     &StatPointsPage,  &SettingsPage,   &BossFightPage};
  return kBook;
}

}  // namespace dotori::pages
