/*
 * Builds the parts of the main scene tied to playing in the field: drops and level-ups, the
 * player's figures and buttons on the HUD, and the choices offered on death. Each builder creates
 * its boxes, adds the component that runs them and stores references to the labels, images and
 * dialogs in that component's fields, so the components find nothing by name later. Buttons reach
 * their component through Call. The HUD part looks up the drop folder, the player's pick-up area
 * and the dialog layer once while building, so these have to be in place before it runs, or the
 * matching link is left out.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "field/drop_area_builder.h"
#include "field/drop_names.h"
#include "field/field_names.h"
#include "field/level_up_link.h"
#include "field/margnet_skill.h"
#include "field/player_item_pick.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "progression/death_manager.h"
#include "progression/level_up_effect.h"
#include "progression/level_up_manager.h"
#include "progression/rebirth_manager.h"
#include "scene/hud_button_art.h"
#include "scene/hud_layout.h"
#include "scene/main_scene_areas.h"
#include "scene/main_scene_paths.h"
#include "scene/required_child.h"
#include "scene/ui_art.h"
#include "scene/ui_factory.h"
#include "shell/dialog_button_event.h"
#include "shell/game_ui_manager.h"
#include "shell/hud_gage_fronts.h"
#include "shell/self_disable.h"

namespace dotori {
namespace {

using engine::GameObject;
using engine::Vec2;

// Used as both anchor and pivot: x runs from 0 at the left to 1 at the right, and y is 0 at the
// top.
constexpr Vec2 kTopLeft{0.0f, 0.0f};
constexpr Vec2 kTopRight{1.0f, 0.0f};
namespace layout = hud_layout;
namespace row = hud_bottom_row;
constexpr engine::Color kGageBack{30, 24, 20, 200};
constexpr engine::Color kHpColor{214, 58, 52, 255};
constexpr engine::Color kExpColor{236, 190, 52, 255};
constexpr int kFigureFont = 34;
constexpr int kGageFont = 24;
constexpr int kBonusFont = 20;
constexpr int kSideCaptionFont = 22;
constexpr float kSidePictureShare = 0.52f;
constexpr engine::Color kShade{0, 0, 0, 150};
constexpr float kAlertSeconds = 2.0f;
constexpr Vec2 kDialogSize{900.0f, 440.0f};
constexpr Vec2 kDialogButtonSize{260.0f, 90.0f};
constexpr Vec2 kDeathButtonSize{380.0f, 120.0f};

// Turns a component and one of its operations into a click handler. The handler keeps a reference
// and not the raw pointer, so a press after Get() yields null does nothing.
template <class T>
std::function<void()> Call(T& component, void (T::*operation)()) {
  engine::ComponentRef<T> ref = component.RefAs(&component);
  return [ref, operation] {
    if (T* target = ref.Get()) (target->*operation)();
  };
}

// HUD text is drawn over the world, often over the light sky: a dark rim keeps it readable.
constexpr int kHudOutline = 3;

// The corner serves as anchor and pivot alike, so `at` is the offset of the box's own corner from
// the parent's. With the right-hand corner the text is also right-aligned, and x must be negative
// to move the box inward.
engine::Label& HudText(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, int font,
                       std::string_view text = "", Vec2 corner = kTopLeft) {
  GameObject& box = ui::Box(parent, name, corner, corner, at, size);
  const bool right = corner.x > 0.5f;
  engine::Label& label =
      ui::AddLabel(box, text, font, right ? engine::HorizontalAlign::Right : engine::HorizontalAlign::Left);
  label.outline = kHudOutline;
  return label;
}

// A gauge: a dark bar, the eased fill in a lighter colour trailing a loss, the front fill that
// always matches the numbers, and the numbers over all of them.
void Gage(GameObject& parent, const char* name, float top, engine::Color color,
          engine::ComponentRef<engine::Image>& fill, engine::ComponentRef<engine::Image>& front,
          engine::ComponentRef<engine::Label>& text) {
  // The three references are outputs: the caller passes the fields of whichever components will
  // drive the gauge, and they are filled here.
  GameObject& bar =
      ui::Box(parent, name, kTopLeft, kTopLeft, {0.0f, top}, {layout::kGageWidth, layout::kGageHeight});
  ui::AddImage(bar, "", kGageBack);
  // Each channel moves two thirds of the way to white, in whole numbers. For the HP colour, 214
  // gives 255 - 41 / 3 = 242, 58 gives 190 and 52 gives 188. The result stays between 170 and 255,
  // so the casts lose nothing.
  const engine::Color trail{static_cast<std::uint8_t>(255 - (255 - color.r) / 3),
                            static_cast<std::uint8_t>(255 - (255 - color.g) / 3),
                            static_cast<std::uint8_t>(255 - (255 - color.b) / 3), 255};
  // The 4 unit inset leaves the dark bar visible as a border. The front uses the same inset, so
  // the two fills line up and only the part of the trail beyond the front shows.
  engine::Image& fill_image = ui::AddImage(ui::Area(bar, paths::kGageFill, 4.0f, 4.0f, 4.0f, 4.0f), "", trail);
  fill_image.fill_method = engine::Image::FillMethod::Horizontal;
  // Both fills start empty and stay so until the components holding their references set an
  // amount.
  fill_image.SetFillAmount(0.0f);
  fill = fill_image.RefAs(&fill_image);
  engine::Image& front_image = ui::AddImage(ui::Area(bar, paths::kGageFront, 4.0f, 4.0f, 4.0f, 4.0f), "", color);
  front_image.fill_method = engine::Image::FillMethod::Horizontal;
  front_image.SetFillAmount(0.0f);
  front = front_image.RefAs(&front_image);
  engine::Label& label = ui::Text(bar, paths::kGageText, "", kGageFont);
  label.bold = true;
  label.outline = kHudOutline;
  text = label.RefAs(&label);
}

// Top left: the rebirth badge, level and gold over the two gauges; the nickname and play time on
// the right under the menu row; the experience-bonus lines in the bottom strip.
void BuildFigures(GameObject& hud) {
  GameObject& status = ui::Box(hud, paths::kStatusHud, kTopLeft, kTopLeft, layout::kStatusAt, layout::kStatusSize);
  // The two components split each gauge between them: GameUiManager gets the trailing fill and the
  // numbers, HudGageFronts gets the front fill. Both sit on the same status box.
  GameUiManager& figures = status.AddComponent<GameUiManager>();
  HudGageFronts& fronts = status.AddComponent<HudGageFronts>();
  const float line = layout::kFigureRowHeight;

  GameObject& badge = ui::Box(status, paths::kRebirthBadge, kTopLeft, kTopLeft, {0.0f, 0.0f}, {line, line});
  engine::Image& badge_image = ui::AddImage(badge, "Rebirth Icon/rebirth00");
  badge_image.raycast_target = false;
  figures.rebirth_image = badge_image.RefAs(&badge_image);

  // The caption takes 56 from line + 6, so it ends at line + 62, exactly where the level number
  // begins. Change its width and the number's offset together.
  HudText(status, paths::kLevelCaption, {line + 6.0f, 0.0f}, {56.0f, line}, kFigureFont, "Lv.").bold = true;
  engine::Label& level_label = HudText(status, paths::kLevelText, {line + 62.0f, 0.0f}, {96.0f, line}, kFigureFont);
  level_label.bold = true;
  figures.level_text = level_label.RefAs(&level_label);

  GameObject& coin = ui::Box(status, paths::kGoldIcon, kTopLeft, kTopLeft, {210.0f, 4.0f}, {40.0f, 40.0f});
  ui::AddImage(coin, "Images/Money/money5").raycast_target = false;
  // The icon ends at 210 + 40 = 250, so the amount starts 6 further on and takes all the width
  // left in the status box, giving long amounts the most room.
  engine::Label& gold_label =
      HudText(status, paths::kGoldText, {256.0f, 0.0f}, {layout::kStatusSize.x - 256.0f, line}, kFigureFont);
  figures.gold_text = gold_label.RefAs(&gold_label);

  Gage(status, paths::kHpGage, layout::kHpGageTop, kHpColor, figures.player_hp_gage, fronts.hp_front, figures.hp_text);
  Gage(status, paths::kExpGage, layout::kExpGageTop, kExpColor, figures.player_exp_gage, fronts.exp_front,
       figures.exp_text);

  // Right, under the menu row and left of the map's name.
  engine::Label& nickname = HudText(hud, paths::kNicknameText, {-layout::kNicknameRight, layout::kUnderMenuTop},
                                    layout::kNicknameSize, 26, "", kTopRight);
  nickname.bold = true;
  figures.nickname_text = nickname.RefAs(&nickname);
  // Its top is the nickname's top plus the nickname's height, so it follows when that size
  // changes.
  engine::Label& play_time =
      HudText(hud, paths::kPlayTimeText, {-layout::kNicknameRight, layout::kUnderMenuTop + layout::kNicknameSize.y},
              layout::kPlayTimeSize, 24, "", kTopRight);
  figures.play_time_text = play_time.RefAs(&play_time);

  // The box is sized for four lines, while the loop below follows the size of bonus_exp_text. If
  // that array grows, the height here has to grow too.
  GameObject& bonus = ui::Box(hud, paths::kBonusExpLines, kTopLeft, kTopLeft, {layout::kBonusLeft, layout::kBonusTop},
                              {layout::kBonusWidth, 4.0f * layout::kBonusLineHeight});
  // Lines are named from Line0 and stacked by index: Line2 starts two line heights down.
  for (std::size_t i = 0; i < figures.bonus_exp_text.size(); ++i) {
    engine::Label& bonus_line =
        HudText(bonus, "Line" + std::to_string(i), {0.0f, static_cast<float>(i) * layout::kBonusLineHeight},
                {layout::kBonusWidth, layout::kBonusLineHeight}, kBonusFont);
    figures.bonus_exp_text[i] = bonus_line.RefAs(&bonus_line);
  }
}

// The magnet and rebirth buttons lead the bottom strip's item buttons.
GameObject& SideButton(GameObject& hud, const char* name, int slot, const char* picture, const char* caption,
                       const char* key) {
  // Makes a square button at the given slot of the bottom row, with picture and caption. It is
  // built without a click handler, because the component that answers the press is added to this
  // button afterwards; the caller then adds its own listener. A null key leaves out the key hint.
  GameObject& button = ui::Box(hud, name, kTopLeft, kTopLeft, {row::ItemButtonLeft(slot), layout::kBottomButtonTop},
                               {row::kButtonSize, row::kButtonSize});
  ui::AddButton(button, ui_art::kButton, "", kSideCaptionFont, nullptr);
  AddPictureAndCaption(button, picture, caption, kSideCaptionFont, kSidePictureShare);
  if (key != nullptr) AddKeyHint(button, key, kKeyHintInCorner);
  return button;
}

// The skill component lives on its own button. Its cool-down shade covers the whole button, and
// the component gets the reference to drive it.
void BuildMagnet(GameObject& hud) {
  GameObject& button = SideButton(hud, paths::kMagnetButton, 0, hud_art::kMagnet, "자석", "S");
  // The shade sweeps away as the cool-down runs out.
  engine::Image& shade = ui::AddImage(ui::Area(button, paths::kCoolDown), "", kShade);
  shade.fill_method = engine::Image::FillMethod::Radial;
  // The shade lies over the button, so it must not catch the presses meant for it.
  shade.raycast_target = false;
  MargnetSkill& magnet = button.AddComponent<MargnetSkill>();
  magnet.cool_img = shade.RefAs(&shade);
  // Looked up once, while building. If the folder is not in the scene yet, item_folder is not set
  // here and nothing below tries again.
  if (GameObject* folder = hud.scene().Find(drop_names::kDropFolder)) magnet.item_folder = folder->Ref();
  button.GetComponent<engine::Button>()->onClick.AddListener(Call(magnet, &MargnetSkill::MargnetButton));
}

// The two buttons answer to different components: confirming calls the RebirthManager on the HUD
// button, cancelling calls the dialog's own DialogButtonEvent. The dialog is returned hidden, and
// the caller stores its reference.
GameObject& BuildRebirthDialog(GameObject& dialogs, RebirthManager& rebirth) {
  GameObject& dialog = ui::Box(dialogs, paths::kRebirthDialog, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, kDialogSize);
  ui::AddImage(dialog, ui_art::kPanel);
  DialogButtonEvent& events = dialog.AddComponent<DialogButtonEvent>();
  engine::Label& message = ui::Text(dialog, paths::kMessage,
                                    "환생하면 레벨 1부터 다시 시작해요.\n투자한 능력치는 사라지고 장비는 모두 해제됩니다.\n"
                                    "환생할까요?",
                                    34);
  message.color = ui_art::kInk;
  // The buttons reach 36 + 90 = 126 up from the bottom edge, so the 150 inset leaves 24 between
  // them and the message.
  message.gameObject().GetComponent<engine::UiRect>()->Stretch(40.0f, 40.0f, 40.0f, 150.0f);
  // At 260 wide and 150 either side of the centre, the buttons span -280 to -20 and 20 to 280,
  // with 40 between them.
  GameObject& ok = ui::Box(dialog, paths::kOkButton, {0.5f, 1.0f}, {0.5f, 1.0f}, {-150.0f, -36.0f}, kDialogButtonSize);
  ui::AddButton(ok, ui_art::kButton, "환생", 36, Call(rebirth, &RebirthManager::RebirthOk));
  GameObject& cancel =
      ui::Box(dialog, paths::kCloseButton, {0.5f, 1.0f}, {0.5f, 1.0f}, {150.0f, -36.0f}, kDialogButtonSize);
  ui::AddButton(cancel, ui_art::kButton, "취소", 36, Call(events, &DialogButtonEvent::CloseButton));
  dialog.SetActive(false);
  return dialog;
}

// The manager has to be added before the dialog is built, since the dialog's confirm button binds
// to it.
void BuildRebirth(GameObject& hud) {
  GameObject& button = SideButton(hud, paths::kRebirthButton, 1, hud_art::kRebirth, "환생", nullptr);
  RebirthManager& rebirth = button.AddComponent<RebirthManager>();
  button.GetComponent<engine::Button>()->onClick.AddListener(Call(rebirth, &RebirthManager::RebirthButton));
  // The dialog goes on the dialog layer, a sibling of the HUD, and not inside the HUD. With no
  // parent or no such sibling the button is still built, but rebirth_dialog is not set here.
  if (GameObject* dialogs = hud.parent() != nullptr ? hud.parent()->FindChild(paths::kDialogsName) : nullptr) {
    rebirth.rebirth_dialog = BuildRebirthDialog(*dialogs, rebirth).Ref();
  }
}

// Shown by the pick-up when a drop finds no room; it hides itself again.
void BuildInventoryFullAlert(GameObject& hud) {
  GameObject& alert =
      ui::Box(hud, paths::kInventoryFullAlert, kTopLeft, kTopLeft, layout::kAlertAt, layout::kAlertSize);
  ui::AddImage(alert, ui_art::kPanel).raycast_target = false;
  ui::Text(alert, paths::kMessage, "인벤토리가 가득 찼어요!", 24).color = ui_art::kInk;
  // SelfDisable gets 2 seconds; the alert is then switched off below and waits for the pick-up to
  // show it.
  alert.AddComponent<SelfDisable>().disable_time = kAlertSeconds;
  alert.SetActive(false);
  // Forms the path of the pick-up area as a child of the player, in the form "player/area". The
  // alert is handed over only if that object exists and has a PlayerItemPick.
  const std::string area = std::string(field_names::kPlayer) + "/" + drop_names::kItemPickArea;
  if (GameObject* pick_area = hud.scene().Find(area)) {
    if (auto* pick = pick_area->GetComponent<PlayerItemPick>()) pick->alert_msg = alert.Ref();
  }
}

}  // namespace

// Sets up the world side before the HUD looks for it. Without a player, the drop area and the
// LevelUpManager are still created, but there is no pick-up area and the manager gets no player
// reference.
void BuildDropsAndLevelUp(engine::Scene& scene) {
  RegisterLevelUpEffect();
  BuildDropArea(scene);
  GameObject* player = scene.Find(field_names::kPlayer);
  if (player != nullptr) BuildItemPickArea(*player);
  LevelUpManager& level_up = scene.CreateObject("LevelUpManager").AddComponent<LevelUpManager>();
  // The manager has its own scene object, so it does not depend on a HUD button or window being
  // shown.
  ListenForLevelUp(level_up);
  if (player != nullptr) level_up.player = player->Ref();
}

// None of these builders reads what another one made, and the two side buttons have fixed slots, 0
// for the magnet and 1 for rebirth. What they do need is the scene and the dialog layer prepared
// beforehand.
void BuildPlayerStatusHud(GameObject& hud, MainSceneManagers& /*managers*/) {
  BuildFigures(hud);
  BuildMagnet(hud);
  BuildRebirth(hud);
  BuildInventoryFullAlert(hud);
}

