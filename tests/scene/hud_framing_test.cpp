// The HUD against the field, from the layout alone: at every common window shape, with the camera
// anywhere its framing lets it go, no HUD part covers the floor or a platform where mobs walk, and
// every part lies on the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "field/camera_controller.h"
#include "field/field_framing.h"
#include "field/field_layout.h"
#include "field/field_names.h"
#include "main_scene_fixture.h"
#include "platform/render/camera2d.h"
#include "platform/render/canvas_mapping.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "scene/main_scene_paths.h"
#include "support/canvas_layout.h"

namespace dotori::testing {
namespace {

using engine::CanvasMapping;
using engine::GameObject;
using engine::RectF;
using engine::Vec2;
namespace framing = field_framing;
namespace layout = field_layout;

struct WindowShape {
  const char* name;
  int width;
  int height;
};
constexpr WindowShape kShapes[] = {
    {"16:9", 1280, 720}, {"16:9 large", 1920, 1080}, {"16:10", 1280, 800}, {"4:3", 1024, 768}, {"21:9", 2560, 1080},
};

// A surface mobs walk on: from its top up to everything a mob standing there draws.
struct Walkway {
  std::string name;
  float top;
};
std::vector<Walkway> Walkways() {
  std::vector<Walkway> out{{"floor", layout::kFloorTop}};
  for (std::size_t i = 0; i < layout::kPlatforms.size(); ++i) {
    out.push_back({"platform " + std::to_string(i), layout::kPlatforms[i].top});
  }
  return out;
}

// The canvas rows a world band covers. The camera follows the character sideways over the whole
// map, so a band may lie under any column: it spans the canvas's width.
RectF BandOnCanvas(const engine::Camera2D& camera, const WindowShape& shape, float bottom, float top) {
  const engine::WorldView view = camera.View(shape.width, shape.height);
  const CanvasMapping canvas(shape.width, shape.height);
  const float y_top = canvas.ToCanvas(view.ToOutput({0.0f, top})).y;
  const float y_bottom = canvas.ToCanvas(view.ToOutput({0.0f, bottom})).y;
  return {0.0f, y_top, CanvasMapping::kCanvasWidth, y_bottom - y_top};
}

bool Overlap(const RectF& a, const RectF& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class HudFramingTest : public MainSceneTest {
 protected:
  void SetUp() override { Load(); }

  // Every part the HUD draws, shown now or at some moment of play: its direct parts and the
  // controls one by one. The stick's touch area draws nothing; the stick it shows follows the thumb.
  std::vector<std::pair<std::string, RectF>> HudParts() {
    std::vector<std::pair<std::string, RectF>> parts;
    GameObject& hud = Object(paths::kHud);
    for (std::size_t i = 0; i < hud.ChildCount(); ++i) {
      GameObject& part = hud.Child(i);
      if (part.name() == field_names::kPlayerControls) {
        for (std::size_t j = 0; j < part.ChildCount(); ++j) {
          GameObject& control = part.Child(j);
          if (control.name() == field_names::kJoystick) continue;
          parts.emplace_back(control.name(), control.GetComponent<engine::UiRect>()->CanvasRect());
        }
        continue;
      }
      if (const auto* rect = part.GetComponent<engine::UiRect>()) parts.emplace_back(part.name(), rect->CanvasRect());
    }
    return parts;
  }

  // The camera's heights while the character stands on the floor, on the lower platform and on an
  // upper one, and both ends of the framed range.
  std::vector<float> CameraHeights() {
    const auto& follow = *Object(field_names::kCamera).GetComponent<CameraController>();
    std::vector<float> heights{follow.frame_lowest_y, follow.frame_highest_y};
    for (float surface : {layout::kFloorTop, layout::kPlatforms[0].top, layout::kPlatforms[1].top}) {
      heights.push_back(follow.GoalY(surface + layout::kStandingOffset));
    }
    return heights;
  }

  ::testing::AssertionResult HudLeavesTheFieldInView() {
    GameObject& camera_object = Object(field_names::kCamera);
    const auto& camera = *camera_object.GetComponent<engine::Camera2D>();
    const auto parts = HudParts();
    std::string faults;
    for (const auto& [part, rect] : parts) {
      if (rect.x < 0.0f || rect.y < 0.0f || rect.x + rect.w > CanvasMapping::kCanvasWidth ||
          rect.y + rect.h > CanvasMapping::kCanvasHeight) {
        faults += "\n  " + part + " reaches off the canvas";
      }
    }
    for (const WindowShape& shape : kShapes) {
      for (float camera_y : CameraHeights()) {
        camera_object.SetPosition({0.0f, camera_y});
        for (const Walkway& way : Walkways()) {
          const RectF band = BandOnCanvas(camera, shape, way.top, way.top + framing::kMobReach);
          const std::string where = std::string(shape.name) + ", camera at y " + std::to_string(camera_y) + ": ";
          if (band.y < 0.0f || band.y + band.h > CanvasMapping::kCanvasHeight) {
            faults += "\n  " + where + way.name + " lies off the canvas";
          }
          for (const auto& [part, rect] : parts) {
            if (Overlap(rect, band)) faults += "\n  " + where + part + " covers the " + way.name;
          }
        }
      }
    }
    if (faults.empty()) return ::testing::AssertionSuccess() << parts.size() << " parts";
    return ::testing::AssertionFailure() << "the HUD hides the field:" << faults;
  }
};

TEST_F(HudFramingTest, NoHudPartCoversTheFloorOrAPlatformAtAnyWindowShape) {
  const auto parts = HudParts();
  // The figures, the menu row, the names, the item and buff buttons, the bonus lines, the
  // notices and every control: a part left out of the walk would go unchecked.
  for (const char* expected : {paths::kStatusHud, paths::kMenuButtonsName, paths::kMapInfoName, paths::kMagnetButton,
                               paths::kRebirthButton, "PotionSlot", "buff button01", "buff button02",
                               paths::kBonusExpLines, paths::kInventoryFullAlert, paths::kBossClearButton,
                               paths::kAutoButton, field_names::kAttackButton, field_names::kJumpButton, "SkillButton01",
                               "SkillButton02", "SkillButton03"}) {
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](const auto& p) { return p.first == expected; }))
        << expected;
  }
  EXPECT_TRUE(HudLeavesTheFieldInView());
  // Squeezed into two strips, the parts still keep apart from one another.
  EXPECT_TRUE(test_support::OnTheCanvasWithoutOverlap(parts));
}

