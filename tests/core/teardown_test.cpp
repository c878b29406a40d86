/*
 * Stresses the moments when objects are destroyed while their own callbacks create new ones or ask
 * for another scene. One component makes objects from its disable and destroy callbacks, and
 * labelled components note in a shared journal what happens to them. Objects created under
 * something that is going away must go with it, and a load asked for in the middle of a frame must
 * wait until the frame ends. A load of an unknown scene must leave the current one untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/core/time.h"

namespace engine {
namespace {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Noter : public Component {
 public:
  explicit Noter(std::string label) : label_(std::move(label)) {}
  void Awake() override { Journal().push_back(label_ + ":awake"); }
  void OnDisable() override { Journal().push_back(label_ + ":disable"); }
  void OnDestroy() override { Journal().push_back(label_ + ":destroy"); }

 private:
  std::string label_;
};

// While it is being disabled and destroyed it makes new objects: a root, a child of its own
// object and a second component on its own object.
class MakerOnTeardown : public Component {
 public:
  void OnDisable() override { scene().CreateObject("made-on-disable").AddComponent<Noter>("root"); }
  void OnDestroy() override {
    // The new object hangs below the one being destroyed, so it joins a subtree that is already on
    // its way out.
    scene().CreateObject("made-on-destroy", &gameObject()).AddComponent<Noter>("child");
    // Adds to the component list of the very object whose components are being destroyed.
    gameObject().AddComponent<Noter>("sibling");
  }
};

class LoaderOnUpdate : public Component {
 public:
  void Update() override { loaded = scene().Load("Plain"); }
  bool loaded = false;
};

class TeardownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    Time::ResetForTests();
    SceneBuilders::Register("Plain", [](Scene& scene) { scene.CreateObject("plain"); });
    SceneBuilders::Register("WithMaker", [](Scene& scene) {
      // The clearing has twenty-one objects to go through while the maker adds more to the scene.
      for (int i = 0; i < 20; ++i) scene.CreateObject("filler" + std::to_string(i));
      scene.CreateObject("maker").AddComponent<MakerOnTeardown>();
    });
  }
};

TEST_F(TeardownTest, ObjectsMadeWhileAnObjectIsDestroyedAreTornDownWithIt) {
  Scene scene;
  auto& maker = scene.CreateObject("maker");
  maker.AddComponent<MakerOnTeardown>();
  scene.Tick(1.0f / 60);
  maker.Remove();
  scene.Tick(1.0f / 60);
  // A second frame gives anything left over from the removal a chance to wake or update, which
  // would show in the journal.
  scene.Tick(1.0f / 60);

  EXPECT_EQ(scene.Find("maker"), nullptr);
  EXPECT_EQ(scene.Find("made-on-destroy"), nullptr);
  ASSERT_NE(scene.Find("made-on-disable"), nullptr);  // a root of its own, it stays
  // What was made on the object being removed goes with it and never wakes.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root:awake"}));
}

TEST_F(TeardownTest, ObjectsMadeWhileTheSceneIsClearedAreTornDownToo) {
  {
    Scene scene;
    ASSERT_TRUE(scene.Load("WithMaker"));
    scene.Tick(1.0f / 60);
    ASSERT_TRUE(scene.Load("Plain"));
    EXPECT_EQ(scene.Find("made-on-disable"), nullptr);
    EXPECT_EQ(scene.Find("maker"), nullptr);
    ASSERT_NE(scene.Find("plain"), nullptr);
    scene.Tick(1.0f / 60);
  }
  // Clearing a scene must leave a destroy note for all three. This differs from removing a single
  // object, where the child and the sibling leave no note at all.
  for (const char* label : {"root", "child", "sibling"}) {
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), std::string(label) + ":destroy"), Journal().end())
        << label;
  }
}

TEST_F(TeardownTest, LoadDuringAFrameWaitsForTheEndOfTheFrame) {
  Scene scene;
  ASSERT_TRUE(scene.Load("WithMaker"));
  auto& loader = scene.CreateObject("loader").AddComponent<LoaderOnUpdate>();
  // The component is destroyed by the coming tick, so afterwards only this handle may be used.
  ObjectRef loader_ref = loader.gameObject().Ref();
  scene.Tick(1.0f / 60);  // the loader's first update asks for the load

  EXPECT_FALSE(loader_ref.Alive());
  // The first load counts 1 and the deferred one 2, which shows that the request was carried out
  // once.
  EXPECT_EQ(scene.LoadCount(), 2);
  EXPECT_NE(scene.Find("plain"), nullptr);
  EXPECT_EQ(scene.Find("maker"), nullptr);
}

TEST_F(TeardownTest, LoadOfAnUnknownSceneDuringAFrameIsRefusedAndKeepsTheScene) {
  Scene scene;
  ASSERT_TRUE(scene.Load("Plain"));
  class UnknownLoader : public Component {
   public:
    void Update() override { loaded = scene().Load("NoSuchScene"); }
    // Starts as true, so the false checked below can only come from an Update that ran and was
    // refused.
    bool loaded = true;
  };
  auto& loader = scene.CreateObject("loader").AddComponent<UnknownLoader>();
  scene.Tick(1.0f / 60);
  scene.Tick(1.0f / 60);
  // Reading the component directly is valid here because the refused load left its object in
  // place.
  EXPECT_FALSE(loader.loaded);
  EXPECT_EQ(scene.LoadCount(), 1);
  EXPECT_NE(scene.Find("plain"), nullptr);
}

}  // namespace
}  // namespace engine
