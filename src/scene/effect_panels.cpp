/*
 * Gives an item window its darkening layer and its result panel, both as children of the window,
 * and returns references to the parts a caller has to drive.
 */
#include "scene/effect_panels.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/image.h"
#include "scene/item_window_paths.h"
#include "scene/ui_factory.h"

namespace dotori {

EffectPanels AddEffectPanels(engine::GameObject& window) {
  engine::GameObject& effect = ui::Area(window, item_paths::kEffectPanel);
  engine::Image& shade = ui::AddImage(effect, "", {0, 0, 0, 0});
  effect.AddComponent<engine::FocusScope>();
  // Only this layer is switched off here; the result panel is returned still active.
  effect.SetActive(false);

  engine::GameObject& result = ui::Area(window, item_paths::kResultPanel);
  result.AddComponent<engine::FocusScope>();
  engine::Button& close = result.AddComponent<engine::Button>();
  ui::AddImage(result, "", {0, 0, 0, 1});
  return {effect, shade, result, close};
}

}  // namespace dotori
