#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The game's one random source. Integers come from half-open [a, b) (a when b <= a), reals from
// closed [a, b]. The generator and the range mapping are our own, so a seed gives the same run
// with every compiler and standard library.
class Random {
 public:
  static void Seed(std::uint64_t seed);
  static std::uint64_t CurrentSeed();
  static int Range(int a, int b);
  static float Range(float a, float b);
  // Raw 64 bits, for code that needs its own mapping.
  static std::uint64_t Next();
  // Tests force outcomes: every draw returns values from this hook until it is cleared.
  struct Override {
    std::function<int(int a, int b)> int_range;
    std::function<float(float a, float b)> float_range;
  };
  static void SetOverride(Override o);
  static void ClearOverride();
};

}  // namespace engine
