// Events and widget callback lists follow one rule for listeners changed during a call.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/ui/callback_list.h"

namespace engine {
namespace {

// Gives Event the same four method names as CallbackSide, so one test body can run against both
// kinds of list.
struct EventSide {
  Event<> list;
  std::uint64_t Add(std::function<void()> f) { return list.Subscribe(std::move(f)); }
  void Remove(std::uint64_t id) { list.Unsubscribe(id); }
  void Call() { list.Raise(); }
  std::size_t Count() const { return list.HandlerCount(); }
};

struct CallbackSide {
  CallbackList<> list;
  std::uint64_t Add(std::function<void()> f) { return list.AddListener(std::move(f)); }
  void Remove(std::uint64_t id) { list.RemoveListener(id); }
  void Call() { list.Invoke(); }
  std::size_t Count() const { return list.ListenerCount(); }
};

template <class Side>
class ListenerRemovalTest : public ::testing::Test {};
using Sides = ::testing::Types<EventSide, CallbackSide>;
// Runs the typed tests once per entry in Sides. A further list type needs an adapter with Add,
// Remove, Call and Count.
TYPED_TEST_SUITE(ListenerRemovalTest, Sides);

TYPED_TEST(ListenerRemovalTest, ListenerRemovedByAnEarlierOneIsNotCalledThatTime) {
  TypeParam side;
  std::vector<std::string> seen;
  // Captured by reference because the id is known only after the first listener has been added;
  // the listener reads it when called. On the second call it removes an id that is already gone,
  // which must do no harm.
  std::uint64_t second = 0;
  side.Add([&] {
    seen.push_back("a");
    side.Remove(second);
  });
  second = side.Add([&] { seen.push_back("b"); });
  side.Add([&] { seen.push_back("c"); });
  side.Call();
  side.Call();
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "c", "a", "c"}));
  EXPECT_EQ(side.Count(), 2u);
}

TYPED_TEST(ListenerRemovalTest, ListenerAddedDuringACallWaitsAndOneRemovingItselfIsSafe) {
  TypeParam side;
  std::vector<std::string> seen;
  std::uint64_t self = 0;
  // The removed listener's own captures must outlive its run.
  auto label = std::make_shared<std::string>("once");
  // The closure holds its own share of label and reads it after removing itself. A list that
  // destroyed the running closure on removal would leave that read dangling. The listener added
  // here must wait for the second call.
  self = side.Add([&, label] {
    side.Remove(self);
    seen.push_back(*label);
    side.Add([&] { seen.push_back("late"); });
  });
  // Drops the test's share, so that only the listener keeps the string alive.
  label.reset();
  side.Call();
  side.Call();
  EXPECT_EQ(seen, (std::vector<std::string>{"once", "late"}));
  EXPECT_EQ(side.Count(), 1u);
}

TEST(CallbackListTest, ListenerThatDestroysTheListFinishesSafelyAndStopsTheRest) {
  auto owner = std::make_unique<CallbackList<>>();
  std::vector<std::string> seen;
  owner->AddListener([&] {
    seen.push_back("closing");
    owner->RemoveAllListeners();
    // Destroys the list while its Invoke is still running, so Invoke must not touch its members
    // after this listener returns. The raw pointer used for the call dangles afterwards.
    owner.reset();
  });
  owner->AddListener([&] { seen.push_back("after"); });
  CallbackList<>* list = owner.get();
  list->Invoke();
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"closing"}));
}

TEST(CallbackListTest, CopyKeepsTheLiveListenersOnly) {
  CallbackList<int> list;
  int sum = 0;
  list.AddListener([&](int v) { sum += v; });
  const auto removed = list.AddListener([&](int v) { sum += 100 * v; });
  list.RemoveListener(removed);
  CallbackList<int> copy = list;
  // Both lists add to the same sum: 2 from the copy and 1 from the source. Had the removed
  // listener come along in the copy, it would add another 200.
  copy.Invoke(2);
  list.Invoke(1);
  EXPECT_EQ(sum, 3);
  EXPECT_EQ(copy.ListenerCount(), 1u);
}

}  // namespace
}  // namespace engine
