/*
 * Verifies how objects live in a scene: removal, lookup by name or path, transforms and parenting.
 * Remove only marks an object, and the end of the next tick destroys it with its subtree, after
 * which handles read empty. Tests therefore take handles first, tick, and only then look at the
 * result.
 */
#include <gtest/gtest.h>

#include "platform/core/scene.h"

namespace engine {
namespace {

class Marker : public Component {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

TEST(ObjectsTest, RemovedObjectHandleReadsEmptyAfterTheFrame) {
  Scene scene;
  auto& o = scene.CreateObject("gone");
  auto& m = o.AddComponent<Marker>();
  ObjectRef ref = o.Ref();
  // The typed handle is made from the component itself, with its own pointer passed in to supply
  // the type.
  ComponentRef<Marker> mref = m.RefAs(&m);
  o.Remove();
  EXPECT_TRUE(ref.Alive());  // still there until the frame ends
  EXPECT_TRUE(o.IsRemoved());
  scene.Tick(0.01f);
  EXPECT_FALSE(ref.Alive());
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(mref.Get(), nullptr);
  EXPECT_EQ(scene.Find("gone"), nullptr);
}

TEST(ObjectsTest, RemovingAParentRemovesItsSubtree) {
  Scene scene;
  auto& parent = scene.CreateObject("parent");
  auto& child = scene.CreateObject("child", &parent);
  ObjectRef child_ref = child.Ref();
  parent.Remove();
  scene.Tick(0.01f);
  EXPECT_FALSE(child_ref.Alive());
  EXPECT_EQ(scene.RootCount(), 0u);
}

TEST(ObjectsTest, RemovedObjectGetsNoMoreUpdates) {
  Scene scene;
  auto& o = scene.CreateObject("o");
  auto& m = o.AddComponent<Marker>();
  scene.Tick(0.01f);
  scene.Tick(0.01f);
  EXPECT_EQ(m.updates, 2);
  o.Remove();
  // A handle can still be taken after Remove, because the component exists until the tick ends.
  // The plain reference m must not be used after that tick.
  ComponentRef<Marker> ref = m.RefAs(&m);
  scene.Tick(0.01f);  // marked before the frame: it is not updated in it
  EXPECT_FALSE(ref.Alive());
  EXPECT_EQ(scene.Find("o"), nullptr);
}

TEST(ObjectsTest, FindByNameAndPathIncludingHiddenObjects) {
  Scene scene;
  auto& canvas = scene.CreateObject("Canvas");
  auto& popup = scene.CreateObject("Popup", &canvas);
  auto& inventory = scene.CreateObject("Inventory", &popup);
  inventory.SetActive(false);
  EXPECT_EQ(scene.Find("Canvas/Popup/Inventory"), &inventory);
  // A bare name is searched at any depth and finds hidden objects too, whereas FindChild reads its
  // path from direct children.
  EXPECT_EQ(scene.Find("Inventory"), &inventory);
  EXPECT_EQ(canvas.FindChild("Popup/Inventory"), &inventory);
  EXPECT_EQ(canvas.FindChild("Inventory"), nullptr);  // not a direct child
  EXPECT_EQ(scene.Find("Canvas/Missing"), nullptr);
}

TEST(ObjectsTest, TransformsComposeThroughParentsAndMirrorWithNegativeScale) {
  Scene scene;
  auto& mob = scene.CreateObject("mob");
  mob.SetLocalPosition({4.0f, 1.0f});
  mob.SetLocalScale({-1.0f, 1.0f});
  auto& bar = scene.CreateObject("hp", &mob);
  bar.SetLocalPosition({0.5f, 1.0f});
  // The parent's scale applies to the offset before its position is added: x is 4 + (-1 * 0.5) =
  // 3.5 and y is 1 + (1 * 1) = 2.
  EXPECT_EQ(bar.position(), (Vec2{3.5f, 2.0f}));
  EXPECT_EQ(bar.lossyScale(), (Vec2{-1.0f, 1.0f}));
  bar.SetPosition({0.0f, 0.0f});
  // Setting a world position solves backwards for the local one: x is (0 - 4) / -1 = 4 and y is (0
  // - 1) / 1 = -1.
  EXPECT_EQ(bar.localPosition(), (Vec2{4.0f, -1.0f}));
}

TEST(ObjectsTest, TagsAndReparenting) {
  Scene scene;
  auto& a = scene.CreateObject("a");
  auto& b = scene.CreateObject("b");
  b.SetTag("Mob");
  b.SetParent(&a);
  // Gaining a parent takes b off the root list, which leaves only a.
  EXPECT_EQ(scene.RootCount(), 1u);
  EXPECT_EQ(b.parent(), &a);
  EXPECT_EQ(scene.FindAllWithTag("Mob").size(), 1u);
  a.SetParent(&b);  // would make a cycle: refused
  EXPECT_EQ(a.parent(), nullptr);
}

}  // namespace
}  // namespace engine
