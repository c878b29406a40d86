/*
 * Builds the loading panel directly above the HUD: a tip, a gauge and a percentage on an opaque
 * backdrop. The panel carries a LoadingManager, which receives references to the two texts and the
 * gauge's fill. The HUD must already be in the canvas, since the panel takes its place from it.
 */
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scene/main_scene_areas.h"
#include "scene/main_scene_paths.h"
#include "scene/required_child.h"
#include "scene/ui_factory.h"
#include "shell/loading_manager.h"

namespace dotori {
namespace {

using engine::GameObject;

constexpr engine::Color kBackdrop{38, 27, 18, 255};
constexpr engine::Color kGageBack{20, 14, 9, 255};
constexpr engine::Color kGageFill{236, 178, 72, 255};
constexpr engine::Color kTipColor{250, 238, 214, 255};
constexpr engine::Vec2 kGageSize{1200.0f, 44.0f};
constexpr float kGageInset = 6.0f;

// All the panel's texts are centred, and from_centre moves them down when positive. Rich text is
// off, so angle brackets in a text show as they are.
engine::Label& PanelText(GameObject& panel, const char* name, float from_centre, int font_size) {
  GameObject& box = ui::Box(panel, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, from_centre}, {1600.0f, 120.0f});
  engine::Label& label = ui::AddLabel(box, "", font_size);
  label.color = kTipColor;
  label.rich_text = false;
  return label;
}

}  // namespace

void BuildLoadingPanel(GameObject& canvas) {
  // Over the HUD and the world, under the windows: the first launch's tutorial shows over it.
  GameObject& panel = ui::Area(canvas, paths::kLoadingPanel);
  const GameObject& hud = RequiredChild(canvas, paths::kHudName);
  // A new child comes last, over the windows. Moving it to the index after the HUD's puts it below
  // them: with the HUD at 0 it takes 1, and the later siblings move up.
  panel.SetSiblingIndex(hud.SiblingIndex() + 1);
  // Opaque and catching taps: the HUD behind it is neither seen nor pressed.
  ui::AddImage(panel, "", kBackdrop);

  LoadingManager& loading = panel.AddComponent<LoadingManager>();
  engine::Label& tip = PanelText(panel, paths::kLoadingTip, -40.0f, 44);
  loading.loading_text = tip.RefAs(&tip);

  GameObject& gage = ui::Box(panel, paths::kLoadingGage, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 80.0f}, kGageSize);
  ui::AddImage(gage, "", kGageBack).raycast_target = false;
  // The inset of 6 on each side leaves a fill of 1188 x 32 inside the 1200 x 44 gauge.
  engine::Image& fill = ui::AddImage(ui::Area(gage, paths::kGageFill, kGageInset, kGageInset, kGageInset, kGageInset), "", kGageFill);
  fill.fill_method = engine::Image::FillMethod::Horizontal;
  fill.SetFillAmount(0.0f);
  fill.raycast_target = false;
  loading.loading_gage = fill.RefAs(&fill);

  engine::Label& percent = PanelText(panel, paths::kLoadingPercent, 170.0f, 40);
  // Starts at the same zero as the fill, so the gauge and the number agree from the first frame.
  percent.SetText(LoadingManager::PercentText(0.0f));
  loading.percent_text = percent.RefAs(&percent);
}

}  // namespace dotori
