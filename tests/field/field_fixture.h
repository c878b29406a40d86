#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "field/character_builder.h"
#include "field/field_layout.h"
#include "field/field_map.h"
#include "field/field_names.h"
#include "field/player_attack_collider.h"
#include "field/player_controller.h"
#include "field/player_hit.h"
#include "persistence/prefs_database.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/capsule_collider_2d.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/animator.h"
#include "platform/ui/image.h"
#include "shell/game_manager.h"
#include "shell/popup_ui_manager.h"
#include "support/global_state.h"

namespace dotori::field_test {

using engine::GameObject;
using engine::Vec2;
using MobHitData = PlayerAttackCollider::MobHitData;

inline constexpr float kStep = engine::Time::kFixedStep;

// Stands in for a mob: tagged "Mob", a solid body the attack areas touch, and a record of every
// "HitDamage" it is sent. It also applies the receivers' rule (a record counts only when the
// time since the last accepted one has reached its skill_term), so tests can see the pacing a
// real mob will see.
class MobProbe : public engine::Component {
 public:
  struct Received {
    MobHitData data;
    double at;
    bool accepted;
  };

  void Awake() override {
    OnMessage<MobHitData>("HitDamage", [this](const MobHitData& data) {
      const bool accepted = since_accepted >= data.skill_term;
      if (accepted) since_accepted = 0.0f;
      received.push_back({data, engine::Time::FixedTime(), accepted});
    });
  }
  void Update() override { since_accepted += engine::Time::DeltaTime(); }

  int Accepted() const {
    int n = 0;
    for (const Received& r : received) n += r.accepted ? 1 : 0;
    return n;
  }

  std::vector<Received> received;
  float since_accepted = 100.0f;
};

class FieldTest : public ::testing::Test {
 protected:
  test_support::FreshGlobalState fresh_state_;  // first: reset before and after everything else

  FieldTest() {
  }

  // The managers the character reads, the map, and the character standing on the floor.
  void BuildField() {
    scene.BeginBuild();
    GameObject& managers = scene.CreateObject("Managers");
    data = &managers.AddComponent<DataManager>();
    prefs = &managers.AddComponent<PrefsDatabase>();
    game = &managers.AddComponent<GameManager>();
    popups = &managers.AddComponent<PopupUiManager>();
    GameObject& death = scene.CreateObject("DeathPopup");
    death.SetActive(false);
    popups->death_popup = death.Ref();
    BuildFieldMap(scene);
    player = &BuildCharacter(scene);
    scene.EndBuild();
    controller = player->GetComponent<PlayerController>();
    hit = player->GetComponent<PlayerHit>();
    data->player_data.offence_power = 100;
    Frames(10);  // settle on the floor
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Input::BeginFrame();
      scene.Tick(kStep);
    }
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kStep))); }

  // A key pressed for one frame.
  void Press(engine::Key key) {
    engine::Input::BeginFrame();
    engine::Input::SetKey(key, true);
    scene.Tick(kStep);
    engine::Input::BeginFrame();
    engine::Input::SetKey(key, false);
  }

  // Every draw of an integer returns the lowest value of its range.
  static void ForceLowestRolls() {
    engine::Random::SetOverride({[](int a, int) { return a; }, nullptr});
  }
  static void ForceHighestRolls() {
    engine::Random::SetOverride({[](int a, int b) { return b > a ? b - 1 : a; }, nullptr});
  }
  static void ForceRoll(int value) {
    engine::Random::SetOverride({[value](int, int) { return value; }, nullptr});
  }

  void SetSkillPower(int code, int power) {
    SkillData skill;
    skill.code = code;
    skill.skill_power = power;
    data->skill_data.Set(code, skill);
  }

  MobProbe& Mob(Vec2 at, std::string name = "mob") {
    scene.BeginBuild();
    GameObject& mob = scene.CreateObject(std::move(name));
    mob.SetTag("Mob");
    mob.SetPosition(at);
    auto& body = mob.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetFixedRotation(true);
    mob.AddComponent<engine::BoxCollider2D>(Vec2{0.6f, 0.8f}).SetLayer(engine::PhysicsLayer::Mob);
    MobProbe& probe = mob.AddComponent<MobProbe>();
    scene.EndBuild();
    return probe;
  }

  GameObject& Area(const char* name) const {
    return *player->FindChild(std::string(field_names::kAttackAreas) + "/" + name);
  }
  PlayerAttackCollider& AreaSwitch() const { return *player->GetComponent<PlayerAttackCollider>(); }
  engine::Animator& Anim() const { return *player->FindChild(field_names::kModel)->GetComponent<engine::Animator>(); }
  engine::Rigidbody2D& Body() const { return *player->GetComponent<engine::Rigidbody2D>(); }
  PlayerData& Player() const { return data->player_data; }
  // A point ahead of the character (it faces left at the start).
  Vec2 Ahead(float distance) const { return player->position() + Vec2{-distance, 0.0f}; }

  engine::Scene scene;
  DataManager* data = nullptr;
  PrefsDatabase* prefs = nullptr;
  GameManager* game = nullptr;
  PopupUiManager* popups = nullptr;
  GameObject* player = nullptr;
  PlayerController* controller = nullptr;
  PlayerHit* hit = nullptr;
};

}  // namespace dotori::field_test
