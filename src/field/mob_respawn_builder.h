#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace dotori {

// The field's mob spawner, "MobRespawn". It finds the map's "Respawn Points" and "Mob Folder"
// by name when it starts, so it goes with the field map. The mob and hit effect templates are
// registered here too, so a scene with a spawner always has them.
engine::GameObject& BuildMobRespawn(engine::Scene& scene);

}  // namespace dotori
