/*
 * Builds the whole playfield from the constants in field_layout, field_framing and field_art.
 * BuildFieldMap opens one build, creates the camera, then the map object with scenery and
 * colliders under it, and closes the build after adding the point and spawn folders. Those folders
 * and the camera are scene objects of their own, not children of the returned map. Colliders and
 * pictures are laid out separately from the same edges, so a changed edge moves both.
 */
#include "field/field_map.h"

#include <cstddef>
#include <string>

#include "field/camera_controller.h"
#include "field/field_art.h"
#include "field/field_framing.h"
#include "field/field_layout.h"
#include "field/field_names.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_layers.h"
#include "platform/render/camera2d.h"
#include "platform/render/sprite_renderer.h"

namespace dotori {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace layout = field_layout;

constexpr engine::Color kSky{120, 176, 222, 255};
constexpr int kBackgroundOrder = -100;
constexpr int kTerrainOrder = -10;
// The floor's body reaches well below the visible ground and beyond the walls.
constexpr float kFloorThickness = 2.0f;
constexpr float kFloorHalfWidth = 14.0f;
constexpr float kFloorDepthRows = 5.0f;
// The camera follows the character to the walls, so the ground is drawn as far as a wide screen
// can see past them.
constexpr float kFloorArtHalfWidth = 24.0f;
constexpr float kWallThickness = 1.0f;
constexpr float kWallHeight = 30.0f;
// The platform picture is 12 pixels tall at 32 per unit.
constexpr float kPlatformTileHeight = 12.0f / 32.0f;

// "RespawnPoint07" with two digits, "Waypoint3" with one.
std::string Numbered(const char* prefix, std::size_t i, bool two_digits) {
  std::string digits = std::to_string(i);
  // With two digits 7 becomes "07" and 10 stays "10"; without, 3 stays "3".
  if (two_digits && digits.size() < 2) digits.insert(0, 1, '0');
  return std::string(prefix) + digits;
}

// `at` is in world units even when the parent sits elsewhere, as a platform does. Place the parent
// before adding its tiles, since moving it later would carry them along.
void AddTile(GameObject& parent, const char* sprite, Vec2 at) {
  GameObject& tile = parent.scene().CreateObject("Tile", &parent);
  tile.SetPosition(at);
  tile.AddComponent<engine::SpriteRenderer>(sprite).SetSortingOrder(kTerrainOrder);
}

void BuildCamera(engine::Scene& scene) {
  GameObject& camera = scene.CreateObject(field_names::kCamera);
  auto& view = camera.AddComponent<engine::Camera2D>();
  view.SetOrthographicSize(field_framing::kViewHalfHeight);
  view.SetBackgroundColor(kSky);
  auto& follow = camera.AddComponent<CameraController>();
  follow.frame_lowest_y = field_framing::kCameraLowestY;
  follow.frame_highest_y = field_framing::kCameraHighestY;
  follow.target_above_camera = field_framing::kCharacterAboveCamera;
  // The starting height is asked for after the three framing values are set, because the follower
  // has to know its limits to give a goal.
  camera.SetPosition({layout::kCharacterStart.x, follow.GoalY(layout::kCharacterStart.y)});
}

void BuildBackground(GameObject& map) {
  GameObject& background = map.scene().CreateObject("Background", &map);
  // One picture is about 17.78 * 1.5 = 26.67 units wide, so the three side by side cover roughly
  // -40 to 40.
  const float width = field_art::kBackgroundWidth * field_art::kBackgroundScale;
  for (int i = -1; i <= 1; ++i) {
    GameObject& piece = map.scene().CreateObject("Sky", &background);
    piece.SetPosition({static_cast<float>(i) * width, 1.2f});
    piece.SetLocalScale({field_art::kBackgroundScale, field_art::kBackgroundScale});
    piece.AddComponent<engine::SpriteRenderer>(field_art::kBackground).SetSortingOrder(kBackgroundOrder);
  }
}

void BuildFloor(GameObject& map) {
  GameObject& floor = map.scene().CreateObject(field_names::kFloor, &map);
  // GroundSensor tells the floor from a platform by the tags "Ground" and "Block", so a renamed
  // tag would stop the character from landing.
  floor.SetTag("Ground");
  // The box is centred on its position, so it is lowered by half its thickness: -3.8 - 1.0 = -4.8
  // puts its top exactly at the floor line.
  floor.SetPosition({0.0f, layout::kFloorTop - kFloorThickness * 0.5f});
  floor.AddComponent<engine::BoxCollider2D>(Vec2{2.0f * kFloorHalfWidth, kFloorThickness})
      .SetLayer(engine::PhysicsLayer::Ground);
  GameObject& tiles = map.scene().CreateObject("Floor Tiles", &map);
  // Tile centres run from -23.5 to 23.5, which makes 48 columns. Each has one surface tile centred
  // at -4.3 and five fill tiles below it, from -5.3 to -9.3.
  for (float x = -kFloorArtHalfWidth + 0.5f; x < kFloorArtHalfWidth; x += 1.0f) {
    AddTile(tiles, field_art::kFloorTile, {x, layout::kFloorTop - 0.5f});
    for (float row = 1.0f; row <= kFloorDepthRows; row += 1.0f) {
      AddTile(tiles, field_art::kFloorFill, {x, layout::kFloorTop - 0.5f - row});
    }
  }
}

void BuildPlatforms(GameObject& map) {
  for (std::size_t i = 0; i < layout::kPlatforms.size(); ++i) {
    const layout::PlatformSpan& span = layout::kPlatforms[i];
    GameObject& platform = map.scene().CreateObject(Numbered("Platform", i, false), &map);
    platform.SetTag("Block");
    // For the lowest platform this gives the centre (0, -1.125), with a box 16 wide whose top lies
    // at -1.0.
    platform.SetPosition({(span.left + span.right) * 0.5f, span.top - layout::kPlatformThickness * 0.5f});
    platform.AddComponent<engine::BoxCollider2D>(Vec2{span.right - span.left, layout::kPlatformThickness})
        .SetLayer(engine::PhysicsLayer::Block);
    // One tile per unit from the left edge: the span -6.5 to -1.5 gets five, at -6 to -2. A span
    // has to be a whole number of units wide for the last tile to end flush with the collider.
    for (float x = span.left + 0.5f; x < span.right; x += 1.0f) {
      AddTile(platform, field_art::kPlatformTile, {x, span.top - kPlatformTileHeight * 0.5f});
    }
  }
}

void BuildWalls(GameObject& map) {
  for (float side : {-1.0f, 1.0f}) {
    GameObject& wall = map.scene().CreateObject(side < 0.0f ? "Wall Left" : "Wall Right", &map);
    // The inner faces lie at -10 and 10. Both sides use kRightEnd, which works because kLeftEnd is
    // its mirror image. The centre height of 9.2 makes the wall run from -5.8 to 24.2, so it
    // starts 2 units below the floor's top and leaves no gap there.
    wall.SetPosition({side * (layout::kRightEnd + kWallThickness * 0.5f), layout::kFloorTop + kWallHeight * 0.5f - 2.0f});
    wall.AddComponent<engine::BoxCollider2D>(Vec2{kWallThickness, kWallHeight}).SetLayer(engine::PhysicsLayer::Wall);
  }
}

// A point's place in the array becomes the number in its name, so reordering the array renumbers
// the points for whoever finds them by name.
void BuildPointFolder(engine::Scene& scene, const char* folder_name, const char* prefix, bool two_digits,
                      const Vec2* points, std::size_t count) {
  GameObject& folder = scene.CreateObject(folder_name);
  for (std::size_t i = 0; i < count; ++i) {
    scene.CreateObject(Numbered(prefix, i, two_digits), &folder).SetPosition(points[i]);
  }
}

}  // namespace

GameObject& BuildFieldMap(engine::Scene& scene) {
  scene.BeginBuild();
  BuildCamera(scene);
  GameObject& map = scene.CreateObject(field_names::kMap);
  BuildBackground(map);
  BuildFloor(map);
  BuildPlatforms(map);
  BuildWalls(map);
  BuildPointFolder(scene, field_names::kRespawnPoints, field_names::kRespawnPointPrefix, true,
                   layout::kSpawnPoints.data(), layout::kSpawnPoints.size());
  BuildPointFolder(scene, field_names::kAutoPlayPoints, field_names::kWaypointPrefix, false,
                   layout::kWaypoints.data(), layout::kWaypoints.size());
  scene.CreateObject(field_names::kMobFolder);
  scene.CreateObject(field_names::kEffectFolder);
  scene.EndBuild();
  return map;
}

}  // namespace dotori
