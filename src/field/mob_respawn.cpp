/*
 * Keeps the field stocked with mobs. Start settles the template, the parent folder and the spawn
 * points, and Update places one mob at a random point whenever the delay has run out. The count
 * goes up with each spawn and down with MobHit's death event. While enabled, the spawner also
 * offers its state to the state dump.
 */
#include "field/mob_respawn.h"

#include <cstddef>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "data/data_manager.h"
#include "field/field_mob_data.h"
#include "field/field_names.h"
#include "field/mob_hit.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/state_dump.h"
#include "platform/core/time.h"
#include "platform/core/zero_padded.h"
#include "shell/game_manager.h"

namespace dotori {
namespace {

constexpr const char* kDumpSection = "mobs";

nlohmann::json DumpOf(const MobRespawn& spawner) {
  nlohmann::json mobs = nlohmann::json::array();
  // Without a folder the list stays empty, but the spawner's own figures are still reported.
  if (const engine::GameObject* folder = spawner.mob_folder.Get()) {
    for (std::size_t i = 0; i < folder->ChildCount(); ++i) {
      const engine::GameObject& child = folder->Child(i);
      const MobHit* hit = child.GetComponent<MobHit>();
      // Children that are not mobs, or are already removed, are left out.
      if (hit == nullptr || child.IsRemoved()) continue;
      mobs.push_back({{"x", child.position().x},
                      {"y", child.position().y},
                      {"facing_right", child.localScale().x < 0.0f},
                      {"remain_hp", hit->m_level_data.remain_hp},
                      {"tag", child.tag()}});
    }
  }
  return {{"total_mob_count", spawner.total_mob_count},
          {"gen_delay", spawner.gen_delay},
          {"template", spawner.mob},
          {"mobs", mobs}};
}

}  // namespace

std::string MobRespawn::MobTemplatePath(int mob_code) {
  return "Mob/mob" + engine::ZeroPadded(mob_code, 2);
}

// The limits are tested in rising order, so the first match decides: level 9 waits 3.5 seconds,
// level 10 waits 3, and 110 or more waits 0.8.
float MobRespawn::GenDelayForLevel(int level) {
  if (level < 10) return 3.5f;
  if (level < 20) return 3.0f;
  if (level < 40) return 2.5f;
  if (level < 60) return 2.0f;
  if (level < 80) return 1.5f;
  if (level < 100) return 1.2f;
  if (level < 110) return 1.0f;
  return 0.8f;
}

// Counting by event frees a mob's place at the moment of death, while its body still lies in the
// folder.
void MobRespawn::Awake() { Listen(MobHit::MobDie, [this] { MobDie(); }); }

void MobRespawn::Start() {
  // The game manager has read the hunted kind from the settings by now.
  mob = MobTemplatePath(FieldMobIndex());
  // A folder or points set beforehand are kept; the scene is searched just to fill in what is
  // absent.
  if (!mob_folder) {
    if (engine::GameObject* folder = scene().Find(field_names::kMobFolder)) mob_folder = folder->Ref();
  }
  if (respawn_point.empty()) {
    if (const engine::GameObject* points = scene().Find(field_names::kRespawnPoints)) {
      for (std::size_t i = 0; i < points->ChildCount(); ++i) respawn_point.push_back(points->Child(i).position());
    }
  }
}

void MobRespawn::OnEnable() {
  // The dump callback holds a reference rather than a bare pointer, so it can notice that the
  // spawner is gone and report null.
  engine::ComponentRef<MobRespawn> self = RefAs(this);
  engine::StateDump::Register(kDumpSection, [self]() -> nlohmann::json {
    const MobRespawn* spawner = self.Get();
    return spawner != nullptr ? DumpOf(*spawner) : nlohmann::json();
  });
}

void MobRespawn::OnDisable() { engine::StateDump::Unregister(kDumpSection); }

void MobRespawn::Update() {
  time += engine::Time::DeltaTime();
  if (!(time > gen_delay)) return;
  // Leaving before the timer is reset lets it run on, so a mob can come on the first update after
  // these modes end.
  if (GameManager::boss_mode || GameManager::time_attack_mode) return;
  // The delay is renewed once per cycle, so a level gained meanwhile shows from the next wait.
  SetGenDelay();
  time = 0.0f;
  // The timer is already back at zero, so a full field is looked at again after a whole delay, not
  // on the next frame.
  if (total_mob_count > MAX_MOB_COUNT) return;
  if (respawn_point.empty()) {
    engine::LogOnce("mob-respawn-points", "the mob spawner has no spawn points");
    return;
  }
  const int index = engine::Random::Range(0, static_cast<int>(respawn_point.size()));
  const engine::Vec2 point = respawn_point[static_cast<std::size_t>(index)];
  scene().Instantiate(mob, mob_folder.Get(), point);
  total_mob_count += 1;
}

void MobRespawn::SetGenDelay() {
  // Without player data the level counts as 1, which gives the longest delay.
  const int level = DataManager::instance ? DataManager::instance->player_data.level : 1;
  gen_delay = GenDelayForLevel(level);
}

void MobRespawn::MobDie() { total_mob_count -= 1; }

}  // namespace dotori
