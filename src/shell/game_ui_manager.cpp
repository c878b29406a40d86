#include "shell/game_ui_manager.h"

#include <algorithm>
#include <cstdio>

#include "data/data_manager.h"
#include "persistence/prefs_database.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "shell/my_utils.h"

namespace dotori {
namespace {

// A part of a whole that is not there (only a damaged save has one) reads as none.
float Ratio(std::int64_t part, std::int64_t whole) {
  return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

}  // namespace

float GameUiManager::Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

std::string GameUiManager::ExpText(std::int64_t exp, std::int64_t needed, bool max_level) {
  if (max_level) return "MAX";
  const float percent = needed > 0 ? static_cast<float>(exp) * 100.0f / static_cast<float>(needed) : 0.0f;
  char text[48];
  std::snprintf(text, sizeof text, "%.1f %%", static_cast<double>(percent));
  return text;
}

void GameUiManager::Start() {
  // The placed skills' pictures on the field's buttons; the skill window keeps them up to date.
  const PrefsDatabase* prefs = PrefsDatabase::instance.get();
  if (prefs == nullptr) return;
  const std::array<std::int32_t, 3> codes{prefs->use_skill01, prefs->use_skill02, prefs->use_skill03};
  for (std::size_t k = 0; k < codes.size(); ++k) {
    const std::int32_t picture = codes[k] - 9;
    if (codes[k] == -1 || picture < 0 || static_cast<std::size_t>(picture) >= shop_skill_img.size()) continue;
    const engine::Image* source = shop_skill_img[static_cast<std::size_t>(picture)].Get();
    engine::Image* target = main_enroll_skill_img[k].Get();
    if (source != nullptr && target != nullptr) target->SetSpriteFrom(*source);
  }
}

void GameUiManager::Update() {
  const DataManager* registry = DataManager::instance.get();
  if (registry == nullptr) return;
  const PlayerData& p = registry->player_data;
  const float step = engine::Time::DeltaTime() * lerp_speed;
  const bool max_level = p.level >= PlayerData::MAX_LEVEL;
  const std::int64_t* needed_entry = registry->exp_dict.Find(p.level);
  const std::int64_t needed = needed_entry != nullptr ? *needed_entry : 0;

  if (engine::Image* gage = player_hp_gage.Get()) {
    const float ratio = Ratio(p.current_hp, p.total_hp);
    gage->SetFillAmount(Lerp(gage->fill_amount(), ratio, step));
  }
  if (engine::Image* gage = player_exp_gage.Get()) {
    if (max_level) {
      gage->SetFillAmount(Lerp(gage->fill_amount(), 1.0f, step));
    } else {
      const float ratio = Ratio(p.exp, needed);
      // After a level-up the experience falls below the old fill: start again from empty.
      if (gage->fill_amount() < ratio) {
        gage->SetFillAmount(Lerp(gage->fill_amount(), ratio, step));
      } else {
        gage->SetFillAmount(0.0f);
      }
    }
  }
  if (engine::Label* text = hp_text.Get()) {
    text->SetText(std::to_string(p.current_hp) + " / " + std::to_string(p.total_hp));
  }
  if (engine::Label* text = exp_text.Get()) text->SetText(ExpText(p.exp, needed, max_level));
  if (engine::Label* text = gold_text.Get()) text->SetText(MyUtils::GetThousandCommaText(p.gold) + " G");
  if (engine::Label* text = level_text.Get()) text->SetText(std::to_string(p.level));
}

}  // namespace dotori