// Adds the DeathManager to the panel itself and puts both choices into its content child, which
// must already exist. Each button calls one operation of that manager.
void BuildDeathChoices(GameObject& death_panel) {
  DeathManager& death = death_panel.AddComponent<DeathManager>();
  GameObject& content = RequiredChild(death_panel, paths::kContent);
  // With a width of 380 and centres at -220 and 220, the buttons span -410 to -30 and 30 to 410,
  // leaving 60 between them.
  GameObject& revive =
      ui::Box(content, paths::kReviveButton, {0.5f, 0.5f}, {0.5f, 0.5f}, {-220.0f, 0.0f}, kDeathButtonSize);
  // The size tag sets the second line at 28 against the caption's 36, so this label relies on rich
  // text being on.
  ui::AddButton(revive, ui_art::kButton, "부활하기\n<size=28>(경험치 10% 감소)</size>", 36, Call(death, &DeathManager::ReviveButton));
  GameObject& talisman =
      ui::Box(content, paths::kTalismanButton, {0.5f, 0.5f}, {0.5f, 0.5f}, {220.0f, 0.0f}, kDeathButtonSize);
  ui::AddButton(talisman, ui_art::kButton, "부적 쓰고 부활", 40, Call(death, &DeathManager::ItemButton));
}

}  // namespace dotori
