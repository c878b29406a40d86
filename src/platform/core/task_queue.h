#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/routine.h"

namespace engine {

// Delayed calls and timed routines, each owned by a scene object. A task whose owner has been
// removed never runs; a routine also stops when its owner is hidden.
class TaskQueue {
 public:
  TaskHandle AddDelayed(ObjectRef owner, std::function<void()> fn, double due);
  // Adds a routine whose next step is due at `due`.
  TaskHandle AddRoutine(ObjectRef owner, RoutineStep step, double due);
  void Cancel(TaskHandle handle);
  bool IsPending(TaskHandle handle) const;
  // Runs every task due at `now`, in the order they were added. Tasks added meanwhile wait for
  // the next call.
  void RunDue(double now);
  void Clear();
  std::size_t Size() const { return tasks_.size(); }

 private:
  struct Task {
    std::uint64_t id = 0;
    ObjectRef owner;
    bool is_routine = false;
    bool cancelled = false;
    std::function<void()> call;
    RoutineStep step;
    double due = 0.0;
  };
  TaskHandle Add(std::unique_ptr<Task> task);

  std::vector<std::unique_ptr<Task>> tasks_;  // boxed: a running step stays put while tasks are added
  std::uint64_t next_id_ = 0;
};

}  // namespace engine
