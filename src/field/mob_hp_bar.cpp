/*
 * Drives the bar held in the mob's "hp" child. A message from the hit code shows it, sizes the
 * fill and restarts the countdown that hides it, while Update undoes the mob's mirroring.
 */
#include "field/mob_hp_bar.h"

#include <cmath>
#include <optional>

#include "platform/core/game_object.h"

namespace dotori {

void MobHpBar::Awake() {
  if (engine::GameObject* hp = gameObject().FindChild("hp")) {
    mob_hp_object = hp->Ref();
    if (engine::GameObject* fill = hp->FindChild("gage_fill")) mob_hp_fill = fill->Ref();
  }
  OnMessage<MobLevelData>("ShowHpBar", [this](const MobLevelData& m_info) { ShowHpBar(m_info); });
}

void MobHpBar::Update() {
  engine::GameObject* hp = mob_hp_object.Get();
  if (hp == nullptr) return;
  const engine::Vec2 scale = hp->localScale();
  // Multiplying by the root's -1 cancels the mirroring. The absolute value drops the sign left by
  // the previous frame; without it the bar would flip on every frame while the mob faces right.
  hp->SetLocalScale({std::fabs(scale.x) * gameObject().localScale().x, scale.y});
}

void MobHpBar::ShowHpBar(const MobLevelData& m_info) {
  engine::GameObject* hp = mob_hp_object.Get();
  if (hp == nullptr) return;
  // An older countdown left running would hide the bar too early after this hit.
  if (hp->activeSelf() && IsTaskPending(hide_timer)) StopTask(hide_timer);
  hide_timer = StartRoutine(DisableHpBar());
  hp->SetActive(true);
  if (m_info.remain_hp <= 0) {
    hp->SetActive(false);
    return;
  }
  if (engine::GameObject* fill = mob_hp_fill.Get()) {
    // A row without HP would divide by zero; it shows an empty bar.
    const float share =
        m_info.total_hp > 0 ? static_cast<float>(m_info.remain_hp) / static_cast<float>(m_info.total_hp) : 0.0f;
    // 30 HP left of 120 scales the fill to 0.25.
    fill->SetLocalScale({share, 1.0f});
  }
}

engine::RoutineStep MobHpBar::DisableHpBar() {
  bool waited = false;
  // The first step asks for the delay, the second hides the bar and ends. Each routine owns its
  // copy of the flag.
  return [this, waited]() mutable -> std::optional<float> {
    if (!waited) {
      waited = true;
      return DISABLE_TIME;
    }
    if (engine::GameObject* hp = mob_hp_object.Get()) hp->SetActive(false);
    return std::nullopt;
  };
}

}  // namespace dotori
