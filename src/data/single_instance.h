#pragma once

namespace dotori {

// The static `instance` of a single-instance component: a non-owning pointer that only the
// component class itself sets, and that the component clears when it is destroyed, so it can
// never point at a component of a scene that has been torn down or reloaded.
template <class T>
class SingleInstance {
 public:
  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  bool Is(const T* candidate) const { return ptr_ == candidate; }

 private:
  friend T;

  // The first one registered stays; a later candidate is ignored.
  bool RegisterIfEmpty(T* candidate) {
    if (ptr_ != nullptr) return false;
    ptr_ = candidate;
    return true;
  }
  // The latest one wins.
  void Replace(T* candidate) { ptr_ = candidate; }
  // Called by a leaving component; only the registered one clears the slot.
  void Release(const T* leaving) {
    if (ptr_ == leaving) ptr_ = nullptr;
  }

  T* ptr_ = nullptr;
};

}  // namespace dotori
