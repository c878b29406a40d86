/*
 * Drives the character from two directions: Update polls the input each frame, while auto-play
 * signals and on-screen buttons call the same operations through the listeners set in Awake. The
 * operations check life, stun, ground, sitting and the current animation state themselves where
 * they need to, since a signal can arrive at any point. Attacks and skills share cool_time and
 * is_prev_default_attack. The jumps clear is_ground and nothing in this class sets it again, so
 * landing has to be reported from outside.
 */
#include "field/player_controller.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "data/data_manager.h"
#include "field/auto_mode_attack.h"
#include "field/auto_play.h"
#include "field/field_names.h"
#include "persistence/prefs_database.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/capsule_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/animator.h"
#include "platform/ui/image.h"
#include "platform/core/zero_padded.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"

namespace dotori {
namespace {

using engine::Action;
using engine::Actions;

// IsAttacking compares the animator's state with these names, so they must match the ones Attack
// and Skill play; a state left out would not block walking or jumping.
constexpr std::array<std::string_view, 8> kAttackStates{"Attack",  "Skill01", "Skill02", "Skill03",
                                                        "Skill04", "Skill05", "Skill06", "Skill07"};
constexpr float kDropForce = 10.0f;
constexpr float kColliderOffSeconds = 0.3f;

// Without the game state (a bare test scene) the character counts as alive, free and manual.
bool Alive() { return !GameManager::instance || GameManager::instance->player_life; }
bool Stunned() { return GameManager::instance && GameManager::instance->is_stern; }
bool AutoPlayOn() { return GameManager::instance && GameManager::instance->auto_play; }

void PlayJumpSound() {
  if (AudioManager::instance) AudioManager::instance->PlayJumpSound();
}

}  // namespace

void PlayerController::Awake() {
  if (engine::GameObject* model = gameObject().FindChild(field_names::kModel)) {
    m_model = model->Ref();
    if (engine::Animator* anim = model->GetComponent<engine::Animator>()) m_anim = anim->RefAs(anim);
  }
  if (auto* collider = gameObject().GetComponent<engine::CapsuleCollider2D>()) {
    m_body_collider = collider->RefAs(collider);
  }
  if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) m_rigidbody = body->RefAs(body);

  // Auto-play drives the same operations; the engine holds these only while enabled.
  Listen(AutoPlay::Jump, [this] { Jump(); });
  Listen(AutoPlay::DownJump, [this] { AutoDownJump(); });
  Listen(AutoPlay::LeftMove, [this] { LeftMove(); });
  Listen(AutoPlay::RightMove, [this] { RightMove(); });
  Listen(AutoModeAttack::Attack, [this] { Attack(); });
  Listen(AutoModeAttack::AutoSkill, [this] { AutoSkill(); });
  Listen(Actions::OnScreen, [this](Action action) { OnScreenAction(action); });
}

void PlayerController::Update() {
  // The cool-down also runs while the character is dead or stunned. It starts at 0, so the first
  // attack or skill waits the full 3 seconds. At 1.5 seconds the shades are half filled, and from
  // 3 seconds on they are empty.
  cool_time += engine::Time::DeltaTime();
  const float fill = 1.0f - std::min(cool_time, SKILL_TERM) / SKILL_TERM;
  for (const auto& gage : skill_gage) {
    if (engine::Image* image = gage.Get()) image->SetFillAmount(fill);
  }

  if (Alive() && !Stunned()) {
    // Sit comes before Move and ReadActions because both depend on this frame's is_sit: Move stops
    // on it and DownJump requires it.
    Sit(0);
    // With no key held, Move(0) would clear is_run between two auto-play steps, so it is left out
    // while auto-play is on.
    if (!AutoPlayOn()) Move(0);
    SetAnimBool("is_ground", is_ground);
    ReadActions();
  }
  if (Stunned()) {
    SetAnimBool("is_ground", true);
    SetAnimBool("is_run", false);
    SetAnimBool("is_sit", false);
  }
}

void PlayerController::ReadActions() {
  if (Actions::Pressed(Action::Attack)) Attack();
  if (Actions::Pressed(Action::Skill1)) Skill(0);
  if (Actions::Pressed(Action::Skill2)) Skill(1);
  if (Actions::Pressed(Action::Skill3)) Skill(2);
  if (Actions::Pressed(Action::Jump)) {
    // One press does one of the two. Standing, Jump clears is_ground and DownJump then returns at
    // once; sitting, Jump refuses and DownJump takes over. Swapping the calls would break this, as
    // DownJump plays its sound even when it does not drop.
    Jump();
    DownJump();
  }
}

