/*
 * Checks that asking a game object for a component by type gives the same answer as a run-time
 * cast, down to the pointer address. A small class family is built for this, with one class whose
 * component part is not its first base. The table-driven test adds one component per scene and
 * queries it through each type in turn; the others cover search order, a component that belongs to
 * no object, and the type numbers. The first test runs its table twice within the process, because
 * lookups may answer later from what earlier ones learnt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component_as.h"
#include "platform/core/scene.h"

namespace engine {
namespace {

// A small family: a base, two classes under it, one under those, an unrelated one, and an
// interface that is not a component (found through the run-time cast).
class Shape : public Component {
 public:
  virtual std::string Kind() const { return "shape"; }
};
class Round : public Shape {
 public:
  std::string Kind() const override { return "round"; }
};
class Square : public Shape {
 public:
  std::string Kind() const override { return "square"; }
};
class Named {
 public:
  virtual ~Named() = default;
  virtual std::string Title() const = 0;
};
// The component part does not come first, so a wrong pointer adjustment shows.
class Ball final : public Named, public Round {
 public:
  std::string Kind() const override { return "ball"; }
  std::string Title() const override { return "ball"; }
};
class Unrelated : public Component {};

struct LookupCase {
  const char* made_as;
  bool shape, round, square, ball, unrelated, named;
};

// The class has to be known at compile time to be added, so the table's text is mapped to a
// template call here. A name that matches none of the four falls through to Unrelated, so a
// misspelt row would silently test that class.
Component& AddByName(GameObject& o, const std::string& name) {
  if (name == "Shape") return o.AddComponent<Shape>();
  if (name == "Round") return o.AddComponent<Round>();
  if (name == "Square") return o.AddComponent<Square>();
  if (name == "Ball") return o.AddComponent<Ball>();
  return o.AddComponent<Unrelated>();
}

// Takes the object and component as const, then strips const from the component so that the cast
// can also target a non-const T. When T is Named the cast goes sideways from Component to an
// interface that does not derive from it, and this only works at run time.
template <class T>
void ExpectFound(const GameObject& o, const Component& made, bool expected, const char* what) {
  T* found = o.GetComponent<T>();
  EXPECT_EQ(found != nullptr, expected) << what;
  // The same object as the run-time cast gives, with the same pointer adjustment.
  EXPECT_EQ(found, dynamic_cast<T*>(const_cast<Component*>(&made))) << what;
}

TEST(ComponentLookupTest, FindsByOwnClassAndByEveryBaseAndNothingElse) {
  // The flags follow the order shape, round, square, ball, unrelated, named. Ball is a Round and
  // so a Shape, and it also implements Named, which gives true, true, false, true, false, true.
  const LookupCase cases[] = {
      {"Shape", true, false, false, false, false, false},
      {"Round", true, true, false, false, false, false},
      {"Square", true, false, true, false, false, false},
      {"Ball", true, true, false, true, false, true},
      {"Unrelated", false, false, false, false, true, false},
  };
  // Twice: the second pass answers from what the first one learnt.
  for (int pass = 0; pass < 2; ++pass) {
    for (const LookupCase& c : cases) {
      SCOPED_TRACE(std::string(c.made_as) + " pass " + std::to_string(pass));
      Scene scene;
      GameObject& o = scene.CreateObject("o");
      Component& made = AddByName(o, c.made_as);
      ExpectFound<Shape>(o, made, c.shape, "Shape");
      ExpectFound<Round>(o, made, c.round, "Round");
      ExpectFound<Square>(o, made, c.square, "Square");
      ExpectFound<Ball>(o, made, c.ball, "Ball");
      ExpectFound<Unrelated>(o, made, c.unrelated, "Unrelated");
      ExpectFound<Named>(o, made, c.named, "Named");
      ExpectFound<const Shape>(o, made, c.shape, "const Shape");
    }
  }
}

TEST(ComponentLookupTest, FirstMatchInOrderAndAllMatchesForPlurals) {
  Scene scene;
  GameObject& o = scene.CreateObject("o");
  o.AddComponent<Unrelated>();
  Square& square = o.AddComponent<Square>();
  Ball& ball = o.AddComponent<Ball>();
  Round& round = o.AddComponent<Round>();
  EXPECT_EQ(o.GetComponent<Shape>(), &square);
  // Ball is the first Round because it was added before the plain one. Its Round part lies behind
  // the Named part, so the cast shifts the address.
  EXPECT_EQ(o.GetComponent<Round>(), static_cast<Round*>(&ball));
  EXPECT_EQ(o.GetComponents<Round>(), (std::vector<Round*>{&ball, &round}));
  EXPECT_EQ(o.GetComponents<Shape>(), (std::vector<Shape*>{&square, &ball, &round}));
  GameObject& child = scene.CreateObject("child", &o);
  Round& inner = child.AddComponent<Round>();
  // The object's own matches come before those of its children.
  EXPECT_EQ(o.GetComponentsInChildren<Round>(), (std::vector<Round*>{&ball, &round, &inner}));
  // The search goes downwards only: the Square sits on the parent, so the child does not find it.
  EXPECT_EQ(child.GetComponentInChildren<Square>(), nullptr);
}

// A component built directly, not through AddComponent, never receives a type number, so the
// lookup cannot rely on numbers here.
TEST(ComponentLookupTest, AComponentMadeOutsideAnObjectIsAnsweredByTheCast) {
  Round loose;
  EXPECT_EQ(loose.concreteType(), kUnnumberedComponentType);
  EXPECT_EQ(ComponentAs<Shape>(loose), &loose);
  EXPECT_EQ(ComponentAs<Round>(loose), &loose);
  EXPECT_EQ(ComponentAs<Square>(loose), nullptr);
}

TEST(ComponentLookupTest, EachClassHasItsOwnNumber) {
  const ComponentTypeId ids[] = {ComponentTypeOf<Shape>(), ComponentTypeOf<Round>(), ComponentTypeOf<Square>(),
                                 ComponentTypeOf<Ball>(), ComponentTypeOf<Unrelated>()};
  for (std::size_t i = 0; i < std::size(ids); ++i) {
    EXPECT_NE(ids[i], kUnnumberedComponentType);
    // Starting at i + 1 compares each pair once and never a number with itself.
    for (std::size_t j = i + 1; j < std::size(ids); ++j) EXPECT_NE(ids[i], ids[j]) << i << " " << j;
  }
  EXPECT_EQ(ComponentTypeOf<Round>(), ComponentTypeOf<Round>());
}

}  // namespace
}  // namespace engine
