#pragma once

#include <array>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object_ref.h"
#include "platform/core/routine.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace dotori {

// Opens a random box with a golden key: a short darkening effect, then one of 25 rewards, each
// as likely as the others, shown on the result panel.
class RandomBox : public engine::Component {
 public:
  using FinishHandler = engine::Event<>::Handler;
  // The result panel was closed.
  static inline engine::Event<> RandomBoxFinish;

  static constexpr int kRewardCount = 25;

  engine::ObjectRef effect_panel;
  engine::ComponentRef<engine::Image> effect_bg;
  engine::ObjectRef item_panel;
  engine::ComponentRef<engine::Image> item_img;
  engine::ComponentRef<engine::Label> result_text;
  engine::ObjectRef alert_dialog;
  engine::ComponentRef<engine::Label> alert_text;
  std::array<std::int32_t, kRewardCount> reward_code_list{};

  RandomBox();

  void Start() override;
  void OnDisable() override;

  void OpenEffect();
  void CloseEffectPanel();
  void Init();

  // An opening is running or its result is waiting for a tap.
  bool EffectShown() const;

 private:
  void EnchantEffect();
  void GiveReward();
  void ConsumeBoxAndKey();
  void ShowAlert(const char* text);
  void ResetPanels();

  engine::TaskHandle effect_task_;
  float count_ = 0.0f;
  bool sound_lock_ = false;
  bool running_ = false;
};

}  // namespace dotori
