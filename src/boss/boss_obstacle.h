#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace dotori {

// Places the boss's falling obstacles at random across the map: in mode 2 the heavy rock or the
// stunning bell, in modes 3 and 4 also, more rarely, the knock-back bomb.
class BossObstacle : public engine::Component {
 public:
  static constexpr std::size_t kKindCount = 3;
  // Obstacles fall anywhere over [-kSpread, kSpread].
  static constexpr float kSpread = 9.5f;

  engine::ObjectRef obstacle_folder;
  // The templates "obstacle01".."03" by path, in kind order; their own name is their last part.
  std::array<std::string, kKindCount> obstacle_object;

  void Awake() override;

  void RandomGenObstacle(int phase);

  // The kind the mode draws (0..2), or -1 when the mode drops none.
  static int DrawKind(int mode);
};

}  // namespace dotori
