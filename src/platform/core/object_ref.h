#pragma once

#include <memory>

namespace engine {

class GameObject;

// A weak handle to a scene object: it reads empty once the object has been removed, so a stale
// reference can never dangle.
class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(std::weak_ptr<GameObject> ptr) : object_(ptr.lock().get()), ptr_(std::move(ptr)) {}

  // Asking whether the object is still there reads the count; locking would write it twice.
  GameObject* Get() const { return ptr_.expired() ? nullptr : object_; }
  bool Alive() const { return !ptr_.expired(); }
  explicit operator bool() const { return Alive(); }
  GameObject* operator->() const { return Get(); }
  bool operator==(const ObjectRef& o) const { return !ptr_.owner_before(o.ptr_) && !o.ptr_.owner_before(ptr_); }

 private:
  GameObject* object_ = nullptr;  // valid while ptr_ has not expired
  std::weak_ptr<GameObject> ptr_;
};

// A weak handle to a component: empty once its object has been removed.
template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(ObjectRef owner, T* component) : owner_(std::move(owner)), component_(component) {}

  T* Get() const { return owner_.Alive() ? component_ : nullptr; }
  bool Alive() const { return owner_.Alive() && component_ != nullptr; }
  explicit operator bool() const { return Alive(); }
  T* operator->() const { return Get(); }
  const ObjectRef& Owner() const { return owner_; }

 private:
  ObjectRef owner_;
  T* component_ = nullptr;
};

}  // namespace engine
