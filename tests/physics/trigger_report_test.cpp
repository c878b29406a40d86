/*
 * Checks that an overlap is reported to both sides as one enter, a stay for each step and one
 * exit, however it comes to an end. A test builds a zone and a body, hangs a ContactLog on both,
 * runs frames and compares what the logs gathered. Some tests set a log's hook, which runs inside
 * a report and so changes the scene in the middle of a physics step. The parameterised fixture
 * puts one and the same overlap through a table of endings, and the last tests turn to solid
 * contacts and stopped time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "physics_test_scene.h"

namespace physics_test {
namespace {

using engine::BoxCollider2D;
using engine::Rigidbody2D;

class TriggerReportTest : public PhysicsSceneTest {
 protected:
  // A zone and a floating body that sits inside it from the start.
  void BuildOverlap() {
    scene.BeginBuild();
    zone_ = &Zone({0.0f, 0.0f}, {2.0f, 2.0f});
    zone_log_ = &zone_->AddComponent<ContactLog>();
    body_ = &scene.CreateObject("Body");
    auto& rb = body_->AddComponent<Rigidbody2D>();
    // Without gravity or a starting velocity the body stays put, so the overlap lasts until a test
    // ends it.
    rb.SetGravityScale(0.0f);
    body_->AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    body_log_ = &body_->AddComponent<ContactLog>();
    scene.EndBuild();
  }

  // Null until BuildOverlap runs; a test that builds its own scene leaves them so.
  GameObject* zone_ = nullptr;
  GameObject* body_ = nullptr;
  ContactLog* zone_log_ = nullptr;
  ContactLog* body_log_ = nullptr;
};

TEST_F(TriggerReportTest, BodyCrossingZoneHearsStayEveryStepAndOneEndOnBothSides) {
  scene.BeginBuild();
  GameObject& zone = Zone({0.0f, 0.0f}, {2.0f, 2.0f});
  auto& zone_log = zone.AddComponent<ContactLog>();
  GameObject& body = scene.CreateObject("Body");
  body.SetPosition({-4.0f, 0.0f});
  auto& rb = body.AddComponent<Rigidbody2D>();
  rb.SetGravityScale(0.0f);
  // From x = -4 at 5 units a second the edges meet at -1.25 after 0.55 s and part at 1.25 after
  // 1.05 s, so two seconds cover the whole crossing.
  rb.SetVelocity({5.0f, 0.0f});
  body.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
  auto& body_log = body.AddComponent<ContactLog>();
  scene.EndBuild();

  Seconds(2.0f);

  for (ContactLog* log : {&zone_log, &body_log}) {
    // Sequence folds a run of equal moments into one word, so some 25 stays read as a single one
    // here.
    EXPECT_EQ(log->Sequence(), "trigger-enter trigger-stay trigger-exit");
    EXPECT_EQ(log->Count("trigger-enter"), 1);
    EXPECT_EQ(log->Count("trigger-exit"), 1);
    // The overlap spans 2.5 units at 5 units a second: about 25 steps, each reported once.
    const auto stays = log->Steps("trigger-stay");
    ASSERT_GE(stays.size(), 24u);
    ASSERT_LE(stays.size(), 26u);
    for (std::size_t i = 1; i < stays.size(); ++i) EXPECT_EQ(stays[i], stays[i - 1] + 1);
    // The first stay shares its step with the enter, while the exit comes in the first step
    // without a stay.
    EXPECT_EQ(log->Steps("trigger-enter").front(), stays.front());
    EXPECT_EQ(log->Steps("trigger-exit").front(), stays.back() + 1);
  }
  EXPECT_EQ(zone_log.entries.front().other, "Body");
  EXPECT_EQ(body_log.entries.front().other, "Zone");
}

TEST_F(TriggerReportTest, EveryRunningComponentOfTheObjectHearsButNotSwitchedOffOnes) {
  BuildOverlap();
  auto& second = zone_->AddComponent<ContactLog>();
  auto& off = zone_->AddComponent<ContactLog>();
  off.SetEnabled(false);
  Frames(5);
  EXPECT_EQ(zone_log_->Count("trigger-stay"), 5);
  EXPECT_EQ(second.Count("trigger-stay"), 5);
  EXPECT_EQ(off.entries.size(), 0u);
}

// The ways an overlap can end while it lasts, and who must hear the end.
struct EndCase {
  std::string name;
  std::function<void(GameObject& zone, GameObject& body)> end;
  bool from_inside_a_stay;  // done from the zone's OnTriggerStay rather than between frames
  // Exits each side must hear. A removed or hidden object hears none itself, though the other side
  // does; switching off a collider or moving away leaves both sides to hear one.
  int zone_exits;
  int body_exits;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class OverlapEndTest : public TriggerReportTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(OverlapEndTest, EndsExactlyOnceAndOnlyForThoseStillThere) {
  const EndCase& c = GetParam();
  BuildOverlap();
  Frames(3);
  ASSERT_EQ(zone_log_->Count("trigger-stay"), 3);
  if (c.from_inside_a_stay) {
    // The hook is called for other moments too, so it waits for a stay; the overlap then ends
    // while its step is still being reported.
    zone_log_->hook = [&](const std::string& moment, Collider2D&) {
      if (moment != "trigger-stay") return;
      zone_log_->hook = nullptr;
      c.end(*zone_, *body_);
    };
  } else {
    c.end(*zone_, *body_);
  }
  // Five steps in one frame, then more frames: the end must not repeat, nothing may follow it.
  scene.Tick(0.1f);
  Frames(10);

  // Looked up again by name because the ending may have removed the object; a side that is gone is
  // not checked.
  if (GameObject* zone = scene.Find("Zone")) {
    EXPECT_EQ(zone->GetComponent<ContactLog>()->Count("trigger-exit"), c.zone_exits) << "zone";
    // A repeated exit would be folded away here and is caught by the count above; this line
    // catches an enter or stay that follows the exit.
    EXPECT_EQ(zone->GetComponent<ContactLog>()->Sequence().find("trigger-exit trigger-"), std::string::npos);
  }
  if (GameObject* body = scene.Find("Body")) {
    EXPECT_EQ(body->GetComponent<ContactLog>()->Count("trigger-exit"), c.body_exits) << "body";
    EXPECT_EQ(body->GetComponent<ContactLog>()->Sequence().find("trigger-exit trigger-"), std::string::npos);
  }
}

// The last lambda turns each name into part of a test name, so names must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Ways, OverlapEndTest,
    ::testing::Values(
        EndCase{"BodyRemoved", [](GameObject&, GameObject& b) { b.Remove(); }, false, 1, 0},
        EndCase{"BodyRemovedInsideStay", [](GameObject&, GameObject& b) { b.Remove(); }, true, 1, 0},
        EndCase{"BodyHidden", [](GameObject&, GameObject& b) { b.SetActive(false); }, false, 1, 0},
        EndCase{"BodyHiddenInsideStay", [](GameObject&, GameObject& b) { b.SetActive(false); }, true, 1, 0},
        EndCase{"BodyColliderOff", [](GameObject&, GameObject& b) { b.GetComponent<BoxCollider2D>()->SetEnabled(false); },
                false, 1, 1},
        EndCase{"BodyColliderOffInsideStay",
                [](GameObject&, GameObject& b) { b.GetComponent<BoxCollider2D>()->SetEnabled(false); }, true, 1, 1},
        EndCase{"ZoneColliderOffInsideStay",
                [](GameObject& z, GameObject&) { z.GetComponent<BoxCollider2D>()->SetEnabled(false); }, true, 1, 1},
        EndCase{"BodyMovedAway", [](GameObject&, GameObject& b) { b.SetPosition({10.0f, 0.0f}); }, false, 1, 1},
        EndCase{"ZoneRemovedInsideStay", [](GameObject& z, GameObject&) { z.Remove(); }, true, 0, 1}),
    [](const ::testing::TestParamInfo<EndCase>& p) { return p.param.name; });

TEST_F(TriggerReportTest, RemovedBodyHearsNothingMoreWithinTheFrame) {
  BuildOverlap();
  Frames(2);
  zone_log_->hook = [&](const std::string& moment, Collider2D& other) {
    if (moment == "trigger-stay") other.gameObject().Remove();
  };
  scene.Tick(0.1f);  // five steps: the removal comes in the first, the object goes at the end
  EXPECT_EQ(zone_log_->Count("trigger-exit"), 1);
  EXPECT_EQ(zone_log_->Count("trigger-stay"), 3);  // two frames, then only the removing step
  EXPECT_EQ(scene.Find("Body"), nullptr);
}

TEST_F(TriggerReportTest, ColliderSwitchedBackOnBeginsAnewWithEnter) {
  BuildOverlap();
  Frames(2);
  auto& collider = *body_->GetComponent<BoxCollider2D>();
  collider.SetEnabled(false);
  Frames(3);
  collider.SetEnabled(true);
  Frames(2);
  EXPECT_EQ(zone_log_->Sequence(), "trigger-enter trigger-stay trigger-exit trigger-enter trigger-stay");
  EXPECT_EQ(body_log_->Sequence(), "trigger-enter trigger-stay trigger-exit trigger-enter trigger-stay");
  // Two stays before the gap and two after it; the three frames with the collider off add none.
  EXPECT_EQ(zone_log_->Count("trigger-stay"), 4);
}

TEST_F(TriggerReportTest, RepeatedVisitsPairEveryEnterWithOneExit) {
  BuildOverlap();
  // No frame runs before the first move, so the starting overlap is not an extra visit. Each round
  // spends three frames inside, which makes 4 × 3 = 12 stays.
  for (int visit = 0; visit < 4; ++visit) {
    body_->SetPosition({0.0f, 0.0f});
    Frames(3);
    body_->SetPosition({5.0f, 0.0f});
    Frames(3);
  }
  EXPECT_EQ(zone_log_->Count("trigger-enter"), 4);
  EXPECT_EQ(zone_log_->Count("trigger-exit"), 4);
  EXPECT_EQ(zone_log_->Count("trigger-stay"), 12);  // a move by hand counts from the next step
  EXPECT_EQ(zone_log_->Sequence(),
            "trigger-enter trigger-stay trigger-exit trigger-enter trigger-stay trigger-exit "
            "trigger-enter trigger-stay trigger-exit trigger-enter trigger-stay trigger-exit");
}

TEST_F(TriggerReportTest, HandlersMayCreateAndRemoveBodiesInsideTheirMoments) {
  BuildOverlap();
  int spawned = 0;
  // Each enter puts a new body in the zone and removes the one that entered, so the handler sets
  // off its own next call until three have been made.
  zone_log_->hook = [&](const std::string& moment, Collider2D& other) {
    if (moment != "trigger-enter" || spawned >= 3) return;
    ++spawned;
    GameObject& next = scene.CreateObject("Body");
    next.SetPosition({0.0f, 0.5f});
    next.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
    next.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    next.AddComponent<ContactLog>();
    other.gameObject().Remove();
    other.SetEnabled(false);
  };
  Frames(10);
  EXPECT_EQ(spawned, 3);
  // The first body and three newcomers enter, 1 + 3 = 4. The last one finds the limit reached and
  // stays, which leaves 3 exits.
  EXPECT_EQ(zone_log_->Count("trigger-enter"), 4);
  EXPECT_EQ(zone_log_->Count("trigger-exit"), 3);
}

TEST_F(TriggerReportTest, SolidContactsBeginAndEndOnce) {
  scene.BeginBuild();
  GameObject& floor = Floor();
  auto& floor_log = floor.AddComponent<ContactLog>();
  GameObject& box = scene.CreateObject("Box");
  box.SetPosition({0.0f, -2.0f});
  box.AddComponent<Rigidbody2D>();
  box.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
  auto& box_log = box.AddComponent<ContactLog>();
  scene.EndBuild();
  Seconds(2.0f);
  // Solid contacts log no stay: resting on the floor adds nothing after the enter.
  EXPECT_EQ(box_log.Sequence(), "collision-enter");
  EXPECT_EQ(floor_log.Sequence(), "collision-enter");
  box.SetPosition({0.0f, 2.0f});
  Frames(2);
  EXPECT_EQ(box_log.Sequence(), "collision-enter collision-exit");
  EXPECT_EQ(floor_log.Count("collision-exit", "Box"), 1);
}

TEST_F(TriggerReportTest, NoReportsWhileTimeStands) {
  BuildOverlap();
  Frames(2);
  // The time scale is static and not part of this scene, so it is set back to 1 before the test
  // ends.
  engine::Time::SetTimeScale(0.0f);
  Frames(10);
  engine::Time::SetTimeScale(1.0f);
  EXPECT_EQ(zone_log_->Count("trigger-stay"), 2);
}

}  // namespace
}  // namespace physics_test
