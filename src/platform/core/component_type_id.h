#pragma once

#include <cstdint>

namespace engine {

// A small number for each component class, handed out the first time the class is asked about.
// Finding a component by class compares these numbers instead of walking the class hierarchy at
// run time on every lookup.
using ComponentTypeId = std::uint32_t;
// What a component made outside AddComponent carries: it is answered by the run-time cast.
inline constexpr ComponentTypeId kUnnumberedComponentType = 0;

ComponentTypeId NextComponentTypeId();

template <class T>
ComponentTypeId ComponentTypeOf() {
  static const ComponentTypeId id = NextComponentTypeId();
  return id;
}

}  // namespace engine
