#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/component_type_id.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/core/routine.h"

namespace engine {

class GameObject;
class Scene;
class Collider2D;

// Base of every scene component. The scene calls the moments below; a component overrides the
// ones it needs. Scene load: every component created (Awake), then enabled, then started.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject& gameObject() const { return *owner_; }
  // False only for a component made outside AddComponent.
  bool attached() const { return owner_ != nullptr; }
  Scene& scene() const;
  // Enabled by its own flag and active in the hierarchy: what decides whether it runs.
  bool isActiveAndEnabled() const { return live_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  ObjectRef Ref() const;
  // The class the component was made as (see ComponentAs).
  ComponentTypeId concreteType() const { return concrete_type_; }
  // Whether its class handles any of the contact moments below: the others are not told.
  bool hearsContacts() const { return hears_contacts_; }
  template <class T>
  ComponentRef<T> RefAs(T* self) const {
    return ComponentRef<T>(Ref(), self);
  }

  // Moments.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  // Physics: a trigger zone overlapping another collider, reported every fixed step while it
  // lasts and once when it ends; solid contacts when they begin and end.
  virtual void OnTriggerEnter(Collider2D&) {}
  virtual void OnTriggerStay(Collider2D&) {}
  virtual void OnTriggerExit(Collider2D&) {}
  virtual void OnCollisionEnter(Collider2D&) {}
  virtual void OnCollisionExit(Collider2D&) {}

  // Runs fn once after `delay` seconds of scaled time, unless the object is removed first.
  TaskHandle Invoke(std::function<void()> fn, float delay);
  // Starts a routine owned by this component; it stops when the object is hidden or removed.
  TaskHandle StartRoutine(RoutineStep step);
  // Cancels a routine or delayed call; a finished or empty handle is ignored.
  void StopTask(TaskHandle& handle);
  bool IsTaskPending(TaskHandle handle) const;

  // Named messages: a handler for `name` taking an argument of type T (by value or const ref).
  template <class T>
  void OnMessage(std::string name, std::function<void(const T&)> handler) {
    handlers_.push_back({std::move(name), std::type_index(typeid(T)),
                         [h = std::move(handler)](const void* arg) { h(*static_cast<const T*>(arg)); }});
  }
  void OnMessage(std::string name, std::function<void()> handler) {
    handlers_.push_back({std::move(name), std::type_index(typeid(void)),
                         [h = std::move(handler)](const void*) { h(); }});
  }

  // Subscribes `handler` to a static event while this component is enabled.
  template <class... A, class F>
  void Listen(Event<A...>& event, F&& handler) {
    std::function<void(A...)> fn(std::forward<F>(handler));
    Binding b;
    b.subscribe = [&event, fn] { return event.Subscribe(fn); };
    b.unsubscribe = [&event](SubscriptionId id) { event.Unsubscribe(id); };
    bindings_.push_back(std::move(b));
    if (live_) bindings_.back().id = bindings_.back().subscribe();
  }

 private:
  friend class GameObject;
  friend class Scene;

  struct MessageHandler {
    std::string name;
    std::type_index type;
    std::function<void(const void*)> call;
  };
  struct Binding {
    std::function<SubscriptionId()> subscribe;
    std::function<void(SubscriptionId)> unsubscribe;
    SubscriptionId id = 0;
  };

  void Enable();
  void Disable();

  GameObject* owner_ = nullptr;  // the owning object outlives its components
  ComponentTypeId concrete_type_ = kUnnumberedComponentType;
  // Whether the class has an Update or FixedUpdate of its own: the scene calls only those.
  bool has_update_ = true;
  bool has_fixed_update_ = true;
  bool hears_contacts_ = true;
  bool enabled_ = true;
  bool live_ = false;
  bool awakened_ = false;
  bool started_ = false;
  bool start_queued_ = false;
  bool destroyed_ = false;
  std::size_t scene_index_ = 0;
  std::size_t update_index_ = 0;
  std::size_t fixed_update_index_ = 0;
  std::vector<MessageHandler> handlers_;
  std::vector<Binding> bindings_;
};

}  // namespace engine
