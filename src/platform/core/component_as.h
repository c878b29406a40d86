#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/component_type_id.h"

namespace engine {

namespace component_type_detail {

// Classes numbered beyond this are answered by the run-time cast each time.
inline constexpr ComponentTypeId kRemembered = 1024;

enum Answer : std::uint8_t { kUnknown = 0, kIs = 1, kIsNot = 2 };

// Whether objects made as class `concrete` are a T, learnt from the first one asked about and
// kept. Relaxed atomics: two threads asking at once both learn the same answer.
template <class T>
std::atomic<std::uint8_t>& RememberedAnswer(ComponentTypeId concrete) {
  static std::array<std::atomic<std::uint8_t>, kRemembered> answers{};
  return answers[concrete];
}

}  // namespace component_type_detail

// The component as a T (its own class or one it derives from), or nullptr.
template <class T>
T* ComponentAs(Component& component) {
  if constexpr (!std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(&component);
  } else {
    using namespace component_type_detail;
    const ComponentTypeId concrete = component.concreteType();
    if (concrete == ComponentTypeOf<std::remove_const_t<T>>()) return static_cast<T*>(&component);
    if (concrete == kUnnumberedComponentType || concrete >= kRemembered) return dynamic_cast<T*>(&component);
    std::atomic<std::uint8_t>& answer = RememberedAnswer<std::remove_const_t<T>>(concrete);
    const std::uint8_t known = answer.load(std::memory_order_relaxed);
    if (known == kIs) return static_cast<T*>(&component);
    if (known == kIsNot) return nullptr;
    T* cast = dynamic_cast<T*>(&component);
    answer.store(cast != nullptr ? kIs : kIsNot, std::memory_order_relaxed);
    return cast;
  }
}

}  // namespace engine