void PlayerController::OnScreenAction(Action action) {
  switch (action) {
    // As the Space key: only while the character is free to move.
    case Action::Jump:
      if (Alive() && !Stunned()) {
        Jump();
        DownJump();
      }
      break;
    case Action::Attack: Attack(); break;
    case Action::Skill1: Skill(0); break;
    case Action::Skill2: Skill(1); break;
    case Action::Skill3: Skill(2); break;
    default: break;
  }
}

void PlayerController::Move(int auto_move) {
  const std::int32_t speed = DataManager::instance ? DataManager::instance->player_data.player_speed : 100;
  // Speed is a percentage of 2 units per second: 100 gives 2.0 and 150 gives 3.0.
  move_speed = static_cast<float>(speed) * 2.0f / 100.0f;
  if (is_sit) return;
  if (IsAttacking()) return;

  const float horizontal = Actions::MoveAxis().x;
  const bool left_key = Actions::Held(Action::MoveLeft);
  const bool right_key = Actions::Held(Action::MoveRight);
  const float step = move_speed * engine::Time::DeltaTime();
  engine::GameObject& root = gameObject();
  // Left is tested first, so it wins when both directions are asked for.
  if (horizontal < 0.0f || left_key || auto_move == 1) {
    is_run = true;
    Filp(1);
    root.SetPosition(root.position() + engine::Vec2{-1.0f, 0.0f} * step);
  } else if (horizontal > 0.0f || right_key || auto_move == 2) {
    is_run = true;
    Filp(0);
    root.SetPosition(root.position() + engine::Vec2{1.0f, 0.0f} * step);
  } else if (horizontal == 0.0f && !left_key && !right_key && auto_move == 0) {
    is_run = false;
  }
  if (is_ground) SetAnimBool("is_run", is_run);
}

void PlayerController::LeftMove() { Move(1); }

void PlayerController::RightMove() { Move(2); }

void PlayerController::Filp(int is_left) {
  // The unmirrored character faces left, so right is the flipped scale. Scaling the root turns its
  // children too.
  gameObject().SetLocalScale(is_left == 1 ? engine::Vec2{1.0f, 1.0f} : engine::Vec2{-1.0f, 1.0f});
}

void PlayerController::Sit(int auto_mode) {
  // Only the animation flag is cleared here. The field is_sit keeps its value, so a character that
  // dropped from sitting does not walk while in the air.
  if (!is_ground || IsAttacking()) {
    SetAnimBool("is_sit", false);
    return;
  }
  // Only a full -1 on the axis counts as down; a partial pull such as -0.7 leaves the character
  // standing unless MoveDown is held.
  if (auto_mode == 0 && Actions::MoveAxis().y != -1.0f && !Actions::Held(Action::MoveDown)) {
    is_sit = false;
    SetAnimBool("is_sit", false);
    return;
  }
  is_sit = true;
  SetAnimBool("is_run", false);
  SetAnimBool("is_sit", true);
}

void PlayerController::Jump() {
  if (!Alive() || Stunned() || !is_ground || is_sit) return;
  if (IsAttacking()) return;
  if (engine::Rigidbody2D* body = m_rigidbody.Get()) {
    // Cancelling the old velocity first makes the impulse give the same take-off speed each time.
    body->SetVelocity({0.0f, 0.0f});
    body->AddImpulse({0.0f, jump_power});
  }
  is_ground = false;
  PlayJumpSound();
}

void PlayerController::DownJump() {
  if (!is_ground) return;
  if (IsAttacking()) return;
  if (!is_downjump_groundcheck && is_sit) {
    if (engine::Rigidbody2D* body = m_rigidbody.Get()) body->AddForce({0.0f, -kDropForce});
    is_ground = false;
    // Without its capsule the body can fall through the platform it stands on; the routine started
    // next brings the capsule back.
    if (engine::CapsuleCollider2D* collider = m_body_collider.Get()) collider->SetEnabled(false);
    StartRoutine(GroundCapsulleColliderTimmerFuc());
  }
  PlayJumpSound();
}

