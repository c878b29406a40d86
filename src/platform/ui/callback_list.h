#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// What a widget calls when it is used (a click, a new value). Listeners run in the order they
// were added; one added or removed while the list runs takes effect from the next time.
template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Id AddListener(Callback callback) {
    const Id id = ++next_id_;
    entries_.push_back({id, std::move(callback)});
    return id;
  }
  void RemoveListener(Id id) { std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }); }
  void RemoveAllListeners() { entries_.clear(); }
  std::size_t ListenerCount() const { return entries_.size(); }

  void Invoke(Args... args) const {
    // A copy: a listener may change the list, or hide the widget that owns it.
    const std::vector<Entry> entries = entries_;
    for (const Entry& e : entries) e.callback(args...);
  }

 private:
  struct Entry {
    Id id;
    Callback callback;
  };
  std::vector<Entry> entries_;
  Id next_id_ = 0;
};

}  // namespace engine
