// The pages played on the field: hunting, the controls, auto-play, picking up, a boss fight.
#include <string>
#include <vector>

#include "field/field_framing.h"
#include "field/mob_hit.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/actions.h"
#include "tutorial_pages/control_names.h"
#include "tutorial_pages/page_draft.h"
#include "tutorial_pages/page_studio.h"
#include "tutorial_pages/tutorial_book.h"

namespace dotori::pages {
namespace {

using engine::Action;

constexpr const char* kHud = "Canvas/Hud";
constexpr const char* kControls = "Canvas/Hud/PlayerControls";
// A caption over the sky just under the HUD's top strip.
constexpr float kUnderTopStrip = field_framing::kHudTopRows + 16.0f;

// Walks toward the monsters and swings, so hits and their numbers are in the picture.
constexpr const char* kHunt =
    "hold Right\nwait 1.2\nrelease Right\npress A\nwait 0.6\npress A\nwait 0.6\npress A\nwait 0.3\n";

// Joins the caps of several actions into one flat row, in the order given: {MoveDown, Jump} gives
// the caps of MoveDown, then those of Jump.
std::vector<std::string> Caps(std::initializer_list<Action> actions) {
  std::vector<std::string> caps;
  for (Action action : actions) {
    for (std::string& cap : KeyCaps(action)) caps.push_back(std::move(cap));
  }
  return caps;
}

// What the pad does for the actions, "X / B"; empty when the pad has no button for them.
std::string PadText(std::initializer_list<Action> actions) {
  std::string text;
  for (Action action : actions) {
    // The parentheses are needed: + binds tighter than ?:, so without them the empty string would
    // be chosen each time and no cap would ever be added.
    for (const std::string& cap : PadCaps(action)) text += (text.empty() ? "" : " / ") + cap;
  }
  return text;
}

}  // namespace

void HuntingPage(PageDraft& page) {
  page.Start(Character::Hunter);
  // The waits in kHunt add up to 2.7 s and it ends 0.3 s after the third press of A, so the
  // picture is taken soon after a swing. The marks come after it, placed by where things stand at
  // the end of the play.
  page.Play(kHunt);
  const engine::RectF figures = page.Rect(std::string(kHud) + "/StatusHud");
  page.Marks().Frame(figures);
  page.CaptionFrom(kUnderTopStrip, "몬스터를 잡아 강해지기",
                     {"몬스터를 잡으면 경험치·골드·아이템이 나와요",
                      "왼쪽 위에 " + Gold("레벨·골드·HP·경험치") + "가 보여요",
                      "자동사냥으로 사냥하고, 모은 장비를 강화해 키워요"});
}

void ControlsPage(PageDraft& page) {
  page.Start(Character::Hunter);
  // A thumb on the lower left pushes the stick to the right.
  page.HoldFinger({300.0f, 930.0f}, {400.0f, 930.0f});
  // The finger stays 100 pixels to the right of where it went down while this half second passes,
  // so the stick is seen pushed and not at rest.
  page.RunFor(0.5);
  page.Marks().Frame(page.Rect(std::string(kControls) + "/AttackButton"));
  page.Marks().Frame(page.Rect(std::string(kControls) + "/JumpButton"));

  // One line of the table. The keys are kept as separate caps because they are drawn as key
  // pictures, while the other three columns are plain text.
  struct Row {
    const char* action;
    std::vector<std::string> keys;
    std::string pad;
    const char* touch;
  };
  // The number of rows sets the ribbon's height. Nine rows give 90 + 84 + 9 * 64 = 750, so it runs
  // from y 24 to 774. Each further row adds 64, and a third one would take it to 966, past the
  // finger held at y 930.
  const std::vector<Row> rows = {
      {"이동", Caps({Action::MoveLeft, Action::MoveRight}), "스틱·십자키", "왼쪽 아래를 끌기"},
      {"점프", Caps({Action::Jump}), PadText({Action::Jump}), "점프 버튼"},
      {"아래 발판으로", Caps({Action::MoveDown, Action::Jump}), "↓ + " + PadText({Action::Jump}), "스틱 ↓ + 점프"},
      {"공격", Caps({Action::Attack}), PadText({Action::Attack}), "큰 공격 버튼"},
      {"스킬 1·2·3", Caps({Action::Skill1, Action::Skill2, Action::Skill3}),
       PadText({Action::Skill1, Action::Skill2, Action::Skill3}), "스킬 버튼"},
      {"포션", Caps({Action::Potion}), PadText({Action::Potion}), "포션 버튼"},
      {"자석", Caps({Action::Magnet}), PadText({Action::Magnet}), "자석 버튼"},
      {"자동사냥", Caps({Action::Auto}), PadText({Action::Auto}), "자동 버튼"},
      {"창 닫기", Caps({Action::Back}), PadText({Action::Cancel, Action::Back}), "X 버튼"},
  };
  constexpr float kLeft = 24.0f;
  constexpr float kTop = 24.0f;
  constexpr float kRowHeight = 64.0f;
  // The three column positions count from kLeft, so the key caps start at x 354 and the pad's text
  // at 724. KeyCaps is given no width and its answer is not used here, so a row's caps have to fit
  // in the 370 pixels between.
  constexpr float kKeysX = 330.0f;
  constexpr float kPadX = 700.0f;
  constexpr float kTouchX = 1070.0f;
  PageMarks& marks = page.Marks();
  const float header = kTop + 90.0f;
  marks.Ribbon({kLeft, kTop, 1480.0f, header - kTop + 84.0f + kRowHeight * static_cast<float>(rows.size())});
  marks.Text({kLeft + 36.0f, kTop + 24.0f}, {600.0f, 70.0f}, "<b>" + Gold("조작법") + "</b>", 60);
  marks.Text({kLeft + 36.0f, header}, {280.0f, 60.0f}, Gold("무엇을"), 44);
  marks.Text({kLeft + kKeysX, header}, {400.0f, 60.0f}, Gold("키보드"), 44);
  marks.Text({kLeft + kPadX, header}, {280.0f, 60.0f}, Gold("게임패드"), 44);
  marks.Text({kLeft + kTouchX, header}, {400.0f, 60.0f}, Gold("터치"), 44);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Row 0 lies one line below the headings, at 114 + 64 = 178, and row 1 at 242.
    const float y = header + 64.0f + kRowHeight * static_cast<float>(i);
    const Row& row = rows[i];
    marks.Text({kLeft + 36.0f, y}, {290.0f, 60.0f}, row.action, 44);
    // KeyCaps wants the middle of the line where Text wants its top, so half of the 60-pixel text
    // box is added.
    marks.KeyCaps(kLeft + kKeysX, y + 30.0f, row.keys);
    marks.Text({kLeft + kPadX, y}, {280.0f, 60.0f}, row.pad.empty() ? "—" : row.pad, 44);
    marks.Text({kLeft + kTouchX, y}, {420.0f, 60.0f}, row.touch, 44);
  }
}