engine::RoutineStep PlayerController::GroundCapsulleColliderTimmerFuc() {
  // The first call asks for the 0.3 second wait, the second restores the collider and ends the
  // routine. The flag lives in the returned closure, so each drop counts for itself.
  bool waited = false;
  return [this, waited]() mutable -> std::optional<float> {
    if (!waited) {
      waited = true;
      return kColliderOffSeconds;
    }
    if (engine::CapsuleCollider2D* collider = m_body_collider.Get()) collider->SetEnabled(true);
    return std::nullopt;
  };
}

void PlayerController::AutoDownJump() {
  // DownJump needs is_sit, which auto-play has no key to set. In the air or during an attack both
  // calls refuse.
  Sit(1);
  DownJump();
}

void PlayerController::Attack() {
  // After a skill the basic attack waits out the cool-down; basic attacks follow one another.
  if (cool_time < SKILL_TERM && !is_prev_default_attack) return;
  // A swing under way plays on: auto-play asks every physics step while a mob is near.
  if (Alive() && !Stunned() && !IsAttacking()) PlayState("Attack");
  // Reached even when no swing was started, so repeated requests keep pushing the skills back: a
  // skill is ready 3 seconds after the last accepted request.
  cool_time = 0.0f;
  is_prev_default_attack = true;
}

int PlayerController::SkillCodeOf(int index) {
  if (!PrefsDatabase::instance) return -1;
  switch (index) {
    case 0: return PrefsDatabase::instance->use_skill01;
    case 1: return PrefsDatabase::instance->use_skill02;
    case 2: return PrefsDatabase::instance->use_skill03;
    default: return -1;
  }
}

void PlayerController::Skill(int index) {
  if (cool_time < SKILL_TERM) return;
  // From here on the attempt counts, even if it fails.
  cool_time = 0.0f;
  const int code = SkillCodeOf(index);
  if (code == -1) return;
  const int n = code - 8;
  // A stored code outside the active skills (9..15) is treated as an empty button.
  if (n < 1 || n > static_cast<int>(kSkillCount)) return;
  if (!DataManager::instance) return;
  PlayerData& player = DataManager::instance->player_data;

  // The product is taken in 64 bits: at a cost of 30, a 32-bit one would overflow above about 71
  // million total HP.
  const std::int64_t product = std::int64_t{skill_cost[static_cast<std::size_t>(n - 1)]} * player.total_hp;
  const float cost = static_cast<float>(product) / 100.0f;
  // A skill never spends the last HP.
  if (cost >= static_cast<float>(player.current_hp)) return;
  // The cast drops the fraction. With 250 total HP and a cost of 5 percent, 12.5 is refused at 12
  // HP, while at 13 HP it takes 12 and leaves 1.
  const std::int64_t left = std::int64_t{player.current_hp} - static_cast<std::int64_t>(cost);
  player.current_hp = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, PlayerData::MAX_INTEGER));

  if (Alive() && !Stunned()) {
    PlayState(("Skill" + engine::ZeroPadded(n, 2)).c_str());
  }
  // Set only once the cost is paid, so a failed attempt after a basic attack does not make the
  // next basic attack wait.
  is_prev_default_attack = false;
}

void PlayerController::AutoSkill() {
  // An empty button hands the roll to the next one, but only once: with just button 2 filled,
  // rolls 1 and 2 reach it, while roll 0 ends on the empty button 1.
  int r = engine::Random::Range(0, 3);
  switch (r) {
    case 0:
      if (SkillCodeOf(0) == -1) r = 1;
      break;
    case 1:
      if (SkillCodeOf(1) == -1) r = 2;
      break;
    default:
      if (SkillCodeOf(2) == -1) r = 0;
      break;
  }
  Skill(r);
}

bool PlayerController::IsAttacking() const {
  const engine::Animator* anim = m_anim.Get();
  // Without an animator nothing counts as an attack, so movement is not blocked.
  if (anim == nullptr) return false;
  const std::string& state = anim->CurrentStateName();
  return std::find(kAttackStates.begin(), kAttackStates.end(), state) != kAttackStates.end();
}

void PlayerController::SetAnimBool(const char* name, bool value) {
  if (engine::Animator* anim = m_anim.Get()) anim->SetBool(name, value);
}

void PlayerController::PlayState(const char* state) {
  if (engine::Animator* anim = m_anim.Get()) anim->Play(state);
}

}  // namespace dotori
