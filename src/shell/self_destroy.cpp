/*
 * Adds up frame times and removes the owning object past its limit.
 */
#include "shell/self_destroy.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace dotori {

void SelfDestroy::Update() {
  time += engine::Time::DeltaTime();
  if (time > destroy_time) gameObject().Remove();
}

}  // namespace dotori
