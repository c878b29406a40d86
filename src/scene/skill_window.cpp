/*
 * Fills the skill window's content area with its widgets and leaves references to the ones that
 * change in a SkillManager component on the same window. BuildSkillContent adds that manager
 * first, because the builders after it bind button taps to its methods and store labels and
 * pictures in its fields. The slot list comes before the HUD step, since the HUD is handed the
 * picture list that the slots fill. The field's buttons and the status HUD are looked up by path,
 * so they must already stand in the scene.
 */
#include <cstddef>
#include <string>

#include "data/setting_skill_data.h"
#include "field/field_names.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/zero_padded.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "progression/skill_manager.h"
#include "scene/growth_windows.h"
#include "scene/main_scene_paths.h"
#include "scene/ui_art.h"
#include "scene/ui_factory.h"
#include "scene/window_frame.h"
#include "scene/window_widgets.h"
#include "shell/game_ui_manager.h"
#include "shell/select_item_slot.h"

namespace dotori {
namespace {

// Skill codes run from 1 to this count, and the catalog needs an entry for each of them.
constexpr int kSkillCount = 15;
constexpr int kColumns = 5;
constexpr engine::Vec2 kSlotSize{150.0f, 212.0f};
constexpr float kSlotGap = 10.0f;
constexpr float kIconSize = 96.0f;
// Five slots of 150 with four gaps of 10 take 790 pixels, so the side column starts 20 pixels to
// the right of the list.
constexpr float kSideLeft = 810.0f;
// Text on the dark slot pictures.
constexpr engine::Color kOnSlot{250, 244, 228, 255};
constexpr float kSideWidth = 406.0f;
constexpr int kFont = 26;

// The code is padded to two digits: 3 gives "Images/Skill/skill03".
std::string SkillPicture(int code) { return "Images/Skill/skill" + engine::ZeroPadded(code, 2); }

// One skill of the list: its picture, name, level and next price; a tap selects it.
void BuildSkillSlot(engine::GameObject& list, int code, const SkillData& skill, SkillManager& skills) {
  // Codes count from 1 but grid cells from 0. Code 7 has index 6, so it lands in column 1, row 1,
  // at {160, 222}.
  const int index = code - 1;
  const engine::Vec2 at{static_cast<float>(index % kColumns) * (kSlotSize.x + kSlotGap),
                        static_cast<float>(index / kColumns) * (kSlotSize.y + kSlotGap)};
  engine::GameObject& slot = ui::Box(list, std::to_string(code), {0.0f, 0.0f}, {0.0f, 0.0f}, at, kSlotSize);
  SelectItemSlot& select = slot.AddComponent<SelectItemSlot>();
  // The empty caption means AddButton makes no "Text" child; the slot's texts are the labels added
  // below.
  ui::AddButton(slot, ui_art::kSlot, "", kFont, ui::Call(select, &SelectItemSlot::SelectSlot));
  engine::GameObject& icon = ui::Box(slot, "Icon", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 8.0f}, {kIconSize, kIconSize});
  engine::Image& picture = ui::AddImage(icon, SkillPicture(code));
  // Keeps the icon out of tap picking, so a tap on it reaches the slot's button.
  picture.raycast_target = false;
  // Passive skills are left out, so entry 0 belongs to kFirstActiveSkill and not to code 1. An
  // index into this list is the code minus kFirstActiveSkill.
  if (code >= SkillManager::kFirstActiveSkill) skills.shop_skill_img.push_back(picture.RefAs(&picture));
  engine::Label& name = ui::InkText(slot, "Name", skill.name, 17, {4.0f, 106.0f}, {kSlotSize.x - 8.0f, 46.0f});
  name.horizontal = engine::HorizontalAlign::Center;
  name.color = kOnSlot;
  engine::Label& level = ui::InkText(slot, "Level", "", 22, {4.0f, 152.0f}, {kSlotSize.x - 8.0f, 26.0f});
  level.horizontal = engine::HorizontalAlign::Center;
  level.color = kOnSlot;
  level.bold = true;
  engine::Label& price = ui::InkText(slot, "Price", "", 20, {4.0f, 180.0f}, {kSlotSize.x - 8.0f, 26.0f});
  price.horizontal = engine::HorizontalAlign::Center;
  price.color = kOnSlot;
  // Each slot appends one entry to both lists, so the skill with code c is found at index c - 1.
  // This holds while the slots are built once, in ascending order, on a manager whose lists start
  // empty.
  skills.skill_level_text.push_back(level.RefAs(&level));
  skills.skill_price_text.push_back(price.RefAs(&price));
}

void BuildSkillList(engine::GameObject& content, SkillManager& skills) {
  SkillMap catalog;
  SettingSkillData::SetSkillData(catalog);
  engine::GameObject& list =
      ui::Box(content, growth_paths::kSkillList, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {kSideLeft - 20.0f, 676.0f});
  // Keep the codes ascending: the slots append their labels and pictures to the manager's lists as
  // they are built.
  for (int code = 1; code <= kSkillCount; ++code) BuildSkillSlot(list, code, catalog.at(code), skills);
}

// The three buttons' pictures in this window, each with its place and take-off buttons.
void BuildActivePanel(engine::GameObject& content, SkillManager& skills) {
  engine::GameObject& panel = ui::Box(content, growth_paths::kActivePanel, {0.0f, 0.0f}, {0.0f, 0.0f},
                                      {kSideLeft, 470.0f}, {kSideWidth, 206.0f});
  for (int n = 0; n < SkillManager::kButtonCount; ++n) {
    // A step of 138 is a 130 wide button plus a gap of 8. Three columns end at 2 * 138 + 130 =
    // 406, exactly kSideWidth. The 84 wide frame is shifted by 24 to stand about centred over its
    // buttons.
    const float x = static_cast<float>(n) * 138.0f;
    engine::GameObject& frame =
        ui::Box(panel, "Button" + std::to_string(n + 1), {0.0f, 0.0f}, {0.0f, 0.0f}, {x + 24.0f, 0.0f}, {84.0f, 84.0f});
    ui::AddImage(frame, ui_art::kSlot);
    // The margins of 6 leave a 72 by 72 picture inside the 84 pixel frame.
    engine::GameObject& icon = ui::Area(frame, "Icon", 6.0f, 6.0f, 6.0f, 6.0f);
    engine::Image& picture = ui::AddImage(icon, SkillManager::kEmptyButtonSprite);
    picture.raycast_target = false;
    skills.enroll_skill_img[static_cast<std::size_t>(n)] = picture.RefAs(&picture);
    // Object names and captions count from 1 while the handlers take n from 0: "등록 1" calls
    // SkillEnrollButton(0), which matches entry 0 of enroll_skill_img.
    ui::SmallButton(panel, growth_paths::kEnrollButtonPrefix + std::to_string(n + 1), "등록 " + std::to_string(n + 1),
                    {x, 92.0f}, {130.0f, 54.0f}, ui::Call(skills, &SkillManager::SkillEnrollButton, n));
    ui::SmallButton(panel, growth_paths::kRemoveButtonPrefix + std::to_string(n + 1), "해제", {x, 150.0f},
                    {130.0f, 54.0f}, ui::Call(skills, &SkillManager::RemoveEnrollSkillButton, n));
  }
  // The panel starts hidden, and this reference is the manager's way to reach it.
  skills.active_skill_panel = panel.Ref();
  panel.SetActive(false);
}

// The side column is stacked by fixed offsets: gold to 48, name to 104, explanation to 358, button
// from 370 to 456. The active panel follows at 470, so making one part taller means moving those
// below it.
void BuildSelection(engine::GameObject& content, SkillManager& skills) {
  engine::Label& gold = ui::InkText(content, growth_paths::kGold, "", 32, {kSideLeft, 0.0f}, {kSideWidth, 48.0f});
  gold.horizontal = engine::HorizontalAlign::Right;
  gold.bold = true;
  skills.gold_text = gold.RefAs(&gold);
  engine::Label& name =
      ui::InkText(content, growth_paths::kSelectName, "", 34, {kSideLeft, 52.0f}, {kSideWidth, 52.0f});
  name.bold = true;
  skills.select_item_name = name.RefAs(&name);
  engine::Label& explain =
      ui::InkText(content, growth_paths::kSelectExplain, "", kFont, {kSideLeft, 108.0f}, {kSideWidth, 250.0f});
  // InkText centres vertically by default, which would let a short explanation float in the middle
  // of its 250 pixel box.
  explain.vertical = engine::VerticalAlign::Top;
  skills.select_item_explain = explain.RefAs(&explain);
  ui::SmallButton(content, growth_paths::kUpgradeButton, "레벨 업 (구매)", {kSideLeft, 370.0f}, {kSideWidth, 86.0f},
                  ui::Call(skills, &SkillManager::UpgradeButton));
}

void BuildSkillDialogs(engine::GameObject& content, SkillManager& skills) {
  // One pointer serves all three dialogs. WindowDialog overwrites it, so each reference has to be
  // taken before the next dialog is built.
  engine::GameObject* dialog = nullptr;
  engine::Label& upgrade =
      ui::WindowDialog(content, growth_paths::kUpgradeDialog, "스킬을 업그레이드 했어요!", &dialog);
  skills.upgrade_dialog = dialog->Ref();
  skills.upgrade_dialog_text = upgrade.RefAs(&upgrade);
  // This message is fixed, so its label is not kept, unlike those of the other two dialogs.
  ui::WindowDialog(content, growth_paths::kEnrollDialog, "배우지 않은 스킬은 등록할 수 없어요.", &dialog);
  skills.enroll_dialog = dialog->Ref();
  engine::Label& alert = ui::WindowDialog(content, growth_paths::kAlertDialog, "", &dialog);
  skills.alert_dialog = dialog->Ref();
  skills.alert_dialog_text = alert.RefAs(&alert);
}

// The field's three skill buttons show the placed skills' pictures too.
void FindFieldButtonPictures(engine::GameObject& window, SkillManager& skills) {
  for (int n = 0; n < SkillManager::kButtonCount; ++n) {
    const std::string path = std::string("Canvas/Hud/") + field_names::kPlayerControls + "/" +
                             field_names::kSkillButtonPrefix + engine::ZeroPadded(n + 1, 2) + "/" +
                             field_names::kButtonIcon;
    // When the object or its Image is missing, the entry keeps its former value and the other
    // buttons are still tried.
    engine::GameObject* icon = window.scene().Find(path);
    engine::Image* picture = icon != nullptr ? icon->GetComponent<engine::Image>() : nullptr;
    if (picture != nullptr) skills.main_enroll_skill_img[static_cast<std::size_t>(n)] = picture->RefAs(picture);
  }
  // The HUD draws the same pictures when the scene starts.
  engine::GameObject* hud = window.scene().Find(std::string("Canvas/Hud/") + paths::kStatusHud);
  // The lists are handed over as they stand now, so both must be filled by this point. Without a
  // status HUD this step is skipped.
  if (GameUiManager* figures = hud != nullptr ? hud->GetComponent<GameUiManager>() : nullptr) {
    figures->shop_skill_img = skills.shop_skill_img;
    figures->main_enroll_skill_img = skills.main_enroll_skill_img;
  }
}

}  // namespace

void BuildSkillContent(engine::GameObject& window) {
  SkillManager& skills = window.AddComponent<SkillManager>();
  engine::GameObject& content = WindowContent(window);
  BuildSkillList(content, skills);
  // The list must exist before it can be named as the first focus, because the FindChild result is
  // used without a null check. A window that has no FocusScope goes without one.
  if (auto* scope = window.GetComponent<engine::FocusScope>())
    scope->first_focus = content.FindChild(growth_paths::kSkillList)->Ref();
  BuildSelection(content, skills);
  BuildActivePanel(content, skills);
  BuildSkillDialogs(content, skills);
  FindFieldButtonPictures(window, skills);
}

}  // namespace dotori
