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
// n; 8 and 9 the lingering tails of skills 3 and 5), its boxes and its look.
struct AreaSpec {
  int slot;
  std::vector<AreaBox> boxes;
  // A lingering area hits with ContinuousSkill every `skill_term` seconds and sends
  // `lingering_type`; the others hit with PlayerAttackCollider.
  bool lingering = false;
  int lingering_type = 0;
  float skill_term = 0.0f;
  // The skill whose look the area wears (0: none, the basic swing shows only the character).
  int look = 0;
  engine::Color tint = engine::Color::White();
};

inline constexpr int kLingeringSkill3Slot = 8;
inline constexpr int kLingeringSkill5Slot = 9;

// Ahead of the character, the reach of each area grows with the skill.
inline const std::vector<AreaSpec>& Areas() {
  static const std::vector<AreaSpec> areas = {
      // Basic swing: a short reach ahead.
      {0, {{{-0.9f, 0.1f}, {1.6f, 1.4f}}}},
      // Skill 1, front: a longer reach ahead.
      {1, {{{-1.9f, 0.2f}, {3.0f, 1.6f}}}, false, 0, 0.0f, 1, {255, 244, 170, 170}},
      // Skill 2, both sides: the same reach ahead and behind.
      {2, {{{-1.9f, 0.2f}, {3.0f, 1.6f}}, {{1.9f, 0.2f}, {3.0f, 1.6f}}}, false, 0, 0.0f, 2, {255, 170, 80, 170}},
      // Skill 3, narrow and continuous: an opening hit close ahead, then a lingering tail.
      {3, {{{-1.1f, 0.1f}, {1.4f, 1.2f}}}, false, 0, 0.0f, 3, {120, 230, 255, 180}},
      // Skill 4, wide: a broad box around the character, above and below included.
      {4, {{{0.0f, 0.6f}, {9.0f, 3.0f}}}, false, 0, 0.0f, 4, {190, 120, 255, 150}},
      // Skill 5, front and continuous: an opening hit far ahead, then a lingering tail.
      {5, {{{-2.4f, 0.3f}, {4.0f, 1.8f}}}, false, 0, 0.0f, 5, {255, 90, 90, 170}},
      // Skill 6, short and fierce: held ahead long enough for three full hits.
      {6, {{{-1.6f, 0.3f}, {2.6f, 1.8f}}}, false, 0, 0.0f, 6, {220, 30, 60, 190}},
      // Skill 7, the whole map: wider and taller than the map wherever the character stands.
      {7, {{{0.0f, 0.0f}, {44.0f, 16.0f}}}, false, 0, 0.0f, 7, {255, 215, 60, 90}},
      {kLingeringSkill3Slot, {{{-1.1f, 0.1f}, {1.4f, 1.2f}}}, true, 3, 0.2f, 3, {120, 230, 255, 120}},
      {kLingeringSkill5Slot, {{{-2.4f, 0.3f}, {4.0f, 1.8f}}}, true, 5, 0.25f, 5, {255, 90, 90, 120}},
  };
  return areas;
}

}  // namespace dotori::attack_area_layout
