#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "data/data_manager.h"
#include "data/setting_exp_data.h"
#include "data/setting_mob_default_data.h"
#include "data/setting_mob_level_data.h"
#include "data/setting_skill_data.h"
#include "field/field_map.h"
#include "field/field_names.h"
#include "field/hit_effect_templates.h"
#include "field/mob_hit.h"
#include "field/mob_respawn.h"
#include "field/mob_respawn_builder.h"
#include "field/mob_templates.h"
#include "field/player_attack_collider.h"
#include "persistence/prefs_database.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/state_dump.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/animator.h"
#include "shell/game_manager.h"
#include "support/global_state.h"

namespace dotori::mob_test {

using engine::GameObject;
using engine::Vec2;
using MobHitData = PlayerAttackCollider::MobHitData;

inline constexpr float kStep = engine::Time::kFixedStep;
// A mob of the usual body standing on the floor.
inline constexpr float kStandingY = -3.8f + 0.5f;

// Hears the five mob events in the order they are raised.
class MobEventLog : public engine::Component {
 public:
  struct Entry {
    std::string event;
    bool is_player = false;
    int amount = 0;
    float rate = 0.0f;
    Vec2 at{};
  };

  void Awake() override {
    Listen(MobHit::ShowDamageFloating, [this](bool is_player, int damage, Vec2 at) {
      entries.push_back({"ShowDamageFloating", is_player, damage, 0.0f, at});
    });
    Listen(MobHit::MobDie, [this] { entries.push_back({"MobDie"}); });
    Listen(MobHit::ItemDrop, [this](Vec2 at, float rate) { entries.push_back({"ItemDrop", false, 0, rate, at}); });
    Listen(MobHit::GoldDrop, [this](Vec2 at, int gold) { entries.push_back({"GoldDrop", false, gold, 0.0f, at}); });
    Listen(MobHit::LevelUp, [this] { entries.push_back({"LevelUp"}); });
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Entry& e : entries) names.push_back(e.event);
    return names;
  }
  int Count(const std::string& event) const {
    int n = 0;
    for (const Entry& e : entries) n += e.event == event ? 1 : 0;
    return n;
  }
  const Entry* Last(const std::string& event) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      if (it->event == event) return &*it;
    }
    return nullptr;
  }

  std::vector<Entry> entries;
};

// Stands in for the character where only its body matters: tagged "Player", a floating body on
// the Player layer, and the int damages it is sent as "HitDamage".
class PlayerProbe : public engine::Component {
 public:
  void Awake() override {
    OnMessage<int>("HitDamage", [this](const int& damage) { damages.push_back(damage); });
  }
  std::vector<int> damages;
};

// The integer draws asked for, with the answer the test forces.
struct RollRecorder {
  struct Draw {
    int a;
    int b;
  };
  std::vector<Draw> draws;
  bool highest = false;

  void Install() {
    engine::Random::SetOverride({[this](int a, int b) {
                                   draws.push_back({a, b});
                                   return highest && b > a ? b - 1 : a;
                                 },
                                 nullptr});
  }
};

// Names a table's cases after their `name`.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

class MobTest : public ::testing::Test {
 protected:
  test_support::FreshGlobalState fresh_state_;  // first: reset before and after everything else

  MobTest() {
    engine::SetLogSink([](std::string_view) {});
    RegisterMobTemplates();
    RegisterHitEffectTemplates();
  }
  // The registry with its catalogs, the stored settings, the game manager hunting `kind` at
  // strength step `level_index`, the map (spawn points, mob and effect folders) and the event log.
  // With a spawner, it starts on the first frame.
  void BuildField(int kind = 1, int level_index = 0, bool with_spawner = false) {
    scene.BeginBuild();
    GameObject& managers = scene.CreateObject("Managers");
    data = &managers.AddComponent<DataManager>();
    managers.AddComponent<SettingMobDefaultData>();
    managers.AddComponent<SettingMobLevelData>();
    managers.AddComponent<SettingExpData>();
    managers.AddComponent<SettingSkillData>();
    prefs = &managers.AddComponent<PrefsDatabase>();
    game = &managers.AddComponent<GameManager>();
    BuildFieldMap(scene);
    events = &scene.CreateObject("Event Log").AddComponent<MobEventLog>();
    if (with_spawner) spawner = BuildMobRespawn(scene).GetComponent<MobRespawn>();
    scene.EndBuild();
    game->mob_index = kind;
    game->mob_level_index = level_index;
    prefs->exp_rate = 1.0f;
    prefs->gold_rate = 1.0f;
    prefs->time_attack_record = 0;
    prefs->rebirth_count = 0;
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(kStep);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kStep))); }

  // The catalog row the field hunts; a mob copies it when it is made.
  MobLevelData& Row() const { return data->mob_level_list[static_cast<std::size_t>(game->mob_level_index)]; }

  GameObject& MobFolder() const { return *scene.Find(field_names::kMobFolder); }
  GameObject& EffectFolder() const { return *scene.Find(field_names::kEffectFolder); }

  // A mob of the hunted kind made from its template, as the spawner makes it.
  GameObject& Spawn(Vec2 at = {0.0f, kStandingY}) {
    return scene.Instantiate(MobRespawn::MobTemplatePath(game->mob_index), &MobFolder(), at);
  }

  static void Hit(GameObject& mob, int damage, float skill_term = 0.5f, int type = 0, bool is_first = true) {
    mob.SendMessage("HitDamage", MobHitData{damage, type, is_first, skill_term});
  }
  static MobHit& HitOf(GameObject& mob) { return *mob.GetComponent<MobHit>(); }
  static engine::Animator& AnimOf(GameObject& mob) {
    return *mob.FindChild("model")->GetComponent<engine::Animator>();
  }
  static GameObject& HpBarOf(GameObject& mob) { return *mob.FindChild("hp"); }

  std::size_t LiveMobCount() const {
    std::size_t n = 0;
    const GameObject& folder = MobFolder();
    for (std::size_t i = 0; i < folder.ChildCount(); ++i) {
      if (!folder.Child(i).IsRemoved()) ++n;
    }
    return n;
  }

  GameObject& PlayerAt(Vec2 at) {
    scene.BeginBuild();
    GameObject& player = scene.CreateObject("Player");
    player.SetTag("Player");
    player.SetPosition(at);
    auto& body = player.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetFixedRotation(true);
    player.AddComponent<engine::BoxCollider2D>(Vec2{0.5f, 1.2f}).SetLayer(engine::PhysicsLayer::Player);
    player.AddComponent<PlayerProbe>();
    scene.EndBuild();
    return player;
  }

  engine::Scene scene;
  DataManager* data = nullptr;
  PrefsDatabase* prefs = nullptr;
  GameManager* game = nullptr;
  MobRespawn* spawner = nullptr;
  MobEventLog* events = nullptr;
};

}  // namespace dotori::mob_test
