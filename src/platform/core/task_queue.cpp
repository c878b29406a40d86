/*
 * Keeps delayed calls and timed routines in one list and runs the due ones on each RunDue. Both
 * kinds go through Add, which gives them an id that Cancel and IsPending look up. Ending a task
 * only marks it cancelled; RunDue erases marked tasks after its loop.
 */
#include "platform/core/task_queue.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace engine {

TaskHandle TaskQueue::Add(std::unique_ptr<Task> task) {
  // Ids start at 1 and go on counting after Clear, so an old handle can't match a newer task.
  task->id = ++next_id_;
  TaskHandle handle{task->id};
  tasks_.push_back(std::move(task));
  return handle;
}

TaskHandle TaskQueue::AddDelayed(ObjectRef owner, std::function<void()> fn, double due) {
  auto task = std::make_unique<Task>();
  task->owner = std::move(owner);
  task->call = std::move(fn);
  task->due = due;
  return Add(std::move(task));
}

TaskHandle TaskQueue::AddRoutine(ObjectRef owner, RoutineStep step, double due) {
  auto task = std::make_unique<Task>();
  task->owner = std::move(owner);
  task->is_routine = true;
  task->step = std::move(step);
  task->due = due;
  return Add(std::move(task));
}

void TaskQueue::Cancel(TaskHandle handle) {
  if (!handle) return;
  for (auto& task : tasks_) {
    if (task->id == handle.id) task->cancelled = true;
  }
}

bool TaskQueue::IsPending(TaskHandle handle) const {
  if (!handle) return false;
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [&](const auto& t) { return t->id == handle.id && !t->cancelled; });
}

void TaskQueue::RunDue(double now) {
  // The count is taken before any task runs, so tasks added by a call or step land beyond it and
  // wait.
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Task& task = *tasks_[i];
    if (task.cancelled) continue;
    GameObject* owner = task.owner.Get();
    // Checked before the due time, so a task that lost its owner goes at once. Hiding the owner
    // ends routines only; its delayed calls still run.
    if (owner == nullptr || owner->IsRemoved() || (task.is_routine && !owner->activeInHierarchy())) {
      task.cancelled = true;
      continue;
    }
    if (task.due > now) continue;
    if (!task.is_routine) {
      task.cancelled = true;  // done before the call, so the call may look itself up safely
      task.call();
      continue;
    }
    std::optional<float> wait = task.step();
    if (task.cancelled) continue;  // the step stopped its own routine
    if (!wait) {
      task.cancelled = true;
    } else {
      // The wait counts from now, not from the old due time: a step due at 10.0 but run at 10.02
      // that returns 0.5 is next due at 10.52.
      task.due = now + static_cast<double>(*wait);
    }
  }
  std::erase_if(tasks_, [](const auto& t) { return t->cancelled; });
}

void TaskQueue::Clear() { tasks_.clear(); }

}  // namespace engine
