/*
 * Runs a timed buff from a button: a click spends one potion and raises a rate, Update counts the
 * elapsed time, and EndBuff puts the rate back. The running state is held twice, in this component
 * and in PrefsDatabase, so both copies have to change together; Awake reads the stored one back.
 */
#include "field/buff_item.h"

#include "data/data_manager.h"
#include "persistence/prefs_database.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "shell/audio_manager.h"

namespace dotori {

// An object with neither button name keeps my_buff_code at 0, which turns BuffClick and Update
// into no-ops.
void BuffItem::Awake() {
  const PrefsDatabase* prefs = PrefsDatabase::instance.get();
  if (prefs == nullptr) return;
  const std::string& name = gameObject().name();
  if (name == kDropButtonName) {
    my_buff_code = BUFF_CODE01;
    use_time = prefs->buff_time01;
    is_use = prefs->buff_use01 == 1;
  } else if (name == kExpButtonName) {
    my_buff_code = BUFF_CODE02;
    use_time = prefs->buff_time02;
    is_use = prefs->buff_use02 == 1;
  }
}

bool BuffItem::ItemContainCheck() const {
  const DataManager* registry = DataManager::instance.get();
  return registry != nullptr && registry->inventory_data.item_dict.ContainsKey(my_buff_code);
}

void BuffItem::BuffClick() {
  if (my_buff_code == 0) return;
  AudioManager* audio = AudioManager::instance.get();
  if (!ItemContainCheck()) {
    if (audio != nullptr) audio->PlayClickSound();
    engine::Log("가지고있지 않아");
    return;
  }
  if (is_use) {
    if (audio != nullptr) audio->PlayClickSound();
    engine::Log("이미 사용중이야");
    return;
  }
  // ItemContainCheck has already proved that the registry and the key exist, so at() finds the
  // entry. Having the key says nothing about the count, hence the next test.
  ItemData& held = DataManager::instance->inventory_data.item_dict.at(my_buff_code);
  if (held.count <= 0) return;
  PrefsDatabase* prefs = PrefsDatabase::instance.get();
  if (prefs == nullptr) return;
  if (audio != nullptr) audio->PlayBuffSound();
  if (my_buff_code == BUFF_CODE02) {
    prefs->exp_rate = kBuffRate;
    prefs->buff_use02 = 1;
  } else {
    prefs->drop_rate = kBuffRate;
    prefs->buff_use01 = 1;
  }
  is_use = true;
  held.count -= 1;
}

void BuffItem::Update() {
  PrefsDatabase* prefs = PrefsDatabase::instance.get();
  if (my_buff_code == 0 || prefs == nullptr) return;
  if (is_use) {
    use_time += engine::Time::DeltaTime();
    (my_buff_code == BUFF_CODE02 ? prefs->buff_time02 : prefs->buff_time01) = use_time;
    // The gauge empties as time passes: after 120 seconds it shows 1 - 120 / 480 = 0.75.
    if (engine::Image* gage = gage_img.Get()) gage->SetFillAmount(1.0f - use_time / static_cast<float>(BUFF_TIME));
  }
  // Tested outside the is_use branch, so a stored time already at 480 or more is cleared even when
  // the buff is not marked as running.
  if (use_time >= static_cast<float>(BUFF_TIME)) EndBuff();
}

void BuffItem::EndBuff() {
  PrefsDatabase& prefs = *PrefsDatabase::instance;
  if (my_buff_code == BUFF_CODE02) {
    prefs.exp_rate = kNormalRate;
    prefs.buff_time02 = 0.0f;
    prefs.buff_use02 = 0;
  } else {
    prefs.drop_rate = kNormalRate;
    prefs.buff_time01 = 0.0f;
    prefs.buff_use01 = 0;
  }
  prefs.SavePrefData();
  if (engine::Image* gage = gage_img.Get()) gage->SetFillAmount(0.0f);
  use_time = 0.0f;
  is_use = false;
}

}  // namespace dotori
