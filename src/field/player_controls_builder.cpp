/*
 * Builds the on-screen controls under the HUD: a floating joystick, a jump button, an attack
 * button and three skill buttons. Presses go to the engine's action layer rather than to the
 * character, so the buttons hold no reference to it. The one direct link runs the other way:
 * PlayerController receives the cool-down shades and sets their fill each frame. For that link the
 * character must already be in the scene when BuildPlayerControls runs.
 */
#include "field/player_controls_builder.h"

#include <array>
#include <string>

#include "field/field_art.h"
#include "field/field_names.h"
#include "field/hud_bottom_row.h"
#include "field/player_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/actions.h"
#include "platform/ui/button.h"
#include "platform/ui/floating_joystick.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "platform/core/zero_padded.h"

namespace dotori {
namespace {

using engine::GameObject;
using engine::Vec2;

// Anchors here count y downwards, so 1 is the bottom edge.
constexpr Vec2 kBottomRight{1.0f, 1.0f};
namespace row = hud_bottom_row;
constexpr int kJumpCaptionFont = 34;
constexpr float kStickBackgroundSize = 260.0f;
constexpr float kStickHandleSize = 120.0f;
// A thumb resting near where it landed reads as no input; beyond that the stick reads one of
// eight directions, so "straight down" (sit, drop through) covers a whole sector.
constexpr float kStickDeadZone = 0.25f;
constexpr engine::Color kShade{0, 0, 0, 150};
constexpr engine::Color kInvisible{0, 0, 0, 0};

GameObject& UiObject(GameObject& parent, std::string name) {
  return parent.scene().CreateObject(std::move(name), &parent);
}

GameObject& Box(GameObject& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  GameObject& object = UiObject(parent, std::move(name));
  object.AddComponent<engine::UiRect>().Place(anchor, pivot, position, size);
  return object;
}

engine::Image& Picture(GameObject& object, const char* sprite, engine::Color color = engine::Color::White()) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetSprite(sprite);
  image.color = color;
  return image;
}

// The shade that sweeps away as the shared cool-down runs out.
engine::Image& CoolDownShade(GameObject& button) {
  // The button must already have its UiRect with its size set, as ActionButton leaves it, because
  // the rim is a share of that width.
  GameObject& shade = UiObject(button, field_names::kCoolDownShade);
  // Inside the frame's rim, so the square shade stays off its rounded corners.
  const float rim = button.GetComponent<engine::UiRect>()->size_delta.x * field_art::kActionFrameRimShare;
  shade.AddComponent<engine::UiRect>().Stretch(rim, rim, rim, rim);
  engine::Image& image = Picture(shade, "", kShade);
  image.fill_method = engine::Image::FillMethod::Radial;
  // Starts clear and stays so unless a PlayerController is given this image to fill.
  image.SetFillAmount(0.0f);
  // The shade lies over the button, so it must let presses through.
  image.raycast_target = false;
  return image;
}

// A HUD button feeds its action; the character hears it at once.
GameObject& ActionButton(GameObject& parent, std::string name, const char* sprite, Vec2 at, float size,
                         engine::Action action) {
  // Anchor and pivot are both the bottom right corner, so the position is the offset between the
  // button's corner and the parent's, whatever the screen size.
  GameObject& button = Box(parent, std::move(name), kBottomRight, kBottomRight, at, {size, size});
  Picture(button, sprite);
  // The listener captures only the action's value, so it depends on neither the character nor this
  // function's locals.
  button.AddComponent<engine::Button>().onClick.AddListener([action] { engine::Actions::PressOnScreen(action); });
  return button;
}

engine::FloatingJoystick& BuildJoystick(GameObject& controls) {
  // The stick appears wherever the thumb lands on the lower left of the screen, above the item
  // buttons of the bottom strip.
  GameObject& area = UiObject(controls, field_names::kJoystick);
  auto& rect = area.AddComponent<engine::UiRect>();
  // The anchors span the left 45 percent and the lower 65 percent of the parent. The negative
  // height then cuts off the bottom strip, and the pivot at the top makes the cut fall on the
  // lower edge. With a parent 1000 high and a strip of 200, the area runs from 350 to 800.
  rect.anchor_min = {0.0f, 0.35f};
  rect.anchor_max = {0.45f, 1.0f};
  rect.pivot = {0.5f, 0.0f};
  rect.size_delta = {0.0f, -field_framing::kHudBottomRows};
  // Invisible, but unlike the two stick pictures it stays a raycast target, so the whole area can
  // catch the thumb.
  Picture(area, "", kInvisible);
  auto& stick = area.AddComponent<engine::FloatingJoystick>();
  stick.dead_zone = kStickDeadZone;
  stick.eight_directions = true;
  GameObject& background = UiObject(area, "Background");
  auto& background_rect = background.AddComponent<engine::UiRect>();
  background_rect.size_delta = {kStickBackgroundSize, kStickBackgroundSize};
  Picture(background, field_art::kJoystickBackground).raycast_target = false;
  // A child of the background, so the handle travels with it when the stick appears elsewhere.
  GameObject& handle = UiObject(background, "Handle");
  auto& handle_rect = handle.AddComponent<engine::UiRect>();
  handle_rect.size_delta = {kStickHandleSize, kStickHandleSize};
  Picture(handle, field_art::kJoystickHandle).raycast_target = false;
  stick.SetBackground(background_rect);
  stick.SetHandle(handle_rect);
  return stick;
}

}  // namespace

