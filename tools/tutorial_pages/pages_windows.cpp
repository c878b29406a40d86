// The pages of the HUD's menu buttons and the windows they open.
#include <string>
#include <vector>

#include "platform/input/actions.h"
#include "tutorial_pages/page_draft.h"
#include "tutorial_pages/tutorial_book.h"

namespace dotori::pages {
namespace {

using engine::Action;

// Full scene path of a button in the HUD's menu: "BossButton" gives
// "Canvas/Hud/MenuButtons/BossButton". The same paths serve script clicks and mark lookups, so a
// renamed object has to be followed here.
std::string MenuButton(const char* name) { return std::string("Canvas/Hud/MenuButtons/") + name; }
// Full scene path of something inside a window: "BossPopup" and "EnterButton" give
// "Canvas/Popups/BossPopup/Content/EnterButton".
std::string InWindow(const char* window, const char* path) {
  return std::string("Canvas/Popups/") + window + "/Content/" + path;
}
// Only builds script text, and nothing is clicked until a page plays it. It takes the bare button
// name and ends with a newline, so a page can append its own clicks. The 0.6 s wait gives the
// window time to open before the next one.
std::string Open(const char* button) { return "click " + MenuButton(button) + "\nwait 0.6\n"; }

// The caption of a window's page leaves the window whole: above it, without a title, as the
// page's own text names the window already.
void WindowCaption(PageDraft& page, const std::vector<std::string>& lines) { page.CaptionAboveWindow(lines); }

}  // namespace

void BossButtonPage(PageDraft& page) {
  page.Start(Character::Hunter);
  // Nothing is played here, so the window stays closed and the HUD button is in plain view for its
  // enlarged copy.
  page.PointWithCloseUp(MenuButton("BossButton"));
  page.CaptionBottom("보스", {"위쪽 메뉴의 " + Gold("'보스'") + " 버튼으로 보스에 도전해요",
                              "보스를 잡으면 희귀한 아이템이 많이 나와요"});
}

void BossWindowPage(PageDraft& page) {
  page.Start(Character::Hunter);
  // Picks a boss so that the window is shown with a choice made. The enter button is only pointed
  // at, since pressing it would leave the window this page is about; BossFightPage is the one that
  // goes on.
  page.Play(Open("BossButton") + "click " + InWindow("BossPopup", "BossChoice0") + "\nwait 0.3\n");
  page.Marks().Frame(page.Rect(InWindow("BossPopup", "BossChoice5")));
  page.Point(InWindow("BossPopup", "EnterButton"), Pointing::Left);
  WindowCaption(page, {"난이도를 고르고 " + Gold("'입장하기'") + " · 잡으면 그 모드는 1시간 뒤 다시 도전",
                       Gold("'타임 어택'") + ": 10분 동안 최고 스테이지 기록 → 경험치가 영구히 늘어요"});
}

void MapButtonPage(PageDraft& page) {
  page.Start(Character::Hunter);
  // No arrow: under the button it would cover the map's name, which this page shows too.
  page.PointWithCloseUp(MenuButton("MapButton"), false);
  page.Marks().Frame(page.Rect("Canvas/Hud/MapInfo"));
  page.CaptionBottom("사냥터", {Gold("'사냥터'") + " 버튼으로 사냥할 몬스터와 레벨을 골라요",
                                "오른쪽 위에 지금 사냥터가 보여요"});
}

void MapWindowPage(PageDraft& page) {
  page.Start(Character::Hunter);
  page.Play(Open("MapButton"));
  page.Point(InWindow("MapPopup", "SaveButton"), Pointing::Left);
  // Each colour word is drawn in the colour it names, so the tags are written out here where Gold
  // would give them all the same one.
  WindowCaption(page, {"<color=#7ee06a>초록</color> 그대로 · <color=#6ab8ff>파랑</color> 경험치↑ · "
                       "<color=#ffe45c>노랑</color> 골드↑ · <color=#ff7a6a>빨강</color> 드롭↑",
                       "몬스터와 레벨(" + Gold("< >") + ")을 고르고 " + Gold("'사냥터 이동'") + "을 누르면 바뀌어요"});
}

void ShopButtonPage(PageDraft& page) {
  page.Start(Character::Hunter);
  page.PointWithCloseUp(MenuButton("ShopButton"));
  page.CaptionBottom("상점", {Gold("'상점'") + " 버튼: 골드로 포션과 강화 아이템을 사요"});
}

void ShopWindowPage(PageDraft& page) {
  page.Start(Character::Hunter);
  // An item is selected first, so the purchase button is shown with something to buy. It is
  // pointed at and not clicked, so the purchase itself is never made.
  page.Play(Open("ShopButton") + "click " + InWindow("ShopPopup", "GoodsList/1") + "\nwait 0.3\n");
  page.Point(InWindow("ShopPopup", "PurchaseButton"), Pointing::Left);
  // The key's name comes from the action, as in the table of ControlsPage, so the two pages name
  // the same key.
  WindowCaption(page, {"물건을 고르고 " + Gold("'구매'") + " · " + Gold("'강화 아이템'") + " 탭에는 주문서와 책이 있어요",
                       "포션은 인벤토리에서 등록해 " + Key(Action::Potion) + "로 · 드롭율·경험치 포션은 HUD 버튼으로 켜요"});
}

void SkillButtonPage(PageDraft& page) {
  page.Start(Character::Hunter);
  page.PointWithCloseUp(MenuButton("SkillButton"));
  page.CaptionBottom("스킬", {Gold("'스킬'") + " 버튼: 골드로 스킬을 배우고 올려요"});
}

void SkillWindowPage(PageDraft& page) {
  page.Start(Character::Hunter);
  page.Play(Open("SkillButton") + "click " + InWindow("SkillPopup", "SkillList/9") + "\nwait 0.3\n");
  page.Point(InWindow("SkillPopup", "UpgradeButton"), Pointing::Left);
  // One frame is drawn round both ends of the row of slots, taking in what lies between them,
  // where a frame for each slot would crowd the picture.
  page.Marks().Frame(PageDraft::Around({page.Rect(InWindow("SkillPopup", "ActivePanel/Enroll1")),
                                        page.Rect(InWindow("SkillPopup", "ActivePanel/Enroll3"))}));
  WindowCaption(page, {"스킬을 고르고 " + Gold("'레벨 업 (구매)'") + " · 공격 스킬은 1~3번에 등록해 " +
                           Key(Action::Skill1) + Key(Action::Skill2) + Key(Action::Skill3) + " 키로",
                       "배우면 바로 늘어나는 능력도 있어요: 공격력, 강화 횟수, 인벤토리 칸…"});
}

void InventoryWindowPage(PageDraft& page) {
  page.Start(Character::Hunter);
  // The slot is clicked before the buttons under Selection are looked up: RectOf answers only for
  // objects that are shown, and these act on the chosen item.
  page.Play(Open("InventoryButton") + "click " + InWindow("InventoryPopup", "SlotList/Slots/0") + "\nwait 0.3\n");
  page.Marks().Frame(PageDraft::Around({page.Rect(InWindow("InventoryPopup", "Selection/EquipButton")),
                                        page.Rect(InWindow("InventoryPopup", "Selection/EnchantButton"))}));
  WindowCaption(page, {"장비를 눌러 장착·봉인(잠금)·강화 · " + Gold("'아이템'") + " 탭에서 포션을 등록해요",
                       "랜덤 박스는 " + Gold("황금열쇠") + "(보스가 떨어뜨려요)로 열어요"});
}

void EnchantPage(PageDraft& page) {
  page.Start(Character::Hunter);
  // Goes through two windows: open the inventory, choose a slot, press its enchant button, then
  // choose a scroll in the window that opens. That opening gets the same 0.6 s as Open gives, and
  // a plain selection gets 0.3 s. The last button is left unpressed, so the item is pictured
  // before any enchanting.
  page.Play(Open("InventoryButton") + "click " + InWindow("InventoryPopup", "SlotList/Slots/0") +
            "\nwait 0.3\nclick " + InWindow("InventoryPopup", "Selection/EnchantButton") + "\nwait 0.6\nclick " +
            InWindow("EnchantPopup", "Items/SlotList/Slots/1002") + "\nwait 0.3\n");
  // The same slot the script clicked last, so change both paths together or the frame will mark
  // something that is not selected.
  page.Marks().Frame(page.Rect(InWindow("EnchantPopup", "Items/SlotList/Slots/1002")));
  page.Point(InWindow("EnchantPopup", "Items/EnchantButton"), Pointing::Left);
  WindowCaption(page, {"주문서를 고르고 " + Gold("'강화'") + " · 성공하면 능력치가 올라요 (남은 횟수 안에서)",
                       Gold("'큐브'") + " 탭: 잠재능력 책으로 옵션 3줄을 새로 뽑고 등급업 · " + Gold("'에디큐브'") +
                           "는 추가 잠재능력"});
}

void StatusPage(PageDraft& page) {
  page.Start(Character::Hunter);
  page.Play(Open("StatusButton"));
  engine::RectF stats = PageDraft::Around({page.Rect(InWindow("StatusPopup", "Caption05")),
                                           page.Rect(InWindow("StatusPopup", "Field07"))});
  // The figures end well left of their box, which meets the next column: keep off its labels.
  stats.w -= 40.0f;
  // Only the width was cut, so the left edge stays and the right one moves in: a box from x 300 to
  // 800 is framed from 300 to 760.
  page.Marks().Frame(stats);
  WindowCaption(page, {Gold("STR") + " 공격력 · " + Gold("DEX") + " 방어력·이동속도·경험치 · " + Gold("LUK") +
                       " 회피·드롭·강화 확률"});
}

void StatPointsPage(PageDraft& page) {
  // The other pages here start as Hunter. This one marks the stat buttons and the rebirth button,
  // which have to be on screen to be found, and its caption speaks of level 100.
  page.Start(Character::Veteran);
  page.Play(Open("StatusButton"));
  page.Marks().Frame(PageDraft::Around({page.Rect(InWindow("StatusPopup", "StatUp1")),
                                        page.Rect(InWindow("StatusPopup", "StatUp3"))}));
  // This button belongs to the HUD itself, neither to its menu nor to the window, so its path is
  // written in full.
  page.Point("Canvas/Hud/RebirthButton", Pointing::Down);
  WindowCaption(page, {"레벨업마다 스탯포인트 4 → " + Gold("'+'") + "로 원하는 능력치에 투자",
                       "100레벨부터 " + Gold("'환생'") + ": 레벨 1부터 더 강하게 (8회까지)"});
}

void SettingsPage(PageDraft& page) {
  page.Start(Character::Hunter);
  page.Play(Open("SettingButton"));
  // An arrow pointing down stands above its target, so it covers what is over the button and
  // leaves the button clear.
  page.Point(InWindow("SettingPopup", "TutorialButton"), Pointing::Down);
  WindowCaption(page, {Gold("'설정'") + " → " + Gold("'튜토리얼'") + "로 언제든 다시 볼 수 있어요",
                       "배경음·효과음 크기와 닉네임도 여기서 바꿔요"});
}

}  // namespace dotori::pages
