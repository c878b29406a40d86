#pragma once

#include <ostream>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace engine {

// A field of a UI component that the layout depends on. It reads like the value it holds;
// setting a different value marks the component's object for the next layout pass.
// Not copyable: it belongs to its component; copy the value instead (`Vec2 v = rect.pivot;`).
template <class T>
class LayoutValue {
 public:
  LayoutValue(Component& owner, T value) : owner_(owner), value_(value) {}
  LayoutValue(const LayoutValue&) = delete;
  LayoutValue& operator=(const LayoutValue& other) { return *this = other.value_; }
  LayoutValue& operator=(const T& value) {
    // A NaN never equals itself, so it marks every time: more layout, never a missed one.
    if (!(value_ == value) && owner_.attached()) owner_.gameObject().MarkLayoutDirty();
    value_ = value;
    return *this;
  }

  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }

  friend bool operator==(const LayoutValue& a, const T& b) { return a.value_ == b; }
  friend std::ostream& operator<<(std::ostream& out, const LayoutValue& v)
    requires requires(std::ostream& o, const T& t) { o << t; }
  {
    return out << v.value_;
  }

 private:
  Component& owner_;
  T value_;
};

}  // namespace engine
