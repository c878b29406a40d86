#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace dotori {

// The field's drops: the folder they lie under ("Drop Folder") and MobItemDrop, which fills it
// from the mobs' kills. Registers the drop template too. Returns the folder.
engine::GameObject& BuildDropArea(engine::Scene& scene);

// The character's pick-up area (PlayerItemPick on a trigger that moves with it), under
// `character`. The HUD gives it its inventory-full notice.
engine::GameObject& BuildItemPickArea(engine::GameObject& character);

}  // namespace dotori
