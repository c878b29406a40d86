#pragma once

#include <deque>
#include <map>
#include <utility>

#include "platform/core/random.h"

namespace dotori::items_test {

// Forces the random source: each integer range [a, b) answers from its own queue of values, in
// order; a range with nothing queued answers `a`. Cleared when it goes.
class ForcedDraws {
 public:
  ForcedDraws() {
    engine::Random::SetOverride({[this](int a, int b) {
      ++calls_[{a, b}];
      auto it = queued_.find({a, b});
      if (it == queued_.end() || it->second.empty()) return a;
      const int value = it->second.front();
      it->second.pop_front();
      return value;
    }, nullptr});
  }
  ForcedDraws(const ForcedDraws&) = delete;
  ForcedDraws& operator=(const ForcedDraws&) = delete;
  ~ForcedDraws() { engine::Random::ClearOverride(); }

  void Queue(int a, int b, std::initializer_list<int> values) {
    for (const int v : values) queued_[{a, b}].push_back(v);
  }
  // How many draws were made from [a, b).
  int Calls(int a, int b) const {
    auto it = calls_.find({a, b});
    return it == calls_.end() ? 0 : it->second;
  }

 private:
  std::map<std::pair<int, int>, std::deque<int>> queued_;
  std::map<std::pair<int, int>, int> calls_;
};

}  // namespace dotori::items_test
