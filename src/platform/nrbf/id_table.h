#pragma once

// Internal to the reader: what the object ids of one stream stand for.

#include <algorithm>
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

// A map from stream ids to T in flat arrays, so that adding an id seldom allocates. Id 0 is
// never stored: the format reserves it.
//
// Writers number objects from 1 with one counter (a value type written in place takes the
// negative of its number), so nearly every id is small: those sit in an array by position,
// which is read and written in order as the stream goes. Any other id goes to a hash table
// (open addressing, at most half full).
template <class T>
class IdTable {
 public:
  T* Find(std::int32_t id) { return const_cast<T*>(std::as_const(*this).Find(id)); }
  const T* Find(std::int32_t id) const {
    if (id == 0) return nullptr;
    const std::size_t d = DenseIndex(id);
    if (d < dense_limit_) return d < dense_.size() && dense_[d].id == id ? &dense_[d].value : nullptr;
    const std::size_t i = IndexOf(id);
    return i == kNone ? nullptr : &slots_[i].value;
  }

  // The entry of a new id, or the existing one; the flag tells which. The id must not be 0.
  // The pointer is good until the next insertion.
  std::pair<T*, bool> Insert(std::int32_t id, const T& value) {
    const std::size_t d = DenseIndex(id);
    if (d < dense_limit_) {
      if (d >= dense_.size()) dense_.resize(std::min(dense_limit_, std::max({d + 1, 2 * dense_.size(), std::size_t{64}})));
      Slot& s = dense_[d];
      if (s.id == id) return {&s.value, false};
      s = {id, value};
      return {&s.value, true};
    }
    return InsertHashed(id, value);
  }

  // Ids of magnitude up to n are kept by position. The array grows only as far as the largest
  // such id seen, so n bounds what a stream can make it hold.
  void KeepByPosition(std::size_t n) { dense_limit_ = std::min<std::size_t>(2 * n, kMaxDense); }

  // Room for n ids kept by position before the array has to grow.
  void Reserve(std::size_t n) { dense_.reserve(std::min(2 * n, dense_limit_)); }

  // Adds the id or replaces what it stood for.
  void Set(std::int32_t id, const T& value) { *Insert(id, value).first = value; }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  struct Slot {
    std::int32_t id = 0;  // 0: empty
    T value{};
  };

  // Every int32 but 0 has a place: 1, -1, 2, -2, ... at 0, 1, 2, 3, ...
  static constexpr std::size_t kMaxDense = std::size_t{1} << 32;

  static std::size_t DenseIndex(std::int32_t id) {
    const std::int64_t v = id;
    return static_cast<std::size_t>(v > 0 ? 2 * (v - 1) : 2 * (-v - 1) + 1);
  }

  std::pair<T*, bool> InsertHashed(std::int32_t id, const T& value) {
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

  std::size_t Mask() const { return slots_.size() - 1; }

  std::size_t IndexOf(std::int32_t id) const {
    if (slots_.empty()) return kNone;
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
      if (s.id != 0) InsertHashed(s.id, s.value);
    }
  }

  std::vector<Slot> dense_;  // by DenseIndex, below dense_limit_
  std::size_t dense_limit_ = 0;
  std::vector<Slot> slots_;  // hashed; a power of two long
  std::size_t used_ = 0;
};

}  // namespace engine::nrbf::detail
