/*
 * Keeps two flags and the text of the first note in one state for the whole process, until Clear
 * resets all three together.
 */
#include "persistence/save_outcome.h"

namespace dotori {
namespace {

struct Outcome {
  bool loss = false;
  bool not_stored = false;
  std::string first;
};

Outcome& State() {
  static Outcome outcome;
  return outcome;
}

void Remember(const std::string& what) {
  // A later note still sets its flag but cannot replace the first text.
  if (State().first.empty()) State().first = what;
}

}  // namespace

void SaveOutcome::NoteLoss(const std::string& what) {
  State().loss = true;
  Remember(what);
}

void SaveOutcome::NoteNotStored(const std::string& what) {
  State().not_stored = true;
  Remember(what);
}

bool SaveOutcome::LossNoted() { return State().loss; }
bool SaveOutcome::NotStored() { return State().not_stored; }
const std::string& SaveOutcome::FirstNote() { return State().first; }
void SaveOutcome::Clear() { State() = Outcome{}; }

}  // namespace dotori
