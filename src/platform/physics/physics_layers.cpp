/*
 * Maps layers to names and back, and builds the matrix of which layers meet. A row of the matrix
 * is a bit mask of the layers that its own layer meets, and Set writes both rows of a pair, so the
 * matrix stays symmetric.
 */
#include "platform/physics/physics_layers.h"

namespace engine {
namespace {

// In the order of the PhysicsLayer values: both lookups take a name's place here as the layer's
// number.
constexpr std::array<std::string_view, kPhysicsLayerCount> kNames = {
    "Default", "Player", "Mob", "Drop", "Ground", "Block", "Wall", "Trigger", "MobAttack"};

}  // namespace

std::string_view LayerName(PhysicsLayer layer) {
  const auto index = static_cast<std::size_t>(layer);
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<PhysicsLayer> LayerFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<PhysicsLayer>(i);
  }
  return std::nullopt;
}

CollisionMatrix CollisionMatrix::AllCollide() {
  CollisionMatrix m;
  m.rows_.fill(kAllLayers);
  return m;
}

CollisionMatrix CollisionMatrix::Defaults() {
  using L = PhysicsLayer;
  CollisionMatrix m = AllCollide();
  for (L other : {L::Default, L::Player, L::Mob, L::Drop}) m.Set(L::Drop, other, false);
  m.Set(L::Mob, L::Mob, false);
  m.Set(L::Mob, L::Player, false);
  m.Set(L::Trigger, L::Trigger, false);
  // Clears MobAttack against itself too; its Player bit stays set only because the matrix began as
  // AllCollide.
  for (std::size_t i = 0; i < kPhysicsLayerCount; ++i) {
    if (static_cast<L>(i) != L::Player) m.Set(L::MobAttack, static_cast<L>(i), false);
  }
  for (L a : {L::Ground, L::Block, L::Wall}) {
    for (L b : {L::Ground, L::Block, L::Wall}) m.Set(a, b, false);
  }
  return m;
}

void CollisionMatrix::Set(PhysicsLayer a, PhysicsLayer b, bool collide) {
  if (collide) {
    rows_[Index(a)] |= LayerBit(b);
    rows_[Index(b)] |= LayerBit(a);
  } else {
    rows_[Index(a)] &= ~LayerBit(b);
    rows_[Index(b)] &= ~LayerBit(a);
  }
}

}  // namespace engine
