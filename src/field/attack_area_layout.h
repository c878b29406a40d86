#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/math.h"

namespace dotori::attack_area_layout {

// One trigger box of an area, in the character's frame. The art faces left, so "ahead" is -x;
// the root's mirroring turns it round with the character.
struct AreaBox {
  engine::Vec2 offset;
  engine::Vec2 size;
};

// An attack area: the slot the animation switches it by (0 the basic attack, n an area of skill
// n; 8 and 9 the lingering tails of skills 3 and 5) and its boxes. Its look is the character's
// skill animation and the hit effects on the mobs.
struct AreaSpec {
  int slot;
  std::vector<AreaBox> boxes;
  // A lingering area hits with ContinuousSkill every `skill_term` seconds and sends
  // `lingering_type`; the others hit with PlayerAttackCollider.
  bool lingering = false;
  int lingering_type = 0;
  float skill_term = 0.0f;
};

inline constexpr int kLingeringSkill3Slot = 8;
inline constexpr int kLingeringSkill5Slot = 9;

// Ahead of the character, the reach of each area grows with the skill.
inline const std::vector<AreaSpec>& Areas() {
  static const std::vector<AreaSpec> areas = {
      // Basic swing: a short reach ahead.
      {0, {{{-0.9f, 0.1f}, {1.6f, 1.4f}}}},
      // Skill 1, front: a longer reach ahead.
      {1, {{{-1.9f, 0.2f}, {3.0f, 1.6f}}}},
      // Skill 2, both sides: the same reach ahead and behind.
      {2, {{{-1.9f, 0.2f}, {3.0f, 1.6f}}, {{1.9f, 0.2f}, {3.0f, 1.6f}}}},
      // Skill 3, narrow and continuous: an opening hit close ahead, then a lingering tail.
      {3, {{{-1.1f, 0.1f}, {1.4f, 1.2f}}}},
      // Skill 4, wide: a broad box around the character, above and below included.
      {4, {{{0.0f, 0.6f}, {9.0f, 3.0f}}}},
      // Skill 5, front and continuous: an opening hit far ahead, then a lingering tail.
      {5, {{{-2.4f, 0.3f}, {4.0f, 1.8f}}}},
      // Skill 6, short and fierce: held ahead long enough for three full hits.
      {6, {{{-1.6f, 0.3f}, {2.6f, 1.8f}}}},
      // Skill 7, the whole map: wider and taller than the map wherever the character stands.
      {7, {{{0.0f, 0.0f}, {44.0f, 16.0f}}}},
      {kLingeringSkill3Slot, {{{-1.1f, 0.1f}, {1.4f, 1.2f}}}, true, 3, 0.2f},
      {kLingeringSkill5Slot, {{{-2.4f, 0.3f}, {4.0f, 1.8f}}}, true, 5, 0.25f},
  };
  return areas;
}

}  // namespace dotori::attack_area_layout
