#pragma once

#include <array>

namespace dotori::pages {

class PageDraft;

inline constexpr int kPageCount = 18;

// Each page of the tutorial's picture book, by page number: what the player is shown doing and
// the marks and caption that say how.
using PageMaker = void (*)(PageDraft& page);
const std::array<PageMaker, kPageCount>& TutorialBook();

// The pages, by what they teach; a page that shows a HUD button comes before the one that
// shows the window it opens.
void HuntingPage(PageDraft& page);
void ControlsPage(PageDraft& page);
void AutoPlayPage(PageDraft& page);
void BossButtonPage(PageDraft& page);
void BossWindowPage(PageDraft& page);
void MapButtonPage(PageDraft& page);
void MapWindowPage(PageDraft& page);
void ShopButtonPage(PageDraft& page);
void ShopWindowPage(PageDraft& page);
void SkillButtonPage(PageDraft& page);
void SkillWindowPage(PageDraft& page);
void PickUpPage(PageDraft& page);
void InventoryWindowPage(PageDraft& page);
void EnchantPage(PageDraft& page);
void StatusPage(PageDraft& page);
void StatPointsPage(PageDraft& page);
void SettingsPage(PageDraft& page);
void BossFightPage(PageDraft& page);

}  // namespace dotori::pages
