/*
 * Turns incoming damage, stun and knock-back messages into changes to the stored HP, the global
 * life and stun flags, and the character's body. HitDamage is the gatekeeper: it refuses, dodges
 * or applies a hit, and from there leads to a revive, to Die() or to the blink and hop of a
 * survivor. The per-frame timers decide when the next hit counts and when a stun ends, while the
 * physics step ends the hop. HP lives in DataManager, so a character loaded with none is put back
 * into its dead state by Start.
 */
#include "field/player_hit.h"

#include <algorithm>
#include <cstdint>

#include "data/data_manager.h"
#include "field/attack_damage.h"
#include "field/field_names.h"
#include "field/player_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/animator.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"
#include "shell/popup_ui_manager.h"

namespace dotori {
namespace {

// Takes 64 bits so that the caller's sum or difference cannot overflow first; 30 HP minus 45
// damage becomes 0, not -15.
std::int32_t ClampHp(std::int64_t hp) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(hp, 0, PlayerData::MAX_INTEGER));
}

void SaveAll() {
  if (GameManager::instance) GameManager::instance->SaveAllData();
}

void CloseAllPopups() {
  if (PopupUiManager::instance) PopupUiManager::instance->AllPopupDown();
}

}  // namespace

void PlayerHit::Awake() {
  if (engine::GameObject* model = gameObject().FindChild(field_names::kModel)) {
    m_model = model->Ref();
    if (engine::Animator* anim = model->GetComponent<engine::Animator>()) m_anim = anim->RefAs(anim);
  }
  if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) m_rigid = body->RefAs(body);

  OnMessage<int>("HitDamage", [this](const int& damage) { HitDamage(damage); });
  OnMessage("Stern", [this] { Stern(); });
  OnMessage("KnockbackDamage", [this] { KnockbackDamage(); });
}

// The stored records are in place once the managers have started, so a game left while dead is
// seen here rather than when the character is created.
void PlayerHit::Start() {
  // Leaves death_count alone, unlike Die(), so loading a dead character does not count the same
  // death again.
  if (!DataManager::instance || DataManager::instance->player_data.current_hp > 0) return;
  CloseAllPopups();
  Invoke([this] { InvokeDeathPanel(); }, kDeathPanelDelay);
  PlayDie();
  if (GameManager::instance) GameManager::instance->player_life = false;
  if (PopupUiManager::instance) PopupUiManager::instance->OpenDeath();
  SaveAll();
}

void PlayerHit::Update() {
  const float dt = engine::Time::DeltaTime();
  timer += dt;
  stern_time += dt;
  // Past the two seconds this clears the flag on every frame, so a stun has to go through Stern(),
  // which restarts the clock.
  if (stern_time > kStunSeconds && GameManager::instance) GameManager::instance->is_stern = false;
}

void PlayerHit::FixedUpdate() { EndKnockbackOnLanding(); }

void PlayerHit::EndKnockbackOnLanding() {
  if (!knocked_back_) return;
  engine::Rigidbody2D* body = m_rigid.Get();
  const PlayerController* controller = gameObject().GetComponent<PlayerController>();
  if (body == nullptr || controller == nullptr) {
    knocked_back_ = false;
    return;
  }
  // Still rising from the push, or not yet down.
  if (body->velocity().y > 0.0f || !controller->is_ground) return;
  // Only the sideways speed is dropped; the vertical part stays with the physics.
  body->SetVelocity({0.0f, body->velocity().y});
  knocked_back_ = false;
}

// The fraction is cut off: 410 LUK gives 20.5, so 20 percent, and from 1000 LUK on the cap of 50
// holds.
int PlayerHit::DodgeChance(int sum_luk) {
  return std::min(static_cast<int>(static_cast<float>(sum_luk) * 0.05f), kMaxDodgePercent);
}

void PlayerHit::HitDamage(int mob_damage) {
  if (!DataManager::instance) return;
  if (GameManager::boss_mode && GameManager::instance && !GameManager::instance->boss_life) return;
  // A hit of 49999 is ignored 0.4 seconds after the last one, while 50000 lands. The timer starts
  // at 0, so the first second after creation is covered too.
  if (mob_damage < kUnstoppableDamage && timer < HIT_TERM) return;
  PlayerData& player = DataManager::instance->player_data;
  if (player.current_hp <= 0) return;

  const engine::Vec2 position = gameObject().position();
  // The roll is 0 to 99, so a chance of 0 never dodges. A dodge restarts the invulnerability just
  // as a landed hit does.
  if (engine::Random::Range(0, 100) < DodgeChance(player.sum_luk)) {
    timer = 0.0f;
    ShowDamageFloating.Raise(true, -1, position);
    return;
  }

  if (AudioManager::instance) AudioManager::instance->PlayHitSound();
  ShowDamageFloating.Raise(true, mob_damage, position);
  player.current_hp = ClampHp(std::int64_t{player.current_hp} - mob_damage);

  if (player.current_hp <= 0) {
    const bool auto_play = GameManager::instance && GameManager::instance->auto_play;
    // The roll is 1 to 100: a power of 30 revives on 30 rolls in 100, a power of 0 on none. A
    // revive skips Die(), so player_life and death_count stay as they are.
    if (auto_play && attack_damage::SkillPower(kAutoReviveSkill) >= engine::Random::Range(1, 101)) {
      if (AudioManager::instance) AudioManager::instance->PlayReviveSound();
      engine::Log("부활");
      player.current_hp = ClampHp(player.total_hp);
      SaveAll();
      return;
    }
    Die();
    return;
  }

  timer = 0.0f;
  Blink.Raise();
  if (!(GameManager::instance && GameManager::instance->auto_play)) KnockbackPlayer(3.0f);
}

// Relies on HitDamage having checked DataManager::instance. Saving comes last so that the zero HP
// and the new death count are both stored.
void PlayerHit::Die() {
  CloseAllPopups();
  Invoke([this] { InvokeDeathPanel(); }, kDeathPanelDelay);
  PlayDie();
  if (GameManager::instance) GameManager::instance->player_life = false;
  DataManager::instance->record_data.death_count += 1;
  SaveAll();
}

void PlayerHit::PlayDie() {
  if (engine::Animator* anim = m_anim.Get()) anim->Play("Die");
}

void PlayerHit::InvokeDeathPanel() {
  if (PopupUiManager::instance) PopupUiManager::instance->OpenDeath();
}

void PlayerHit::Stern() {
  engine::Log("스턴");
  stern_time = 0.0f;
  if (GameManager::instance) GameManager::instance->is_stern = true;
}

// Checks neither the hit timer nor auto-play, so this push works where HitDamage would give none.
void PlayerHit::KnockbackDamage() { KnockbackPlayer(7.0f); }

void PlayerHit::KnockbackPlayer(float knock_power) {
  engine::Rigidbody2D* body = m_rigid.Get();
  if (body == nullptr) return;
  // Clearing the old speed first makes each hop equally strong, even in mid-fall. The sign of the
  // x scale picks the side: at scale -1 and power 3 the impulse is (-3, 3).
  body->SetVelocity({0.0f, 0.0f});
  body->AddImpulse({gameObject().localScale().x * knock_power, knock_power});
  knocked_back_ = true;
}

}  // namespace dotori
