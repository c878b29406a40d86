#include "scene/hud_button_art.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "scene/ui_factory.h"

namespace dotori {
namespace {

// The same dark rim as the rest of the HUD's text.
constexpr int kCaptionOutline = 3;
constexpr float kCaptionLineShare = 1.2f;
constexpr int kKeyHintFont = 26;
constexpr float kPictureGap = 2.0f;
// The button face's dark lower rim, which the caption's outline would otherwise run over.
constexpr float kCaptionRim = 6.0f;

// The first child is drawn first, so what the button already holds stays on top.
void PutBeneath(engine::GameObject& child) { child.SetSiblingIndex(0); }

}  // namespace

void AddPictureAndCaption(engine::GameObject& button, std::string_view picture, std::string_view caption,
                          int caption_font, float picture_share) {
  const float caption_height = static_cast<float>(caption_font) * kCaptionLineShare;
  if (!caption.empty()) {
    engine::GameObject& text = button.scene().CreateObject(kButtonCaption, &button);
    auto& rect = text.AddComponent<engine::UiRect>();
    rect.anchor_min = {0.0f, 1.0f};
    rect.anchor_max = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.size_delta = {0.0f, caption_height};
    rect.SetAnchoredPosition({0.0f, -kCaptionRim});
    engine::Label& label = ui::AddLabel(text, caption, caption_font);
    label.bold = true;
    label.outline = kCaptionOutline;
    label.raycast_target = false;
    PutBeneath(text);
  }

  // Square, above the caption's strip: anchored to the top middle with its side a share of the
  // button's height.
  engine::GameObject& image = button.scene().CreateObject(kButtonPicture, &button);
  auto& rect = image.AddComponent<engine::UiRect>();
  rect.anchor_min = {0.5f, 0.0f};
  rect.anchor_max = {0.5f, 0.0f};
  rect.pivot = {0.5f, 0.0f};
  const float side = button.GetComponent<engine::UiRect>()->size_delta.y * picture_share;
  rect.size_delta = {side, side};
  rect.SetAnchoredPosition({0.0f, kPictureGap});
  ui::AddImage(image, picture).raycast_target = false;
  PutBeneath(image);
}

void AddPicture(engine::GameObject& button, std::string_view picture, float inset) {
  engine::GameObject& image = ui::Area(button, kButtonPicture, inset, inset, inset, inset);
  ui::AddImage(image, picture).raycast_target = false;
  PutBeneath(image);
}

void AddKeyHint(engine::GameObject& button, std::string_view key, float inset) {
  engine::GameObject& hint = ui::Area(button, kButtonKeyHint, inset, inset * 0.7f, inset, inset);
  engine::Label& label = ui::AddLabel(hint, key, kKeyHintFont, engine::HorizontalAlign::Left, engine::VerticalAlign::Top);
  label.bold = true;
  label.outline = kCaptionOutline;
  label.raycast_target = false;
}

}  // namespace dotori
