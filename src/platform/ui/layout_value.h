#pragma once

#include <ostream>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace engine {

namespace layout_value_detail {

template <class T>
struct Storage {
  T held;
};

// Read-only views of a point's coordinates, so `rect.size_delta.x` reads as it always did.
template <class T>
struct Members {
  explicit Members(const T&) {}
};
template <>
struct Members<Vec2> {
  explicit Members(const Vec2& v) : x(v.x), y(v.y) {}
  const float& x;
  const float& y;
};

}  // namespace layout_value_detail

// A field of a UI component that the layout depends on. It reads like the value it holds;
// setting a different value marks the component's object for the next layout pass.
// Not copyable: it belongs to its component; copy the value instead (`Vec2 v = rect.pivot;`).
template <class T>
class LayoutValue : private layout_value_detail::Storage<T>, public layout_value_detail::Members<T> {
 public:
  LayoutValue(Component& owner, T value)
      : layout_value_detail::Storage<T>{value}, layout_value_detail::Members<T>(this->held), owner_(owner) {}
  LayoutValue(const LayoutValue&) = delete;
  LayoutValue& operator=(const LayoutValue& other) { return *this = other.get(); }
  LayoutValue& operator=(const T& value) {
    // A NaN never equals itself, so it marks every time: more layout, never a missed one.
    if (!(this->held == value) && owner_.attached()) owner_.gameObject().MarkLayoutDirty();
    this->held = value;
    return *this;
  }

  operator const T&() const { return this->held; }
  const T& get() const { return this->held; }
  const T* operator->() const { return &this->held; }

  friend bool operator==(const LayoutValue& a, const T& b) { return a.get() == b; }
  friend std::ostream& operator<<(std::ostream& out, const LayoutValue& v)
    requires requires(std::ostream& o, const T& t) { o << t; }
  {
    return out << v.get();
  }

 private:
  Component& owner_;
};

}  // namespace engine
