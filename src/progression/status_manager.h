#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "progression/status_texts.h"

namespace engine {
class Label;
}

namespace dotori {

// The status window: the player's figures and play statistics, redrawn every frame while shown,
// and the free reset of every invested stat point.
class StatusManager : public engine::Component {
 public:
  static constexpr const char* kResetButtonLabel = "SP초기화";
  static constexpr const char* kResetQuestion = "무료로 SP를 초기화 하시겠습니까?";

  engine::ComponentRef<engine::Label> remain_sp_text;
  std::array<engine::ComponentRef<engine::Label>, kStatusTextCount> status_text;
  engine::ObjectRef sp_init_dialog;
  engine::ComponentRef<engine::Label> sp_init_msg;
  engine::ComponentRef<engine::Label> sp_init_button_text;
  bool is_active = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Init();
  void SpInitButton();
  void DialogOk();
};

}  // namespace dotori
