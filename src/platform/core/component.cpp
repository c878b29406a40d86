/*
 * Carries the life cycle shared by components: Enable and Disable flip the live flag and connect
 * or drop the event bindings around the OnEnable and OnDisable hooks. Delayed calls and routines
 * go to the scene's task list under the owner's reference, so they need an attached component.
 */
#include "platform/core/component.h"

#include <atomic>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace engine {

ComponentTypeId NextComponentTypeId() {
  // Zero stays free for components made outside AddComponent.
  static std::atomic<ComponentTypeId> next{kUnnumberedComponentType + 1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Component::~Component() {
  // A component torn down with its scene still drops its event subscriptions.
  for (auto& b : bindings_) {
    if (b.id != 0) b.unsubscribe(b.id);
    b.id = 0;
  }
}

Scene& Component::scene() const { return owner_->scene(); }

ObjectRef Component::Ref() const { return owner_->Ref(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  owner_->scene().RefreshActivation(*owner_);
}

void Component::Enable() {
  // Set first, so a Listen call made inside OnEnable subscribes at once.
  live_ = true;
  owner_->MarkLayoutDirtyUpToRoot();
  for (auto& b : bindings_) {
    if (b.id == 0) b.id = b.subscribe();
  }
  OnEnable();
}

void Component::Disable() {
  live_ = false;
  owner_->MarkLayoutDirtyUpToRoot();
  // Runs before the bindings are dropped, so an event raised in the hook still reaches this
  // component's handlers.
  OnDisable();
  for (auto& b : bindings_) {
    if (b.id != 0) b.unsubscribe(b.id);
    b.id = 0;
  }
}

TaskHandle Component::Invoke(std::function<void()> fn, float delay) {
  // The due time is absolute: a delay of 5 asked for at scaled time 12 falls due at 17.
  return scene().Tasks().AddDelayed(Ref(), std::move(fn), Time::ScaledTime() + static_cast<double>(delay));
}

TaskHandle Component::StartRoutine(RoutineStep step) {
  if (!owner_->activeInHierarchy()) return {};
  // The first step runs inside this call; a routine that ends there is never queued, and the
  // caller gets an empty handle.
  std::optional<float> wait = step();
  if (!wait) return {};
  return scene().Tasks().AddRoutine(Ref(), std::move(step), Time::ScaledTime() + static_cast<double>(*wait));
}

void Component::StopTask(TaskHandle& handle) {
  scene().Tasks().Cancel(handle);
  handle = {};
}

bool Component::IsTaskPending(TaskHandle handle) const { return owner_->scene().Tasks().IsPending(handle); }

}  // namespace engine
