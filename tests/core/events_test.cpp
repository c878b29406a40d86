/*
 * Exercises events: handlers run in the order they subscribed, and the handler list may change
 * while a raise is going on. A removal takes effect within the current raise, while an addition
 * waits for the next one. The last test ties subscriptions to a component's enabled state, using
 * one event shared by the whole process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/scene.h"

namespace engine {
namespace {

TEST(EventTest, RaisingWithoutHandlersDoesNothing) {
  Event<int> e;
  e.Raise(3);
  EXPECT_EQ(e.HandlerCount(), 0u);
}

TEST(EventTest, HandlersRunInSubscriptionOrder) {
  Event<int> e;
  std::vector<std::string> seen;
  e.Subscribe([&](int v) { seen.push_back("first" + std::to_string(v)); });
  e.Subscribe([&](int v) { seen.push_back("second" + std::to_string(v)); });
  e.Raise(7);
  EXPECT_EQ(seen, (std::vector<std::string>{"first7", "second7"}));
}

TEST(EventTest, UnsubscribingInsideAHandlerStopsLaterCallsAtOnce) {
  Event<> e;
  std::vector<std::string> seen;
  // Declared before the first handler so that the lambda can capture it by reference; the real id
  // is stored below, before anything is raised.
  SubscriptionId second = 0;
  e.Subscribe([&] {
    seen.push_back("a");
    e.Unsubscribe(second);
  });
  second = e.Subscribe([&] { seen.push_back("b"); });
  e.Raise();
  e.Raise();
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "a"}));
  EXPECT_EQ(e.HandlerCount(), 1u);
}

TEST(EventTest, HandlerRemovingItselfAndSubscribingAnotherIsSafe) {
  Event<> e;
  std::vector<std::string> seen;
  SubscriptionId self = 0;
  self = e.Subscribe([&] {
    seen.push_back("once");
    e.Unsubscribe(self);
    e.Subscribe([&] { seen.push_back("late"); });
  });
  e.Raise();  // "late" was added during the raise: it waits for the next one
  e.Raise();
  EXPECT_EQ(seen, (std::vector<std::string>{"once", "late"}));
}

struct Sender {
  // Static, so it outlives each scene. A listener left subscribed would be called after its
  // component is gone.
  static inline Event<> Changed;
};

class Listener : public Component {
 public:
  Listener() {
    // The constructor only declares the wish to listen; the subscription itself follows enabling
    // and disabling.
    Listen(Sender::Changed, [this] { ++heard; });
  }
  int heard = 0;
};

TEST(EventTest, ComponentsListenOnlyWhileEnabled) {
  Scene scene;
  scene.BeginBuild();
  auto& o = scene.CreateObject("listener");
  auto& l = o.AddComponent<Listener>();
  EXPECT_EQ(Sender::Changed.HandlerCount(), 0u);  // not enabled until the build ends
  scene.EndBuild();
  Sender::Changed.Raise();
  l.SetEnabled(false);
  Sender::Changed.Raise();
  l.SetEnabled(true);
  Sender::Changed.Raise();
  // Three raises, but the second came while the listener was disabled, so two are heard.
  EXPECT_EQ(l.heard, 2);
  o.Remove();
  // Removal is carried out at the end of a frame, so a tick is needed before counting handlers.
  scene.Tick(0.01f);
  EXPECT_EQ(Sender::Changed.HandlerCount(), 0u);
  Sender::Changed.Raise();  // the removed listener is never reached
}

}  // namespace
}  // namespace engine
