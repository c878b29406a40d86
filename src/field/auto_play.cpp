/*
 * Switches auto-play on and off from a button or key and, while it runs, steers the character by
 * raising movement events rather than moving it directly. The on/off flag lives in GameManager,
 * while the patrol's progress is kept here in is_ready and current_target_point_index. AutoButton
 * clears is_ready when it switches on, so Update raises DownJump frame after frame until the
 * character is low enough, and only then works through the waypoints. Time attack has its own
 * toggle and skips the patrol.
 */
#include "field/auto_play.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/input/actions.h"
#include "platform/ui/image.h"
#include "platform/ui/widget_refs.h"
#include "shell/game_manager.h"

namespace dotori {
namespace {

void SetShown(const std::vector<engine::ObjectRef>& objects, bool shown) {
  for (const engine::ObjectRef& object : objects) engine::SetShown(object, shown);
}

}  // namespace

void AutoPlay::AutoButton() {
  if (!GameManager::instance) return;
  GameManager& game = *GameManager::instance;
  if (GameManager::boss_mode || GameManager::time_attack_mode) return;
  // It can be switched off while the character is dead, not on.
  if (!game.auto_play && !game.player_life) return;

  game.auto_play = !game.auto_play;
  if (!game.auto_play) {
    Tint(1.0f);
    SetShown(attack_area, false);
    SetShown(auto_attack_collider, false);
    SetShown(move_button, true);
    SetShown(skill_button, true);
  } else {
    Tint(kOnTint);
    SetShown(auto_attack_collider, true);
    SetShown(move_button, false);
    SetShown(skill_button, false);
    // Every switch-on repeats the descent, since the waypoints are only followed once is_ready is
    // set.
    is_ready = false;
  }
}

void AutoPlay::TimeAttackButton() {
  if (!GameManager::instance || !GameManager::time_attack_mode) return;
  GameManager& game = *GameManager::instance;
  game.auto_play = !game.auto_play;
  if (game.auto_play) {
    Tint(kOnTint);
    SetShown(auto_attack_collider, true);
  } else {
    Tint(1.0f);
    SetShown(attack_area, false);
    SetShown(auto_attack_collider, false);
  }
}

void AutoPlay::Update() {
  // The auto-play key works the button of the run's screen.
  if (engine::Actions::Pressed(engine::Action::Auto)) {
    if (GameManager::time_attack_mode) {
      TimeAttackButton();
    } else {
      AutoButton();
    }
  }
  if (GameManager::time_attack_mode || !GameManager::instance) return;
  GameManager& game = *GameManager::instance;
  // The flag is on here, so the flip inside AutoButton can only be a switch-off, which its
  // dead-character guard lets through.
  if (!game.player_life && game.auto_play) AutoButton();

  engine::GameObject* character = player.Get();
  if (character == nullptr) return;
  if (game.auto_play && is_ready) {
    RaiseTargetAction();
    // A lost waypoint yields infinity, so the index stays put and the same action is raised again
    // next frame. Otherwise the index advances and wraps: from 3, (3 + 1) % 4 gives 0.
    if (DistanceToTarget() <= kReachDistance) {
      current_target_point_index = (current_target_point_index + 1) % kPointCount;
    }
  }
  if (game.auto_play && !is_ready) {
    DownJump.Raise();
    if (character->position().y < kBottomY) {
      is_ready = true;
      // The patrol opens with index 3, whose action is walking left.
      current_target_point_index = kPointCount - 1;
    }
  }
}

void AutoPlay::Tint(float value) {
  if (engine::Image* image = auto_button.Get()) {
    // Rounding gives 0.5686275 * 255 = 145 when on and 255 when off; alpha is left as it was.
    const auto channel = static_cast<std::uint8_t>(std::lround(value * 255.0f));
    image->color = engine::Color{channel, channel, channel, image->color.a};
  }
}

// Each waypoint has its action: 0 jump, 1 walk right, 2 drop through, 3 walk left.
void AutoPlay::RaiseTargetAction() {
  switch (current_target_point_index) {
    case 0: Jump.Raise(); break;
    case 1: RightMove.Raise(); break;
    case 2: DownJump.Raise(); break;
    case 3: LeftMove.Raise(); break;
    default: break;
  }
}

float AutoPlay::DistanceToTarget() const {
  const engine::GameObject* character = player.Get();
  const engine::GameObject* point =
      current_target_point_index >= 0 && current_target_point_index < kPointCount
          ? region_point[static_cast<std::size_t>(current_target_point_index)].Get()
          : nullptr;
  if (character == nullptr || point == nullptr) return std::numeric_limits<float>::infinity();
  const engine::Vec2 d = character->position() - point->position();
  return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace dotori
