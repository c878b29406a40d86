#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace dotori {

// Three int32 values held in shared, read-only storage. Copying shares the storage instead of
// duplicating it; nothing can write through it, so a copy can never change the original's values.
// Storing new values replaces the storage of this holder only.
class SharedIntArray3 {
 public:
  using Array = std::array<std::int32_t, 3>;

  SharedIntArray3() : values_(std::make_shared<const Array>(Array{0, 0, 0})) {}
  SharedIntArray3(const Array& values) : values_(std::make_shared<const Array>(values)) {}  // NOLINT: implicit
  // Copies share; there is no move, so a holder is never left without storage.
  SharedIntArray3(const SharedIntArray3&) = default;
  SharedIntArray3& operator=(const SharedIntArray3&) = default;
  SharedIntArray3& operator=(const Array& values) {
    values_ = std::make_shared<const Array>(values);
    return *this;
  }
  ~SharedIntArray3() = default;

  std::int32_t operator[](std::size_t index) const { return (*values_)[index]; }
  const Array& values() const { return *values_; }
  static constexpr std::size_t size() { return 3; }
  Array::const_iterator begin() const { return values_->begin(); }
  Array::const_iterator end() const { return values_->end(); }

  // True when both hold the very same storage (one was copied from the other).
  bool SharesStorageWith(const SharedIntArray3& other) const { return values_ == other.values_; }

  friend bool operator==(const SharedIntArray3& a, const SharedIntArray3& b) { return *a.values_ == *b.values_; }

 private:
  std::shared_ptr<const Array> values_;
};

}  // namespace dotori
