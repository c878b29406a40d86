/*
 * Counts frame time and hides the owning object past its limit; being disabled clears the count.
 */
#include "shell/self_disable.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace dotori {

void SelfDisable::Update() {
  time += engine::Time::DeltaTime();
  if (time > disable_time) gameObject().SetActive(false);
}

void SelfDisable::OnDisable() { time = 0.0f; }

}  // namespace dotori
