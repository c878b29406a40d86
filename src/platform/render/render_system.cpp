/*
 * Turns lists of sprites, cameras and canvas passes into one frame. DrawFrame clears and presents
 * around Draw, which draws the world first and the canvas passes second, so the canvas covers the
 * world. Sprites and cameras are held as ComponentRef and checked before use. The pass list is
 * shared with the registrations handed out for it, which hold it weakly and so can be destroyed
 * after this system.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera2d.h"
#include "platform/render/graphics.h"
#include "platform/render/sprite_drawing.h"
#include "platform/render/sprite_renderer.h"

namespace engine {
namespace {

// The output area a placement may cover, rotation included.
RectF Bounds(const SpriteRenderer::Placement& p) {
  if (p.degrees == 0.0f) return p.dest;
  // Half the diagonal reaches the corners at any angle, so a square of that radius about the
  // centre covers the turned picture: a 30 by 40 dest gives r = 25 and a 50 by 50 box.
  const float r = std::sqrt(p.dest.w * p.dest.w + p.dest.h * p.dest.h) * 0.5f;
  const float cx = p.dest.x + p.dest.w * 0.5f;
  const float cy = p.dest.y + p.dest.h * 0.5f;
  return {cx - r, cy - r, 2.0f * r, 2.0f * r};
}

}  // namespace

RenderSystem::RenderSystem(Scene&) : passes_(std::make_shared<detail::CanvasPassList>()) {}

void RenderSystem::Add(SpriteRenderer& sprite) { sprites_.push_back(sprite.RefAs(&sprite)); }

void RenderSystem::Remove(SpriteRenderer& sprite) {
  std::erase_if(sprites_, [&sprite](const ComponentRef<SpriteRenderer>& r) { return r.Get() == &sprite; });
}

void RenderSystem::AddCamera(Camera2D& camera) { cameras_.push_back(camera.RefAs(&camera)); }

void RenderSystem::RemoveCamera(Camera2D& camera) {
  std::erase_if(cameras_, [&camera](const ComponentRef<Camera2D>& r) { return r.Get() == &camera; });
}

Camera2D* RenderSystem::ActiveCamera() const {
  // Walks back from the newest entry and skips refs whose camera is gone, so the one added before
  // it takes over.
  for (auto it = cameras_.rbegin(); it != cameras_.rend(); ++it) {
    if (Camera2D* camera = it->Get()) return camera;
  }
  return nullptr;
}

WorldView RenderSystem::View(int output_width, int output_height) const {
  if (const Camera2D* camera = ActiveCamera()) return camera->View(output_width, output_height);
  return WorldView({}, Camera2D::kDefaultHalfHeight, output_width, output_height);
}

Color RenderSystem::ClearColor() const {
  if (const Camera2D* camera = ActiveCamera()) return camera->backgroundColor();
  return Camera2D::kDefaultBackground;
}

CanvasPassRegistration RenderSystem::AddCanvasPass(CanvasPass& pass, int order) {
  // Ids start at 1, which leaves 0 to mean an inactive registration.
  const std::uint64_t id = passes_->next_id++;
  auto& entries = passes_->entries;
  // After every pass of the same order: registration order breaks ties.
  auto at = std::upper_bound(entries.begin(), entries.end(), order,
                             [](int o, const detail::CanvasPassList::Entry& e) { return o < e.order; });
  // With orders 0, 0, 5 in the list, a new 0 goes in at index 2.
  entries.insert(at, detail::CanvasPassList::Entry{order, id, &pass});
  return CanvasPassRegistration(passes_, id);
}

void RenderSystem::SortSprites() {
  // Dead refs must go first, because the comparison below dereferences Get() without a check.
  std::erase_if(sprites_, [](const ComponentRef<SpriteRenderer>& r) { return !r.Alive(); });
  std::stable_sort(sprites_.begin(), sprites_.end(), [](const auto& a, const auto& b) {
    const SpriteRenderer& x = *a.Get();
    const SpriteRenderer& y = *b.Get();
    if (x.sortingOrder() != y.sortingOrder()) return x.sortingOrder() < y.sortingOrder();
    return x.creationIndex() < y.creationIndex();
  });
}

std::vector<SpriteRenderer*> RenderSystem::DrawOrder() {
  SortSprites();
  std::vector<SpriteRenderer*> out;
  out.reserve(sprites_.size());
  for (const auto& r : sprites_) out.push_back(r.Get());
  return out;
}

void RenderSystem::DrawFrame(RenderDevice& device) {
  device.BeginFrame(ClearColor());
  Draw(device);
  device.EndFrame();
}

void RenderSystem::Draw(RenderDevice& device) {
  const int w = device.OutputWidth();
  const int h = device.OutputHeight();
  DrawWorld(device, View(w, h));
  DrawCanvas(device, CanvasMapping(w, h));
}

void RenderSystem::DrawWorld(RenderDevice& device, const WorldView& view) {
  SortSprites();
  SpriteRenderer::Placement placement;
  for (const auto& ref : sprites_) {
    SpriteRenderer* sprite = ref.Get();
    if (sprite == nullptr || !sprite->isActiveAndEnabled()) continue;
    if (!sprite->Place(view, placement) || !view.Visible(Bounds(placement))) continue;
    // Not null here, since Place answers false when there is no frame.
    const SpriteFrame* frame = sprite->Frame();
    DrawSpriteFrame(device, *frame, placement.dest, placement.degrees, placement.flip_x, placement.flip_y,
                    sprite->color());
  }
}

void RenderSystem::DrawCanvas(RenderDevice& device, const CanvasMapping& mapping) {
  // A pass may add or remove passes while drawing: walk a copy of the ids, look each one up.
  std::vector<std::uint64_t> ids;
  ids.reserve(passes_->entries.size());
  for (const auto& e : passes_->entries) ids.push_back(e.id);
  // A pass added during this loop waits for the next call, and one removed before its turn is not
  // found and is skipped.
  for (std::uint64_t id : ids) {
    const auto& entries = passes_->entries;
    auto it = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e.id == id; });
    if (it != entries.end()) it->pass->DrawCanvas(device, mapping);
  }
}

}  // namespace engine