GameObject& BuildPlayerControls(GameObject& hud) {
  engine::Scene& scene = hud.scene();
  // Paired with EndBuild at the end; an early return in between would leave the build open.
  scene.BeginBuild();
  GameObject& controls = UiObject(hud, field_names::kPlayerControls);
  controls.AddComponent<engine::UiRect>().Stretch();

  PlayerController* controller = nullptr;
  // A missing character is allowed: the controls are still built and only the shades stay
  // unconnected.
  if (GameObject* player = scene.Find(field_names::kPlayer)) controller = player->GetComponent<PlayerController>();

  BuildJoystick(controls);

  // Jump takes no part in the shared cool-down, so it gets no shade.
  GameObject& jump = ActionButton(controls, field_names::kJumpButton, field_art::kSkillButton, row::kJumpAt,
                                  row::kButtonSize, engine::Action::Jump);
  GameObject& caption = UiObject(jump, "Caption");
  caption.AddComponent<engine::UiRect>().Stretch();
  auto& caption_text = caption.AddComponent<engine::Label>();
  caption_text.SetText("점프");
  caption_text.font_size = kJumpCaptionFont;
  caption_text.bold = true;
  caption_text.horizontal = engine::HorizontalAlign::Center;
  caption_text.vertical = engine::VerticalAlign::Middle;

  GameObject& attack = ActionButton(controls, field_names::kAttackButton, field_art::kAttackButton, row::kAttackAt,
                                    row::kAttackButtonSize, engine::Action::Attack);
  engine::Image& attack_shade = CoolDownShade(attack);

  constexpr std::array<engine::Action, 3> kSkillActions{engine::Action::Skill1, engine::Action::Skill2,
                                                         engine::Action::Skill3};
  // Plain pointers serve only within this function; the controller is given component references
  // instead.
  std::array<engine::Image*, 3> skill_shades{};
  for (std::size_t i = 0; i < kSkillActions.size(); ++i) {
    // Names count from 1 while the array counts from 0, so index 0 gets the suffix "01".
    const std::string name = field_names::kSkillButtonPrefix + engine::ZeroPadded(static_cast<std::int64_t>(i + 1), 2);
    GameObject& button = ActionButton(controls, name, field_art::kSkillButton, row::kSkillAt[i], row::kButtonSize,
                                      kSkillActions[i]);
    // The skill's picture, set by the skill window and the HUD.
    GameObject& icon = UiObject(button, field_names::kButtonIcon);
    icon.AddComponent<engine::UiRect>().Stretch(12.0f, 12.0f, 12.0f, 12.0f);
    // The icon covers most of the button and must not take its presses.
    Picture(icon, field_art::kEmptySkillIcon).raycast_target = false;
    skill_shades[i] = &CoolDownShade(button);
  }

  if (controller != nullptr) {
    // Slot 0 is the attack button and slots 1 to 3 are the skills, which exactly fills
    // kSkillGageCount. Another skill button would need a larger array in PlayerController as well.
    controller->skill_gage[0] = attack_shade.RefAs(&attack_shade);
    for (std::size_t i = 0; i < skill_shades.size(); ++i) {
      controller->skill_gage[i + 1] = skill_shades[i]->RefAs(skill_shades[i]);
    }
  }
  scene.EndBuild();
  return controls;
}

}  // namespace dotori