// Pressed at its centre, each HUD button takes the press itself: the item buttons of the bottom
// strip are not under the stick's touch area, which still takes a thumb over the world's lower left.
TEST_F(HudFramingTest, EachButtonInTheStripsTakesItsOwnPress) {
  Object(std::string(paths::kHud) + "/" + paths::kBossClearButton).SetActive(true);
  // Past the loading panel, which takes every press on the HUD for three seconds.
  RunFor(3.1f);
  auto& ui = scene().Service<engine::UiSystem>();
  const std::string hud = paths::kHud;
  const std::string controls = hud + "/" + field_names::kPlayerControls + "/";
  std::vector<std::string> buttons{hud + "/" + paths::kMagnetButton, hud + "/" + paths::kRebirthButton,
                                   hud + "/PotionSlot", hud + "/buff button01", hud + "/buff button02",
                                   hud + "/" + paths::kBossClearButton, hud + "/" + paths::kAutoButton,
                                   controls + field_names::kJumpButton, controls + field_names::kAttackButton};
  for (const char* skill : {"SkillButton01", "SkillButton02", "SkillButton03"}) buttons.push_back(controls + skill);
  for (const char* menu : {paths::kStatusButton, paths::kInventoryButton, paths::kSkillButton, paths::kShopButton,
                           paths::kBossButton, paths::kMapButton, paths::kAdsButton, paths::kSettingButton}) {
    buttons.push_back(std::string(paths::kMenuButtons) + "/" + menu);
  }
  for (const std::string& path : buttons) {
    GameObject& button = Object(path);
    const RectF r = button.GetComponent<engine::UiRect>()->CanvasRect();
    const GameObject* hit = ui.TopMostAt({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    bool inside = false;
    for (const GameObject* o = hit; o != nullptr; o = o->parent()) inside = inside || o == &button;
    EXPECT_TRUE(inside) << path << " is under " << (hit != nullptr ? hit->name() : std::string("nothing"));
  }
  const GameObject* thumb = ui.TopMostAt({300.0f, framing::kCanvasRows - framing::kHudBottomRows - 20.0f});
  ASSERT_NE(thumb, nullptr);
  EXPECT_EQ(thumb->name(), field_names::kJoystick);
}

// The check itself finds a part moved over the world, and one pushed off the canvas.
TEST_F(HudFramingTest, APlantedOverlapIsFound) {
  auto& magnet = *Object(std::string(paths::kHud) + "/" + paths::kMagnetButton).GetComponent<engine::UiRect>();
  const Vec2 at = magnet.anchoredPosition();
  magnet.SetAnchoredPosition(at + Vec2{0.0f, -40.0f});
  ::testing::AssertionResult covered = HudLeavesTheFieldInView();
  EXPECT_FALSE(covered);
  EXPECT_NE(std::string(covered.message()).find("MagnetButton covers the floor"), std::string::npos)
      << covered.message();

  magnet.SetAnchoredPosition(at + Vec2{-30.0f, 0.0f});
  ::testing::AssertionResult off = HudLeavesTheFieldInView();
  EXPECT_FALSE(off);
  EXPECT_NE(std::string(off.message()).find("MagnetButton reaches off the canvas"), std::string::npos)
      << off.message();

  magnet.SetAnchoredPosition(at);
  auto& menu = *Object(paths::kMenuButtons).GetComponent<engine::UiRect>();
  menu.SetAnchoredPosition(menu.anchoredPosition() + Vec2{0.0f, 80.0f});
  ::testing::AssertionResult menu_low = HudLeavesTheFieldInView();
  EXPECT_FALSE(menu_low);
  EXPECT_NE(std::string(menu_low.message()).find("MenuButtons covers the platform 1"), std::string::npos)
      << menu_low.message();
}

}  // namespace
}  // namespace dotori::testing
