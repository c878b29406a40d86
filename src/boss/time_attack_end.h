#pragma once

namespace engine {
class Scene;
}

namespace dotori {

// The end of a time attack by time-out or by clearing the last stage: the stage reached becomes
// the stored record when it is at least the record, the run flag is cleared, everything is
// saved and the field is loaded again.
void EndTimeAttack(engine::Scene& scene);

// The record after a run that reached `stage` against the stored `record`.
int TimeAttackRecordAfter(int stage, int record);

}  // namespace dotori
