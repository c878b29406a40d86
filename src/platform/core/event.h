#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionId = std::uint64_t;

// A static, synchronous event. Handlers run in subscription order. A handler added while the
// event is being raised waits for the next raise; a handler removed while it is being raised is
// not called any more, so a listener that unsubscribes can never be reached afterwards.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  SubscriptionId Subscribe(Handler handler) {
    SubscriptionId id = ++next_id_;
    entries_.push_back({id, std::move(handler)});
    return id;
  }

  void Unsubscribe(SubscriptionId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return;
    if (raising_ > 0) {
      it->id = 0;  // swept after the outermost raise
      dirty_ = true;
    } else {
      entries_.erase(it);
    }
  }

  void Raise(Args... args) {
    ++raising_;
    // Index loop: subscriptions made by a handler append and must not be reached this time.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (entries_[i].id == 0) continue;
      Handler handler = entries_[i].handler;  // the entry may move if a handler subscribes
      handler(args...);
    }
    if (--raising_ == 0 && dirty_) {
      std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
      dirty_ = false;
    }
  }

  std::size_t HandlerCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.id != 0; }));
  }

 private:
  struct Entry {
    SubscriptionId id;
    Handler handler;
  };
  std::vector<Entry> entries_;
  SubscriptionId next_id_ = 0;
  int raising_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
