#pragma once

#include <array>
#include <cstddef>

#include "boss/boss_cool_down.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace engine {
class Label;
}

namespace dotori {

// The boss window's choice of one of the five boss modes or the time attack, and the modes'
// one-hour cool-downs. It sits on an object that is always shown, so the cool-downs count all
// through play; the window tells it when it is shown.
class BossManager : public engine::Component {
 public:
  static constexpr int BOSS_COOL = boss_cool_down::BOSS_COOL;
  static constexpr int kChoiceCount = 6;
  static constexpr int kTimeAttack = 5;
  static constexpr int kNoChoice = -1;
  // The choice labels' colours: light grey, and yellow when selected.
  static constexpr engine::Color kNotSelected{221, 221, 221, 255};
  static constexpr engine::Color kSelected{255, 229, 45, 255};

  std::array<engine::ComponentRef<engine::Label>, kChoiceCount> button_text;
  int select_boss_index = kNoChoice;
  std::array<bool, boss_cool_down::kModeCount> boss_lock{};

  void Update() override;

  // The window has been shown: nothing is selected.
  void OnWindowShown();
  void BossTypeButton(int index);
  void EnterBossButton();

 private:
  void RefreshLocks();
  void PaintLabels();
};

// On the boss window: tells the boss manager each time the window is shown.
class BossWindow : public engine::Component {
 public:
  engine::ComponentRef<BossManager> boss_manager;

  void OnEnable() override;
};

}  // namespace dotori
