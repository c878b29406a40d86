/*
 * Builds the boss part of the main scene: the choices in the boss window, the obstacle and reward
 * objects, and the gauge, clock and round texts on the HUD. BossRespawn and TimeAttackUi are both
 * wired to the same gauge, fill and clock. Existing objects are found by name, so the HUD, the
 * windows and the mob and drop folders have to be built before BuildBossArea runs. Button presses
 * reach the components through references that are checked at the time of the press.
 */
#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "boss/boss_item_drop.h"
#include "boss/boss_manager.h"
#include "boss/boss_names.h"
#include "boss/boss_obstacle.h"
#include "boss/boss_respawn.h"
#include "boss/boss_templates.h"
#include "boss/time_attack_ui.h"
#include "field/drop_names.h"
#include "field/field_names.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scene/boss_paths.h"
#include "scene/hud_layout.h"
#include "scene/main_scene_areas.h"
#include "scene/main_scene_paths.h"
#include "scene/ui_art.h"
#include "scene/ui_factory.h"
#include "scene/window_frame.h"

namespace dotori {
namespace {

using engine::GameObject;
using engine::Vec2;

// The position in this list is the number passed to BossTypeButton, so reordering the captions
// changes which choice each one selects.
constexpr std::array<const char*, BossManager::kChoiceCount> kChoiceCaptions{
    "이지 모드", "노말 모드", "하드 모드", "카오스 모드", "설마 잡겠어 모드", "타임 어택"};
constexpr Vec2 kChoiceSize{340.0f, 150.0f};
constexpr float kChoiceGap = 40.0f;
constexpr int kChoiceColumns = 3;
constexpr Vec2 kEnterSize{360.0f, 110.0f};
constexpr int kChoiceFont = 38;

// In the top strip's middle, between the gauges and the menu row (see hud_layout).
namespace layout = hud_layout;
constexpr engine::Color kGageBack{30, 24, 20, 200};
constexpr engine::Color kBossHpColor{168, 60, 196, 255};

// Turns a component's method without arguments into a button callback. The callback holds a
// ComponentRef instead of the plain reference, and a press does nothing when Get returns null.
template <class T>
std::function<void()> Call(T& component, void (T::*operation)()) {
  engine::ComponentRef<T> ref = component.RefAs(&component);
  return [ref, operation] {
    if (T* target = ref.Get()) (target->*operation)();
  };
}

// The six choices in two rows of three, and the enter button under them.
void BuildBossWindowContent(GameObject& window, BossManager& manager) {
  GameObject& content = WindowContent(window);
  engine::ComponentRef<BossManager> ref = manager.RefAs(&manager);
  // Three buttons of 340 and two gaps of 40 make 1100, so the row starts at -550 from the anchor
  // in the middle and ends at 550.
  const float row_width = kChoiceColumns * kChoiceSize.x + (kChoiceColumns - 1) * kChoiceGap;
  for (int i = 0; i < BossManager::kChoiceCount; ++i) {
    const int column = i % kChoiceColumns;
    const int row = i / kChoiceColumns;
    // Choice 4 falls in column 1 of row 1: x is -550 + 380 = -170 and y is 40 + 190 = 230.
    const Vec2 at{-row_width * 0.5f + static_cast<float>(column) * (kChoiceSize.x + kChoiceGap),
                  40.0f + static_cast<float>(row) * (kChoiceSize.y + kChoiceGap)};
    GameObject& button =
        ui::Box(content, boss_paths::kChoicePrefix + std::to_string(i), {0.5f, 0.0f}, {0.0f, 0.0f}, at, kChoiceSize);
    ui::AddButton(button, ui_art::kButton, kChoiceCaptions[static_cast<std::size_t>(i)], kChoiceFont, [ref, i] {
      if (BossManager* target = ref.Get()) target->BossTypeButton(i);
    });
    // The caption label is a child named "Text". The manager gets it under the same index as the
    // choice, and it starts in the not-selected colour.
    if (auto* caption = button.FindChild("Text")->GetComponent<engine::Label>()) {
      caption->bold = true;
      caption->color = BossManager::kNotSelected;
      manager.button_text[static_cast<std::size_t>(i)] = caption->RefAs(caption);
    }
  }
  GameObject& enter =
      ui::Box(content, boss_paths::kEnterButton, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}, kEnterSize);
  ui::AddButton(enter, ui_art::kButton, "입장하기", 42, Call(manager, &BossManager::EnterBossButton));
  window.AddComponent<BossWindow>().boss_manager = ref;
}

// The boss's HP gauge, shared by the boss fight and the time attack; hidden until a boss or
// target comes out.
GameObject& BuildBossGage(GameObject& hud, engine::ComponentRef<engine::Image>& fill) {
  GameObject& gage =
      ui::Box(hud, boss_paths::kBossGage, {0.0f, 0.0f}, {0.0f, 0.0f}, layout::kBossGageAt, layout::kBossGageSize);
  ui::AddImage(gage, "", kGageBack).raycast_target = false;
  // The inset of 4 on each side leaves the dark back visible as a frame around the fill.
  engine::Image& fill_image = ui::AddImage(ui::Area(gage, paths::kGageFill, 4.0f, 4.0f, 4.0f, 4.0f), "", kBossHpColor);
  fill_image.fill_method = engine::Image::FillMethod::Horizontal;
  fill_image.raycast_target = false;
  // Handed out through the parameter because the caller needs the fill as well as the gauge object
  // that is returned.
  fill = fill_image.RefAs(&fill_image);
  gage.SetActive(false);
  return gage;
}

// Makes an empty text box at the clock's height. It is the box that gets switched off, so text set
// through the returned label shows only once the box is activated.
engine::Label& HiddenText(GameObject& hud, const char* name, float x) {
  GameObject& box = ui::Box(hud, name, {0.0f, 0.0f}, {0.0f, 0.0f}, {x, layout::kBossClockTop}, layout::kBossClockSize);
  engine::Label& label = ui::AddLabel(box, "", 30);
  label.bold = true;
  box.SetActive(false);
  return label;
}

}  // namespace

