#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

// A timed routine runs one step at a time. Each step returns how many seconds of scaled time to
// wait before the next step (0 means the next frame), or nullopt when the routine is done. The
// first step runs at once when the routine is started.
using RoutineStep = std::function<std::optional<float>()>;

// Names a started routine or delayed call so it can be stopped; a default handle names nothing.
struct TaskHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TaskHandle&) const = default;
};

}  // namespace engine
