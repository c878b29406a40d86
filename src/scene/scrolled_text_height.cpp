/*
 * Sizes the content of a scroll list to its text. BuildScrolledText sets up the view, the content,
 * the label and the ScrolledTextHeight that joins them; from then on Update compares the label's
 * text with the last one measured and resizes on a change.
 */
#include "scene/scrolled_text_height.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/ui_rect.h"
#include "scene/ui_factory.h"

namespace dotori {

void ScrolledTextHeight::Update() {
  const engine::Label* label = text.Get();
  auto* rect = gameObject().GetComponent<engine::UiRect>();
  // Returns before anything is marked as measured, so the next Update tries again.
  if (label == nullptr || rect == nullptr) return;
  // Laid out again only when the text changes.
  if (measured_once_ && label->text() == measured_) return;
  measured_ = label->text();
  measured_once_ = true;
  engine::GameObject* view = gameObject().parent();
  auto* view_rect = view != nullptr ? view->GetComponent<engine::UiRect>() : nullptr;
  const float shown = view_rect != nullptr ? view_rect->Placement().size.y : 0.0f;
  // Never shorter than the view: with a view of 300 and padding 22, a text of 500 gives 522 and
  // one of 100 gives 300.
  rect->size_delta = {rect->size_delta.get().x, std::max(shown, label->PreferredHeight() + padding)};
  if (auto* list = view != nullptr ? view->GetComponent<engine::ScrollList>() : nullptr) list->ScrollToStart();
}

engine::Label& BuildScrolledText(engine::GameObject& view, const char* name, int font_size, engine::Color ground) {
  view.GetComponent<engine::UiRect>()->clip_children = true;
  ui::AddImage(view, "", ground);
  engine::GameObject& content = ui::Box(view, "InfoContent", {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {0.0f, 0.0f});
  content.GetComponent<engine::UiRect>()->anchor_max = {1.0f, 0.0f};  // as wide as the view
  engine::Label& label = ui::Text(content, name, "", font_size, engine::HorizontalAlign::Left, engine::VerticalAlign::Top);
  label.gameObject().GetComponent<engine::UiRect>()->Stretch(14.0f, 12.0f, 10.0f, 10.0f);
  auto& fit = content.AddComponent<ScrolledTextHeight>();
  fit.text = label.RefAs(&label);
  // The label's top and bottom margins, 12 + 10; change them together.
  fit.padding = 22.0f;
  view.AddComponent<engine::ScrollList>().SetContent(*content.GetComponent<engine::UiRect>());
  return label;
}

}  // namespace dotori
