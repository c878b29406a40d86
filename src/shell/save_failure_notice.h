#pragma once

#include "platform/core/component.h"

namespace dotori {

// Tells the player, in the one-line dialog, that a save could not be stored (a full disk, another
// program holding the database). The commit fails on the store's own thread; this asks the store
// once a frame, without waiting. Told once until a save is stored again, across scene reloads.
class SaveFailureNotice : public engine::Component {
 public:
  static constexpr const char* kMessage =
      "저장하지 못했습니다.\n저장 공간이나 다른 프로그램을 확인해 주세요.\n게임은 계속되며 다음 저장 때 다시 "
      "시도합니다.";

  // Whether the player has been told of the failure not yet mended; it outlives the scene.
  static inline bool player_told = false;

  void Update() override;
};

}  // namespace dotori
