#pragma once

namespace engine {

class Scene;

// A per-scene subsystem (physics, drawing, UI) created on first use and rebuilt with the scene.
class SceneService {
 public:
  virtual ~SceneService() = default;
  // Runs at each fixed step before the components' fixed steps (physics, then triggers).
  virtual void FixedStep(float /*dt*/) {}
  // Runs once a frame after the components' updates and due tasks, before removals.
  virtual void LateFrame() {}
};

}  // namespace engine
