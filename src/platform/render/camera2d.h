#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/world_view.h"

namespace engine {

// An orthographic camera at its object's position. The most recently enabled camera draws.
class Camera2D : public Component {
 public:
  static constexpr float kDefaultHalfHeight = 5.0f;
  static constexpr Color kDefaultBackground{34, 36, 48, 255};

  // World units from the centre to the top edge of the view.
  float orthographicSize() const { return half_height_; }
  void SetOrthographicSize(float half_height) { half_height_ = half_height > 0.0f ? half_height : kDefaultHalfHeight; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color color) { background_ = color; }

  WorldView View(int output_width, int output_height) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float half_height_ = kDefaultHalfHeight;
  Color background_ = kDefaultBackground;
};

}  // namespace engine
