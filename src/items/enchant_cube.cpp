// The book path of the enchant window: potential books on page 2, the additional-potential book
// on page 3.
#include "data/cube_stat_list.h"
#include "data/data_manager.h"
#include "items/enchant_manager.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"

namespace dotori {
namespace {

constexpr std::int32_t kCheapBook = 2001;
constexpr std::int32_t kPlainBook = 2002;

}  // namespace

void EnchantManager::EnchantCube(int cube_type) {
  if (!DataManager::instance) return;
  DataManager& registry = *DataManager::instance;
  // A selection is a held book of this page (the slot event is shared with other windows).
  const ItemData* held = select_item_code == -1 ? nullptr : registry.inventory_data.item_dict.Find(select_item_code);
  if (held == nullptr || held->type != select_item_type) {
    Refuse("강화 아이템을 선택해줘..");
    return;
  }
  EquipData* equip = select_equip();
  if (equip == nullptr) return;
  const std::int32_t book = select_item_code;
  if (cube_type == 1) {
    // The cheaper books stop working on the higher grades, silently.
    if ((book == kCheapBook && equip->potential_grade > 1) || (book == kPlainBook && equip->potential_grade > 2)) return;
  }
  registry.record_data.cube_count += 1;
  const CubeStatList cube;
  std::optional<EquipPotentialAbilityData>& lines = cube_type == 1 ? equip->potential_data : equip->additional_potential_data;
  std::int32_t& grade = cube_type == 1 ? equip->potential_grade : equip->additional_potential_grade;
  if (!lines.has_value()) lines.emplace();
  lines->option_index = cube.GetRandomStat(book);
  AudioManager* audio = AudioManager::instance.get();
  if (grade < CubeStatList::MAX_GRADE) {
    if (cube.IsUpgradeSuccess(book, grade)) {
      grade += 1;
      if (audio != nullptr) audio->PlayCubeSound(true);
    } else if (audio != nullptr) {
      audio->PlayCubeSound(false);
    }
  } else if (audio != nullptr) {
    audio->PlayCubeSound(false);
  }
  ConsumeSelectedItem();
  if (GameManager::instance) GameManager::instance->SaveAllData();
  Init();
}

}  // namespace dotori
