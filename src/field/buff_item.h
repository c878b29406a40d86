#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Image;
}

namespace dotori {

// One of the two buff buttons: "buff button01" runs the drop potion, "buff button02" the
// experience potion. A buff lasts eight minutes of play; its elapsed time lives in the stored
// settings, so it goes on after a reload or a restart.
class BuffItem : public engine::Component {
 public:
  static constexpr int BUFF_TIME = 480;
  static constexpr int BUFF_CODE01 = 4;
  static constexpr int BUFF_CODE02 = 5;
  static constexpr const char* kDropButtonName = "buff button01";
  static constexpr const char* kExpButtonName = "buff button02";
  static constexpr float kBuffRate = 3.0f;
  static constexpr float kNormalRate = 1.0f;

  engine::ComponentRef<engine::Image> gage_img;
  engine::ComponentRef<engine::Image> button_img;
  float use_time = 0.0f;
  bool is_use = false;
  int my_buff_code = 0;

  void Awake() override;
  void Update() override;

  void BuffClick();
  bool ItemContainCheck() const;

 private:
  void EndBuff();
};

}  // namespace dotori
