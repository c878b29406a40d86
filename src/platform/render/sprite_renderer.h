#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/sprite_frame.h"
#include "platform/render/world_view.h"

namespace engine {

class SpriteRegistry;

// Draws one picture at its object's world position, rotation and scale. A negative scale on x
// (or y), anywhere up the hierarchy, mirrors the picture. The picture's size in world units is
// its pixel size / pixels per unit (default 32: a 32-pixel sprite is one unit; the camera shows
// ten units of height). Sprites draw by sorting order, then by creation order.
class SpriteRenderer : public Component {
 public:
  explicit SpriteRenderer(std::string sprite = {});

  // The resource path ("Images/Item/0001"); empty draws nothing.
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string path);
  // A region of a sprite sheet, in the sheet's pixels.
  void SetSprite(std::string path, std::optional<RectF> region);
  const std::optional<RectF>& region() const { return region_; }

  // Tint and opacity multiply the picture's colours.
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float opacity() const { return static_cast<float>(color_.a) / 255.0f; }
  void SetOpacity(float opacity) { color_ = Color::WithAlpha(color_, opacity); }

  int sortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order) { sorting_order_ = order; }
  std::uint64_t creationIndex() const { return creation_index_; }

  // Mirrors on top of what the scale's sign does.
  bool flipX() const { return flip_x_; }
  void SetFlipX(bool flip) { flip_x_ = flip; }
  bool flipY() const { return flip_y_; }
  void SetFlipY(bool flip) { flip_y_ = flip; }

  // Override the picture's own pivot (fractions from left and bottom) or pixels per unit.
  void SetPivot(std::optional<Vec2> pivot) { pivot_ = pivot; }
  void SetPixelsPerUnit(std::optional<float> ppu) { ppu_ = ppu; }

  // Draws the magenta box even without a picture (what a missing template shows).
  void SetPlaceholder(bool placeholder) { placeholder_ = placeholder; }
  bool placeholder() const { return placeholder_; }

  // Where the picture lands on the output for a view: the rectangle before rotation, the
  // rotation in degrees clockwise on screen, and the mirroring. False when nothing draws.
  struct Placement {
    RectF dest;
    float degrees = 0.0f;
    bool flip_x = false;
    bool flip_y = false;
  };
  bool Place(const WorldView& view, Placement& out);
  // The frame this renderer shows; the placeholder frame when missing.
  const SpriteFrame* Frame();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string sprite_;
  std::optional<RectF> region_;
  Color color_ = Color::White();
  int sorting_order_ = 0;
  std::uint64_t creation_index_;
  bool flip_x_ = false;
  bool flip_y_ = false;
  bool placeholder_ = false;
  std::optional<Vec2> pivot_;
  std::optional<float> ppu_;
  // The looked-up frame, valid while the graphics generation stays the same.
  const SpriteFrame* frame_ = nullptr;
  unsigned frame_generation_ = 0;
};

}  // namespace engine
