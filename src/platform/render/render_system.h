#pragma once

#include <memory>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/scene_service.h"
#include "platform/render/canvas_mapping.h"
#include "platform/render/canvas_pass.h"
#include "platform/render/render_device.h"
#include "platform/render/world_view.h"

namespace engine {

class Camera2D;
class Scene;
class SpriteRenderer;

// Draws the scene: the world's sprites through the active camera, by sorting order and then
// creation order, then the canvas passes (the UI) over them, by their order.
class RenderSystem : public SceneService {
 public:
  explicit RenderSystem(Scene& scene);
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // A whole frame: clear to the camera's background, draw, present.
  void DrawFrame(RenderDevice& device);
  // The world and the canvas into the frame the caller began (so it can take a screenshot
  // before presenting).
  void Draw(RenderDevice& device);
  Color ClearColor() const;

  // The UI (or any overlay) registers here and stays drawn while the registration lives.
  [[nodiscard]] CanvasPassRegistration AddCanvasPass(CanvasPass& pass, int order = 0);

  // The camera that draws: the most recently enabled one; nullptr means a view at the origin
  // with the default half-height.
  Camera2D* ActiveCamera() const;
  WorldView View(int output_width, int output_height) const;

  // The sprites in the order they draw.
  std::vector<SpriteRenderer*> DrawOrder();
  std::size_t SpriteCount() const { return sprites_.size(); }

  // Components register themselves while enabled.
  void Add(SpriteRenderer& sprite);
  void Remove(SpriteRenderer& sprite);
  void AddCamera(Camera2D& camera);
  void RemoveCamera(Camera2D& camera);

 private:
  void DrawWorld(RenderDevice& device, const WorldView& view);
  void DrawCanvas(RenderDevice& device, const CanvasMapping& mapping);
  void SortSprites();

  std::vector<ComponentRef<SpriteRenderer>> sprites_;
  std::vector<ComponentRef<Camera2D>> cameras_;
  std::shared_ptr<detail::CanvasPassList> passes_;
};

}  // namespace engine
