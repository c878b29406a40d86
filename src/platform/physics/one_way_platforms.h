#pragma once

// Private to the physics layer.

#include <unordered_map>

#include "platform/physics/box2d_glue.h"

namespace engine::physics_detail {

// Box2D's contact listener: makes objects tagged "Block" one-way. A contact with a platform is
// switched off in every PreSolve while the body passes through: from the moment it first
// touches with its bottom below the platform's top (it came from below or from the side) until
// its bottom is back above the top, and all the while the body is dropping through on purpose.
// A body that comes down from above lands. Nothing here calls game code.
class OneWayPlatforms : public b2ContactListener {
 public:
  // How far a body's bottom may sit below a platform's top and still stand on it.
  static constexpr float kTolerance = 0.02f;

  void SetStep(float dt) { dt_ = dt; }
  void PreSolve(b2Contact* contact, const b2Manifold* old_manifold) override;
  void EndContact(b2Contact* contact) override;

 private:
  float dt_ = 0.02f;
  std::unordered_map<const b2Contact*, bool> passing_;  // touching platform contacts only
};

}  // namespace engine::physics_detail
