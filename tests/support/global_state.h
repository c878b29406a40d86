#pragma once

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/actions.h"
#include "platform/input/input.h"
#include "shell/game_manager.h"
#include "shell/save_failure_notice.h"

namespace test_support {

// Puts the process-wide state back as a fresh run has it: the clock at zero and unscaled, no
// input held, the default key bindings and no menu open, the random source without a forced result, the log to standard error with its
// once-only keys forgotten, and the run flags that survive a scene reload.
inline void ResetGlobalState() {
  engine::Time::ResetForTests();
  engine::Time::SetTimeScale(1.0f);
  engine::Input::Reset();
  engine::Actions::Reset();
  engine::Random::ClearOverride();
  engine::SetLogSink({});
  engine::ResetLogOnce();
  dotori::GameManager::boss_mode = false;
  dotori::GameManager::time_attack_mode = false;
  dotori::GameManager::boss_index = -1;
  dotori::GameManager::is_rebirth = false;
  dotori::SaveFailureNotice::player_told = false;
}

// A fixture's first member: a fresh global state before the fixture builds anything, and again
// after everything it built is gone, so no test leaks a flag into the next.
class FreshGlobalState {
 public:
  FreshGlobalState() { ResetGlobalState(); }
  FreshGlobalState(const FreshGlobalState&) = delete;
  FreshGlobalState& operator=(const FreshGlobalState&) = delete;
  ~FreshGlobalState() { ResetGlobalState(); }
};

}  // namespace test_support
