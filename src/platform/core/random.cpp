/*
 * Holds one process-wide generator state, seeds it at start-up, and maps its raw 64-bit output to
 * integer and real ranges. An override hook replaces only the Range overload it is set for and
 * leaves the generator unadvanced; Next ignores the hooks.
 */
#include "platform/core/random.h"

namespace engine {
namespace {

// xoshiro256** with splitmix64 seeding: small, fast and well studied.
struct State {
  std::uint64_t s[4]{};
  std::uint64_t seed = 0;
  Random::Override override_hooks;
};

State& Rng() {
  static State state = [] {
    State st;
    return st;
  }();
  return state;
}

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct Seeder {
  Seeder() { Random::Seed(0x5EED); }
} seeder;

}  // namespace

void Random::Seed(std::uint64_t seed) {
  State& st = Rng();
  st.seed = seed;
  std::uint64_t x = seed;
  // Spreads one seed over four words, since the generator would be stuck at zero if all its state
  // were zero.
  for (auto& word : st.s) word = SplitMix(x);
}

std::uint64_t Random::CurrentSeed() { return Rng().seed; }

std::uint64_t Random::Next() {
  auto& s = Rng().s;
  const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int Random::Range(int a, int b) {
  if (Rng().override_hooks.int_range) return Rng().override_hooks.int_range(a, b);
  if (b <= a) return a;
  // Widening before subtracting avoids int overflow when the bounds are far apart.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejection sampling keeps every value of the range equally likely.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  std::uint64_t r = Next();
  while (r >= limit) r = Next();
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(r % span));
}

float Random::Range(float a, float b) {
  if (Rng().override_hooks.float_range) return Rng().override_hooks.float_range(a, b);
  // 24 random bits over [0, 2^24] inclusive, so both ends can come out.
  const std::uint64_t bits = Next() % ((1ULL << 24) + 1);
  const float t = static_cast<float>(bits) / static_cast<float>(1 << 24);
  return a + (b - a) * t;
}

void Random::SetOverride(Override o) { Rng().override_hooks = o; }

void Random::ClearOverride() { Rng().override_hooks = {}; }

}  // namespace engine
