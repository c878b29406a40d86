#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine::nrbf {

// One number per dimension of an array: its lengths or its lower bounds. Nearly every array
// has a single dimension, so one number is held in place and only more go to the heap; a save
// holds hundreds of small arrays. Reads like a std::vector<std::int32_t>.
class Dimensions {
 public:
  using value_type = std::int32_t;
  using iterator = std::int32_t*;
  using const_iterator = const std::int32_t*;

  Dimensions() = default;
  Dimensions(std::initializer_list<std::int32_t> values) { *this = values; }
  Dimensions& operator=(std::initializer_list<std::int32_t> values) {
    clear();
    for (std::int32_t v : values) push_back(v);
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::int32_t* data() { return size_ <= 1 ? &first_ : all_.data(); }
  const std::int32_t* data() const { return size_ <= 1 ? &first_ : all_.data(); }
  std::int32_t& operator[](std::size_t i) { return data()[i]; }
  std::int32_t operator[](std::size_t i) const { return data()[i]; }
  iterator begin() { return data(); }
  iterator end() { return data() + size_; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size_; }

  void clear() {
    size_ = 0;
    all_.clear();
  }
  void push_back(std::int32_t v) {
    if (size_ == 0) {
      first_ = v;
    } else {
      if (size_ == 1) all_.assign(1, first_);
      all_.push_back(v);
    }
    ++size_;
  }
  void assign(std::size_t n, std::int32_t v) {
    clear();
    for (std::size_t i = 0; i < n; ++i) push_back(v);
  }

  friend bool operator==(const Dimensions& a, const Dimensions& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const Dimensions& a, const std::vector<std::int32_t>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::size_t size_ = 0;
  std::int32_t first_ = 0;          // the number while there is at most one
  std::vector<std::int32_t> all_;   // every number once there are two or more
};

}  // namespace engine::nrbf
