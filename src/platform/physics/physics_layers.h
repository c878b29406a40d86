#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Collision layers. Each collider sits on one layer; the collision matrix says which layers meet
// (solid contacts and trigger overlaps alike).
enum class PhysicsLayer : std::uint8_t {
  Default,
  Player,   // the character's body
  Mob,      // monster and boss bodies
  Drop,     // coins, items and equipment lying on the map
  Ground,   // the solid floor
  Block,    // one-way platforms
  Wall,     // the walls beyond the map's ends
  Trigger,  // sensing areas: attacks, pick-up, ground sensor, falling obstacles
  MobAttack,  // a mob's touch, which only the character's body feels
};

inline constexpr std::size_t kPhysicsLayerCount = 9;

using LayerMask = std::uint32_t;

constexpr LayerMask LayerBit(PhysicsLayer layer) { return LayerMask{1} << static_cast<unsigned>(layer); }

template <class... Layers>
constexpr LayerMask LayersOf(Layers... layers) {
  return (LayerBit(layers) | ... | LayerMask{0});
}

inline constexpr LayerMask kAllLayers = (LayerMask{1} << kPhysicsLayerCount) - 1;

std::string_view LayerName(PhysicsLayer layer);
std::optional<PhysicsLayer> LayerFromName(std::string_view name);

// Which layers meet. Symmetric: setting (a, b) sets (b, a).
class CollisionMatrix {
 public:
  // Everything meets everything, except: drops meet only the floor, platforms, walls and
  // sensing areas (not each other, not bodies); monsters pass through each other and through
  // the character (contact damage comes from their trigger areas); sensing areas do not sense
  // each other; the map's static pieces never meet one another; a mob's touch meets only the
  // character's body (a crowd walking over the drops would otherwise test every pair each step).
  static CollisionMatrix Defaults();
  static CollisionMatrix AllCollide();

  bool Collides(PhysicsLayer a, PhysicsLayer b) const { return (rows_[Index(a)] & LayerBit(b)) != 0; }
  void Set(PhysicsLayer a, PhysicsLayer b, bool collide);
  LayerMask MaskOf(PhysicsLayer layer) const { return rows_[Index(layer)]; }

 private:
  static std::size_t Index(PhysicsLayer layer) { return static_cast<std::size_t>(layer); }
  std::array<LayerMask, kPhysicsLayerCount> rows_{};
};

}  // namespace engine
