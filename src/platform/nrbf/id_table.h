#pragma once

// Internal to the reader: what the object ids of one stream stand for.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine::nrbf::detail {

// Ids are chosen by whoever wrote the stream; mixing them keeps crafted ids from piling into
// one place of a table.
inline std::size_t MixId(std::int32_t id) {
  std::uint64_t x = static_cast<std::uint32_t>(id) + 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::size_t>(x ^ (x >> 31));
}

struct IdHash {
  std::size_t operator()(std::int32_t id) const { return MixId(id); }
};

// A map from stream ids to T in one flat array (open addressing, at most half full), so that
// adding an id seldom allocates. Id 0 is never stored: the format reserves it.
template <class T>
class IdTable {
 public:
  T* Find(std::int32_t id) {
    const std::size_t i = IndexOf(id);
    return i == kNone ? nullptr : &slots_[i].value;
  }
  const T* Find(std::int32_t id) const {
    const std::size_t i = IndexOf(id);
    return i == kNone ? nullptr : &slots_[i].value;
  }

  // The entry of a new id, or the existing one; the flag tells which. The id must not be 0.
  // The pointer is good until the next insertion.
  std::pair<T*, bool> Insert(std::int32_t id, const T& value) {
    if (2 * (used_ + 1) > slots_.size()) Rehash(slots_.empty() ? 64 : 2 * slots_.size());
    std::size_t i = MixId(id) & Mask();
    while (slots_[i].id != 0) {
      if (slots_[i].id == id) return {&slots_[i].value, false};
      i = (i + 1) & Mask();
    }
    slots_[i] = {id, value};
    ++used_;
    return {&slots_[i].value, true};
  }

  // Room for n ids before the table has to grow.
  void Reserve(std::size_t n) {
    std::size_t size = slots_.empty() ? 64 : slots_.size();
    while (size < 2 * n) size *= 2;
    if (size > slots_.size()) Rehash(size);
  }

  // Adds the id or replaces what it stood for.
  void Set(std::int32_t id, const T& value) { *Insert(id, value).first = value; }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  struct Slot {
    std::int32_t id = 0;  // 0: empty
    T value{};
  };

  std::size_t Mask() const { return slots_.size() - 1; }

  std::size_t IndexOf(std::int32_t id) const {
    if (id == 0 || slots_.empty()) return kNone;
    for (std::size_t i = MixId(id) & Mask();; i = (i + 1) & Mask()) {
      if (slots_[i].id == id) return i;
      if (slots_[i].id == 0) return kNone;
    }
  }

  void Rehash(std::size_t size) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(size, Slot{});
    used_ = 0;
    for (const Slot& s : old) {
      if (s.id != 0) Insert(s.id, s.value);
    }
  }

  std::vector<Slot> slots_;  // a power of two long
  std::size_t used_ = 0;
};

}  // namespace engine::nrbf::detail