void BuildBossArea(engine::Scene& scene, GameObject& canvas, MainSceneManagers& /*managers*/) {
  RegisterBossTemplates();
  // Either folder may be missing, and the references that depend on it are then left unset. The
  // HUD is dereferenced directly, so it has to exist.
  GameObject* mob_folder = scene.Find(field_names::kMobFolder);
  GameObject* drop_folder = scene.Find(drop_names::kDropFolder);
  GameObject& hud = *canvas.FindChild(paths::kHudName);

  // Always shown, so the cool-downs count all through play.
  BossManager& manager = scene.CreateObject(boss_names::kBossManager).AddComponent<BossManager>();
  if (GameObject* window = canvas.FindChild(std::string(paths::kPopupsName) + "/" + paths::kBossPopup)) {
    BuildBossWindowContent(*window, manager);
  }

  GameObject& obstacles = scene.CreateObject(boss_names::kObstacleFolder);
  obstacles.AddComponent<BossObstacle>().obstacle_folder = obstacles.Ref();
  BossItemDrop& rewards = scene.CreateObject(boss_names::kBossItemDrop).AddComponent<BossItemDrop>();
  if (drop_folder != nullptr) rewards.drop_folder = drop_folder->Ref();

  engine::ComponentRef<engine::Image> fill;
  GameObject& gage = BuildBossGage(hud, fill);
  engine::Label& clock = HiddenText(hud, boss_paths::kBossCount, layout::kMiddleLeft);
  // The clock's box is half as wide as the middle of the strip, so the round begins exactly where
  // the clock ends.
  engine::Label& round = HiddenText(hud, boss_paths::kBossRound, layout::kMiddleLeft + layout::kBossClockSize.x);

  BossRespawn& respawn = scene.CreateObject(boss_names::kBossRespawn).AddComponent<BossRespawn>();
  if (mob_folder != nullptr) respawn.mob_folder = mob_folder->Ref();
  respawn.boss_gage = gage.Ref();
  respawn.hp_fill = fill;
  respawn.boss_count_text = clock.RefAs(&clock);
  // The exit button is looked up on the HUD and only given its listener here; without it the rest
  // of the fight is still wired.
  if (GameObject* exit = hud.FindChild(paths::kBossClearButton)) {
    exit->GetComponent<engine::Button>()->onClick.AddListener(Call(respawn, &BossRespawn::BossExitButton));
  }

  TimeAttackUi& time_attack = scene.CreateObject(boss_names::kTimeAttackUi).AddComponent<TimeAttackUi>();
  if (mob_folder != nullptr) time_attack.mob_folder = mob_folder->Ref();
  // The same gauge, fill and clock that BossRespawn received above; only the round text is given
  // to this component alone.
  time_attack.boss_gage = gage.Ref();
  time_attack.hp_fill = fill;
  time_attack.boss_count_text = clock.RefAs(&clock);
  time_attack.boss_round_text = round.RefAs(&round);
}

}  // namespace dotori