void AutoPlayPage(PageDraft& page) {
  page.Start(Character::Hunter);
  // The click switches auto-play on, and the four seconds give the character time to act by itself
  // before the picture.
  page.Play("click Canvas/Hud/AutoButton\nwait 4\n");
  page.Point(std::string(kHud) + "/AutoButton", Pointing::Right);
  page.CaptionFrom(kUnderTopStrip, "자동사냥",
                 {Gold("'자동'") + " 버튼이나 " + Key(Action::Auto) + " 키로 켜고 꺼요",
                  "캐릭터가 알아서 돌아다니며 공격하고",
                  "등록한 스킬도 써요. 죽으면 꺼지니 조심!"});
}

void PickUpPage(PageDraft& page) {
  page.Start(Character::Hunter);
  page.Play(kHunt);
  // What three monsters a few steps ahead leave when they fall, settled on the floor.
  const engine::GameObject* player = page.studio().scene().Find("Player");
  // The drops are placed from the character's position, so the page cannot go on without one.
  if (player == nullptr) throw PageError("no character on the field");
  const engine::Vec2 at = player->position();
  // Raises the drop events directly, so the picture does not depend on what the hunt above managed
  // to kill. With the character at x 5 the drops start at 7.2, 8.0 and 8.8, each spot raising one
  // gold event and one item event.
  for (const float ahead : {2.2f, 3.0f, 3.8f}) {
    MobHit::GoldDrop.Raise({at.x + ahead, at.y + 0.6f}, 740);
    MobHit::ItemDrop.Raise({at.x + ahead, at.y + 0.6f}, 3.0f);
  }
  page.RunFor(1.5);
  const engine::RectF inventory = page.Point(std::string(kHud) + "/MenuButtons/InventoryButton", Pointing::Up);
  page.Point(std::string(kHud) + "/MagnetButton", Pointing::Down);
  // The arrow pointing up at the inventory button takes the room under it, so this caption starts
  // below the arrow and not at kUnderTopStrip. A button whose bottom edge is at y 120 puts it at
  // 250.
  page.CaptionFrom(inventory.y + inventory.h + kBelowUpArrow, "떨어진 아이템 줍기",
                     {"골드와 아이템은 캐릭터가 닿으면 주워요",
                      Gold("'자석'") + " 버튼이나 " + Key(Action::Magnet) + " 키: 떨어진 것을 한꺼번에!",
                      "주운 물건은 " + Gold("'인벤토리'") + "에 들어가요"});
}

void BossFightPage(PageDraft& page) {
  page.Start(Character::Hunter);
  // Enters the fight the way a player does: open the window, pick a boss, press enter. The order
  // matters, as the second and third clicks aim at things inside the window the first one opens.
  // The long last wait is for the fight to be under way.
  page.Play(
      "click Canvas/Hud/MenuButtons/BossButton\nwait 0.5\nclick Canvas/Popups/BossPopup/Content/BossChoice0\nwait 0.2\n"
      "click Canvas/Popups/BossPopup/Content/EnterButton\nwait 4.5\n");
  // A few swings at the boss, then a step back as the obstacles come down.
  page.Play(kHunt);
  // Right is pressed after the walk left so that the character faces the boss again for the last
  // swing, and the picture comes 0.25 s after it.
  page.Play("hold Left\nwait 1.4\nrelease Left\npress Right\nwait 0.3\npress A\nwait 0.25\n");
  page.CaptionFrom(kUnderTopStrip, "보스전",
                     {"떨어지는 바위·종·폭탄을 피하며 보스를 공격해요",
                      "잡으면 희귀한 장비와 황금열쇠가 쏟아져요. 즐거운 사냥 되세요!"});
}

}  // namespace dotori::pages
