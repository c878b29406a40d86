/*
 * Pins down the order in which components hear their life moments: whole groups wake before any
 * member is enabled, and starting waits for the next frame. Recorder components write labelled
 * entries to one shared journal, and each test compares that journal with an exact sequence, so
 * both a missing and an extra call fail. Scenes are filled either by a registered builder or
 * between BeginBuild and EndBuild, which holds back waking until the build is complete.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/core/time.h"

namespace engine {
namespace {

// A function-local static lives until the program ends, so entries carry over between tests unless
// they are cleared.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Records every moment it hears, tagged with its own label.
class Recorder : public Component {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  // Updates are counted and not journalled, so that the expected sequences do not depend on how
  // many frames ran.
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixed_updates; }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnApplicationQuit() override { Note("quit"); }
  int updates = 0;
  int fixed_updates = 0;

 private:
  void Note(const std::string& moment) { Journal().push_back(label_ + ":" + moment); }
  std::string label_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The journal and the clock are process-wide, so both are reset before each test to keep the
  // tests independent of their order.
  void SetUp() override {
    Journal().clear();
    Time::ResetForTests();
    SceneBuilders::Register("TwoObjects", [](Scene& scene) {
      auto& a = scene.CreateObject("a");
      a.AddComponent<Recorder>("a");
      auto& b = scene.CreateObject("b");
      b.AddComponent<Recorder>("b");
    });
  }
};

TEST_F(LifecycleTest, LoadCreatesAllThenEnablesAllThenStartsBeforeFirstFrame) {
  Scene scene;
  ASSERT_TRUE(scene.Load("TwoObjects"));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a:awake", "b:awake", "a:enable", "b:enable"}));
  scene.Tick(1.0f / 60);
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"a:awake", "b:awake", "a:enable", "b:enable", "a:start", "b:start"}));
  EXPECT_EQ(scene.Find("a")->GetComponent<Recorder>()->updates, 1);
}

TEST_F(LifecycleTest, ReloadDisablesAndRemovesEverythingThenBuildsAgain) {
  Scene scene;
  scene.Load("TwoObjects");
  scene.Tick(1.0f / 60);
  // A handle is kept and not a pointer, since the reload destroys the object and only a handle can
  // tell that it is gone.
  ObjectRef old_a = scene.Find("a")->Ref();
  Journal().clear();

  scene.RequestLoad("TwoObjects");
  scene.Tick(1.0f / 60);  // the rebuild happens at the end of this frame

  EXPECT_FALSE(old_a.Alive());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a:disable", "b:disable", "a:destroy", "b:destroy", "a:awake",
                                                 "b:awake", "a:enable", "b:enable"}));
  EXPECT_EQ(scene.LoadCount(), 2);
  ASSERT_NE(scene.Find("a"), nullptr);
  // The rebuilt object has not been updated yet: the load ran after the updates of that frame, so
  // its counter is still 0.
  EXPECT_EQ(scene.Find("a")->GetComponent<Recorder>()->updates, 0);
}

TEST_F(LifecycleTest, HiddenObjectWakesWhenFirstShownAndDisablesWhenHidden) {
  Scene scene;
  scene.BeginBuild();
  auto& window = scene.CreateObject("window");
  // Hidden before the component is added and before the build ends, so EndBuild has nothing to
  // wake.
  window.SetActive(false);
  window.AddComponent<Recorder>("w");
  scene.EndBuild();
  EXPECT_TRUE(Journal().empty());

  window.SetActive(true);
  // Awake and enable come straight from SetActive, but start needs a frame. Without this tick
  // "w:start" would be missing from the list.
  scene.Tick(1.0f / 60);
  window.SetActive(false);
  window.SetActive(true);
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"w:awake", "w:enable", "w:start", "w:disable", "w:enable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesButStillWakes) {
  Scene scene;
  scene.BeginBuild();
  auto& o = scene.CreateObject("o");
  auto& r = o.AddComponent<Recorder>("r");
  r.SetEnabled(false);
  scene.EndBuild();
  scene.Tick(1.0f / 60);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r:awake"}));
  EXPECT_EQ(r.updates, 0);
  r.SetEnabled(true);
  // Enabling writes "r:enable" at once; this frame then starts the component and updates it, hence
  // exactly one update.
  scene.Tick(1.0f / 60);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r:awake", "r:enable", "r:start"}));
  EXPECT_EQ(r.updates, 1);
}

TEST_F(LifecycleTest, QuitReachesOnlyRunningComponents) {
  Scene scene;
  scene.BeginBuild();
  scene.CreateObject("on").AddComponent<Recorder>("on");
  auto& off = scene.CreateObject("off");
  off.AddComponent<Recorder>("off");
  // Hidden while the build is still open, so this component never wakes and must not hear the
  // quit.
  off.SetActive(false);
  scene.EndBuild();
  Journal().clear();
  scene.NotifyQuit();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"on:quit"}));
}

TEST_F(LifecycleTest, TemplateInstanceWakesAsOneAndMissingTemplateStillMakesAnObject) {
  Templates::Register("Test/pair", [](GameObject& root) {
    root.AddComponent<Recorder>("root");
    root.scene().CreateObject("child", &root).AddComponent<Recorder>("child");
  });
  Scene scene;
  // The object is named after the part behind the last slash, so "Test/pair" becomes "pair". Both
  // wake before either is enabled, even though the template adds them one after the other.
  auto& made = scene.Instantiate("Test/pair", nullptr, {2.0f, 3.0f});
  EXPECT_EQ(made.name(), "pair");
  EXPECT_EQ(made.position(), (Vec2{2.0f, 3.0f}));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root:awake", "child:awake", "root:enable", "child:enable"}));
  auto& missing = scene.Instantiate("Test/nothing-here", nullptr);
  EXPECT_EQ(missing.name(), "nothing-here");
}

}  // namespace
}  // namespace engine
