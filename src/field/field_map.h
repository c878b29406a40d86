#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace dotori {

// The map shared by the field, the boss arena and the time-attack arena: the background, the
// solid floor ("Ground"), the one-way platforms ("Block"), the walls, the camera that follows
// the character, the mob spawn points and folders, and auto-play's four waypoints.
engine::GameObject& BuildFieldMap(engine::Scene& scene);

}  // namespace dotori
