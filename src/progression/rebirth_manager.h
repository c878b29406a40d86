#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object_ref.h"

namespace dotori {

// Rebirth: from level 100, up to eight times, the character starts over at level 1 with its
// invested points gone and everything taken off; each rebirth makes experience and level-ups
// richer. The HUD's rebirth button asks first with `rebirth_dialog`.
class RebirthManager : public engine::Component {
 public:
  using EquipChangeHandler = engine::Event<>::Handler;
  // A rebirth was done.
  static inline engine::Event<> EquipChange;

  static constexpr int REBIRTH_LEVEL = 100;
  static constexpr int MAX_REBIRTH_COUNT = 8;
  static constexpr int REBIRTH_HP = 100;

  // The refusals of the rebirth button.
  static constexpr const char* kLevelTooLowMsg = "100레벨부터 환생 가능합니다!";
  static constexpr const char* kNoMoreRebirthMsg = "더이상 환생할 수 없습니다!";
  static constexpr const char* kMaxLevelMsg = "만렙은 환생 못해요!";
  static constexpr const char* kFieldOnlyMsg = "사냥터에서만 가능해";

  // The confirmation dialog.
  engine::ObjectRef rebirth_dialog;

  void RebirthButton();
  void RebirthOk();

 private:
  static void ShowMessage(const std::string& msg);
};

}  // namespace dotori
