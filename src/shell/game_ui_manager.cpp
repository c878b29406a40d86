/*
 * Start sets the pictures that rarely change, and Update then carries the records and stored
 * settings to the screen each frame. Gauges ease toward their ratios, while texts are rebuilt only
 * when the snapshot of their inputs differs from the last one written. The records are needed for
 * everything in Update; the stored settings only for its second half, so the gauges and figures
 * still work without them. The potion slots are refreshed in that second half, where both sources
 * are known to exist.
 */
#include "shell/game_ui_manager.h"

#include <algorithm>
#include <cstdio>

#include "data/data_manager.h"
#include "persistence/prefs_database.h"
#include "platform/core/time.h"
#include "platform/core/zero_padded.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/widget_refs.h"
#include "shell/my_utils.h"

namespace dotori {
namespace {

// A part of a whole that is not there (only a damaged save has one) reads as none.
float Ratio(std::int64_t part, std::int64_t whole) {
  return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

}  // namespace

// 125 minutes read as 2 hours and 5 minutes, written "02" and "05".
std::string GameUiManager::PlayTimeText(std::int32_t minutes) {
  return engine::ZeroPadded(minutes / 60, 2) + "시간 " + engine::ZeroPadded(minutes % 60, 2) + "분";
}

std::array<std::string, 4> GameUiManager::BonusExpTexts(std::int32_t my_dex, std::int32_t time_attack_record,
                                                        std::int32_t buff_use02, std::int32_t rebirth_count) {
  char dex[48];
  // Ten points of DEX make one percent, so 37 points show as 3.7.
  std::snprintf(dex, sizeof dex, "%.1f", static_cast<double>(static_cast<float>(my_dex) / 10.0f));
  // Each rebirth adds 25, so 3 rebirths show 75. The product is taken in 64 bits so that a huge
  // stored count cannot overflow it.
  return {"DEX 추가 EXP : +" + std::string(dex) + "%",
          "타임어택 추가 EXP : +" + std::to_string(time_attack_record) + "%",
          buff_use02 == 1 ? "포션 추가 EXP : +200%" : "포션 추가 EXP : +0%",
          "환생 추가 EXP : +" + std::to_string(std::int64_t{rebirth_count} * 25) + "%"};
}

std::string GameUiManager::ItemIconPath(std::int32_t code) { return "Images/Item/" + engine::ZeroPadded(code, 4); }

// Limiting t keeps a long frame, whose step exceeds 1, from overshooting the target.
float GameUiManager::Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

std::string GameUiManager::ExpText(std::int64_t exp, std::int64_t needed, bool max_level) {
  if (max_level) return "MAX";
  // 250 of 1000 gives "25.0 %". A requirement of zero or less gives "0.0 %" instead of a division
  // by zero.
  const float percent = needed > 0 ? static_cast<float>(exp) * 100.0f / static_cast<float>(needed) : 0.0f;
  char text[48];
  std::snprintf(text, sizeof text, "%.1f %%", static_cast<double>(percent));
  return text;
}

void GameUiManager::Start() {
  // Code 0 stands for no registered potion and leads to the empty picture. The counts start blank
  // and are filled by RefreshPotionSlots.
  const std::int32_t potion = PrefsDatabase::instance ? PrefsDatabase::instance->equip_potion_code : 0;
  for (std::size_t i = 0; i < potion_img.size(); ++i) {
    if (engine::Image* icon = potion_img[i].Get()) icon->SetSprite(ItemIconPath(potion));
    SetText(potion_count[i], "");
  }
  for (std::size_t i = 0; i < rebirth_icon.size(); ++i) rebirth_icon[i] = "Rebirth Icon/rebirth0" + std::to_string(i);
  // The placed skills' pictures on the field's buttons; the skill window keeps them up to date.
  const PrefsDatabase* prefs = PrefsDatabase::instance.get();
  if (prefs == nullptr) return;
  const std::array<std::int32_t, 3> codes{prefs->use_skill01, prefs->use_skill02, prefs->use_skill03};
  for (std::size_t k = 0; k < codes.size(); ++k) {
    // Skill codes start at 9 here, so code 11 uses picture 2. A code of -1 marks an empty button;
    // codes below 9 or past the list are skipped too, leaving the button's picture as placed.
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
  // The step is a share of the remaining gap, not a fixed distance: at speed 1, a frame of 0.02 s
  // closes 2% of it, so a gauge slows down as it nears its figure.
  const float step = engine::Time::DeltaTime() * lerp_speed;
  const bool max_level = p.level >= PlayerData::MAX_LEVEL;
  const std::int64_t* needed_entry = registry->exp_dict.Find(p.level);
  // A level without an entry counts as needing 0, which Ratio and ExpText both turn into an empty
  // result.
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
  // The values are matched to the members of Figures by position. Several neighbours share a type,
  // so a swapped pair would still compile; keep this list in the order of the struct.
  const Figures figures{p.current_hp, p.total_hp, p.exp, needed, p.gold, p.level, registry->record_data.play_time, max_level,
                        {hp_text.Get(), exp_text.Get(), gold_text.Get(), level_text.Get(), play_time_text.Get()}};
  // Nothing has been stored before the first frame, and an empty optional differs from every
  // value, so the texts are written at least once.
  if (written_figures_ != figures) {
    if (engine::Label* text = hp_text.Get()) {
      text->SetText(std::to_string(p.current_hp) + " / " + std::to_string(p.total_hp));
    }
    if (engine::Label* text = exp_text.Get()) text->SetText(ExpText(p.exp, needed, max_level));
    if (engine::Label* text = gold_text.Get()) text->SetText(MyUtils::GetThousandCommaText(p.gold) + " G");
    if (engine::Label* text = level_text.Get()) text->SetText(std::to_string(p.level));
    SetText(play_time_text, PlayTimeText(registry->record_data.play_time));
    written_figures_ = figures;
  }

  const PrefsDatabase* prefs = PrefsDatabase::instance.get();
  if (prefs == nullptr) return;
  // Must stay below both null checks, because RefreshPotionSlots uses the two instances without
  // testing them.
  RefreshPotionSlots();
  // The snapshot holds every input of the texts below. A new input must be added here as well, or
  // its changes would not reach the screen.
  Settings settings{prefs->nickname, p.my_dex, prefs->time_attack_record, prefs->buff_use02, prefs->rebirth_count,
                    {nickname_text.Get(), bonus_exp_text[0].Get(), bonus_exp_text[1].Get(), bonus_exp_text[2].Get(),
                     bonus_exp_text[3].Get()}};
  if (written_settings_ != settings) {
    SetText(nickname_text, "[ " + prefs->nickname + " ]");
    const auto bonus = BonusExpTexts(p.my_dex, prefs->time_attack_record, prefs->buff_use02, prefs->rebirth_count);
    for (std::size_t i = 0; i < bonus.size(); ++i) SetText(bonus_exp_text[i], bonus[i]);
    // Moved only after the comparison and the texts are done, since settings must not be read
    // afterwards.
    written_settings_ = std::move(settings);
  }
  // A count outside the nine badges (only a damaged save holds one) keeps the badge shown.
  const std::int32_t rebirths = prefs->rebirth_count;
  // The sign is tested before the cast, because a negative count would become a huge index.
  if (engine::Image* badge = rebirth_image.Get(); badge != nullptr && rebirths >= 0 &&
                                                  static_cast<std::size_t>(rebirths) < rebirth_icon.size()) {
    badge->SetSprite(rebirth_icon[static_cast<std::size_t>(rebirths)]);
  }
}

// Expects both the settings and the data manager to exist. While the registered potion is in stock
// it only rewrites the counts; once it runs out, it clears the registration.
void GameUiManager::RefreshPotionSlots() {
  PrefsDatabase& prefs = *PrefsDatabase::instance;
  const std::int32_t code = prefs.equip_potion_code;
  if (code == 0) return;
  auto& items = DataManager::instance->inventory_data.item_dict;
  const ItemData* held = items.Find(code);
  // A potion missing from the inventory is treated like one with a count of zero.
  const std::int32_t count = held != nullptr ? held->count : 0;
  if (count >= 1) {
    for (const auto& label : potion_count) SetText(label, "x" + std::to_string(count));
    return;
  }
  for (std::size_t i = 0; i < potion_img.size(); ++i) {
    if (engine::Image* icon = potion_img[i].Get()) icon->SetSprite(ItemIconPath(0));
    SetText(potion_count[i], "");
  }
  // Remove may end the life of the entry that held points to, so held is not read from here on.
  items.Remove(code);
  // With the code back at 0 the next frame returns early, so the clearing and the save happen once
  // per potion and not every frame.
  prefs.equip_potion_code = 0;
  prefs.SavePrefData();
}

}  // namespace dotori
