/*
 * Sets both bars straight from the current records every frame, with no easing and no memory of
 * the last frame. Without a data manager the bars keep their last fill.
 */
#include "shell/hud_gage_fronts.h"

#include <algorithm>

#include "data/data_manager.h"
#include "platform/ui/image.h"

namespace dotori {
namespace {

float Ratio(std::int64_t part, std::int64_t whole) {
  if (whole <= 0) return 0.0f;
  // 30 of 120 fills a quarter; a negative part shows empty and an excess shows full.
  return std::clamp(static_cast<float>(part) / static_cast<float>(whole), 0.0f, 1.0f);
}

}  // namespace

void HudGageFronts::Update() {
  const DataManager* registry = DataManager::instance.get();
  if (registry == nullptr) return;
  const PlayerData& p = registry->player_data;
  if (engine::Image* front = hp_front.Get()) front->SetFillAmount(Ratio(p.current_hp, p.total_hp));
  if (engine::Image* front = exp_front.Get()) {
    const std::int64_t* needed = registry->exp_dict.Find(p.level);
    const bool max_level = p.level >= PlayerData::MAX_LEVEL;
    // The highest level shows a full bar whatever its requirement; elsewhere a missing requirement
    // shows an empty one.
    front->SetFillAmount(max_level ? 1.0f : Ratio(p.exp, needed != nullptr ? *needed : 0));
  }
}

}  // namespace dotori
