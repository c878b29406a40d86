/*
 * Shared base for the boss tests: it brings up the main scene either as a boss fight or as the
 * plain field, and gives short ways to reach the managers, the popups and the boss. The run is
 * picked through GameManager's statics before the scene loads. In a fight, MakeBoss steps frames
 * until a boss appears and remembers it, so that BossGone can be asked after it dies. Events hangs
 * a listener object in the loaded scene, whose lists tests can read back.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boss/boss_controller.h"
#include "boss/boss_manager.h"
#include "boss/boss_names.h"
#include "data/data_manager.h"
#include "field/field_names.h"
#include "persistence/prefs_database.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/label.h"
#include "scene/boss_paths.h"
#include "scene/main_scene_paths.h"
#include "shell/game_manager.h"
#include "scene/main_scene_fixture.h"
#include "shell/popup_ui_manager.h"

namespace dotori::boss_test {

using engine::GameObject;
using engine::Vec2;
using MobHitData = PlayerAttackCollider::MobHitData;

// Names a table's cases after their `name`.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

// Hears the boss's five events.
struct BossEvents : engine::Component {
  struct Hit {
    bool is_player;
    int damage;
  };
  std::vector<Hit> damages;
  std::vector<std::pair<int, int>> gages;
  std::vector<Vec2> mob_gens;
  std::vector<int> obstacles;
  int item_drops = 0;

  // Damage and drop events also carry a position, which is left out here; only the mob spawns keep
  // theirs.
  void Awake() override {
    Listen(BossController::ShowDamageFloating, [this](bool p, int d, Vec2) { damages.push_back({p, d}); });
    Listen(BossController::HpGage, [this](int total, int remain) { gages.emplace_back(total, remain); });
    Listen(BossController::MobGen, [this](Vec2 at) { mob_gens.push_back(at); });
    Listen(BossController::GenObstacle, [this](int phase) { obstacles.push_back(phase); });
    Listen(BossController::BossItemDrop, [this](Vec2) { ++item_drops; });
  }
};

// The real main scene over a fresh store, entered in a chosen run.
class BossSceneTest : public testing::MainSceneTest {
 protected:
  // Replaces the log sink with one that drops every message, so test output stays readable.
  BossSceneTest() {
    engine::SetLogSink([](std::string_view) {});
  }

  // Loads the main scene as a boss fight of `mode` and runs its first frame.
  void LoadBossFight(int mode) {
    // Both statics are set before Load, so the scene comes up already knowing that it is a fight
    // and in which mode.
    GameManager::boss_mode = true;
    GameManager::boss_index = mode;
    Load();
    Frame();
    CloseFirstLaunchTutorial();
  }
  // Leaves boss_mode as it stands, so a test that has entered a fight must clear it first to get
  // the field.
  void LoadField() {
    Load();
    Frame();
    CloseFirstLaunchTutorial();
  }

  PrefsDatabase& prefs() { return *PrefsDatabase::instance; }
  GameManager& game() { return *GameManager::instance; }
  PopupUiManager& popups() { return *PopupUiManager::instance; }
  DataManager& data() { return *DataManager::instance; }
  BossManager& manager() { return *Object(boss_names::kBossManager).GetComponent<BossManager>(); }

  std::string ChoicePath(int index) {
    return std::string(paths::kPopups) + "/" + paths::kBossPopup + "/" + paths::kContent + "/" +
           boss_paths::kChoicePrefix + std::to_string(index);
  }
  std::string DialogText() {
    return Object(std::string(paths::kDialogs) + "/" + paths::kMainDialogPopup + "/" + paths::kMessage)
        .GetComponent<engine::Label>()
        ->text();
  }
  bool DialogShown() { return Shown(std::string(paths::kDialogs) + "/" + paths::kMainDialogPopup); }

  // The boss the boss map brings out seven seconds after the load, after the frame that starts it.
  BossController& MakeBoss() {
    while (FindBoss() == nullptr && engine::Time::ScaledTime() < 10.0) Frame();
    BossController* boss = FindBoss();
    if (boss == nullptr) throw std::runtime_error("no boss came out");
    boss_ref_ = boss->gameObject().Ref();
    Frame();
    return *boss;
  }
  BossController* FindBoss() { return Object(field_names::kMobFolder).GetComponentInChildren<BossController>(); }
  // A removed object may still be reachable for a while, so both a dead reference and the removed
  // flag count as gone. It has meaning only after MakeBoss, which sets the reference.
  bool BossGone() const { return boss_ref_.Get() == nullptr || boss_ref_.Get()->IsRemoved(); }

  BossEvents& Events() {
    // The listener is made on the first call, so events raised before that are not recorded. Call
    // it before the action under test.
    if (events_ == nullptr) events_ = &scene().CreateObject("Boss Events").AddComponent<BossEvents>();
    return *events_;
  }

  static MobHitData Hit(int damage, float term = 0.5f, bool is_first = false) {
    return MobHitData{damage, 0, is_first, term};
  }

 private:
  engine::ObjectRef boss_ref_;
  BossEvents* events_ = nullptr;
};

}  // namespace dotori::boss_test
