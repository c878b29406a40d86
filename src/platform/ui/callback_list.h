#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// What a widget calls when it is used (a click, a new value). Listeners run in the order they
// were added. The rule is the one events follow: a listener added while the list runs waits for
// the next time; one removed while the list runs is not called any more.
template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;
  using Id = std::uint64_t;

  CallbackList() = default;
  CallbackList(const CallbackList& other) : state_(std::make_shared<State>(other.Live())) {}
  CallbackList& operator=(const CallbackList& other) {
    if (this != &other) state_ = std::make_shared<State>(other.Live());
    return *this;
  }
  CallbackList(CallbackList&& other) : CallbackList(static_cast<const CallbackList&>(other)) {}
  CallbackList& operator=(CallbackList&& other) { return *this = static_cast<const CallbackList&>(other); }
  ~CallbackList() = default;

  Id AddListener(Callback callback) {
    const Id id = ++state_->next_id;
    state_->entries.push_back({id, std::move(callback)});
    return id;
  }
  void RemoveListener(Id id) {
    State& s = *state_;
    auto it = std::find_if(s.entries.begin(), s.entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it == s.entries.end()) return;
    if (s.invoking > 0) {
      it->id = 0;  // swept after the outermost run
      s.dirty = true;
    } else {
      s.entries.erase(it);
    }
  }
  void RemoveAllListeners() {
    State& s = *state_;
    if (s.invoking > 0) {
      for (Entry& e : s.entries) e.id = 0;
      s.dirty = true;
    } else {
      s.entries.clear();
    }
  }
  std::size_t ListenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(state_->entries.begin(), state_->entries.end(), [](const Entry& e) { return e.id != 0; }));
  }

  void Invoke(Args... args) const {
    // The state is held for the whole run: a listener may hide or remove the widget that owns
    // this list.
    const std::shared_ptr<State> state = state_;
    ++state->invoking;
    const std::size_t count = state->entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (state->entries[i].id == 0) continue;
      Callback callback = state->entries[i].callback;  // the entry may move if a listener adds one
      callback(args...);
    }
    if (--state->invoking == 0 && state->dirty) {
      std::erase_if(state->entries, [](const Entry& e) { return e.id == 0; });
      state->dirty = false;
    }
  }

 private:
  struct Entry {
    Id id;
    Callback callback;
  };
  struct State {
    State() = default;
    explicit State(std::vector<Entry> live) : entries(std::move(live)) {
      for (const Entry& e : entries) next_id = std::max(next_id, e.id);
    }
    std::vector<Entry> entries;
    Id next_id = 0;
    int invoking = 0;
    bool dirty = false;
  };

  std::vector<Entry> Live() const {
    std::vector<Entry> live;
    for (const Entry& e : state_->entries) {
      if (e.id != 0) live.push_back(e);
    }
    return live;
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
