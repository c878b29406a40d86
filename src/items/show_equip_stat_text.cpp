/*
 * Turns a piece of equipment into the rich text that describes it. GetEquipStatText writes the
 * level line and then a line for each positive stat through AppendLine. Both potential texts share
 * PotentialText, which gathers the lines that PotentialLine can make. The functions only read the
 * piece and the shared data and return new strings.
 */
#include "items/show_equip_stat_text.h"

#include <optional>
#include <string_view>

#include "data/cube_stat_list.h"
#include "data/data_manager.h"

namespace dotori {
namespace {

constexpr std::string_view kNoPotential = "잠재 설정 없음";
constexpr std::string_view kLevelTooHighColor = "FF5D5D";
constexpr std::string_view kLevelColor = "FFDD43";
constexpr std::string_view kScrollShareColor = "43FFFF";

std::int32_t PlayerLevel() {
  const DataManager* registry = DataManager::instance.get();
  // Without a data manager, the level of a fresh PlayerData stands in.
  return registry != nullptr ? registry->player_data.GetLevel() : PlayerData{}.level;
}

std::string ScrollShare(std::int32_t share) {
  return "<color=#" + std::string(kScrollShareColor) + "> (" + std::to_string(share) + ")</color>";
}

// Starts with the line break, so a skipped stat leaves no gap and the text has no trailing break.
// The tail is a unit, a scroll share or nothing: STR 12 with a share of 5 reads STR : +12 (5),
// with the bracket coloured.
void AppendLine(std::string& text, std::string_view label, std::int32_t value, std::string_view tail) {
  if (value <= 0) return;
  text += "\n";
  text += label;
  text += " : +";
  text += std::to_string(value);
  text += tail;
}

// One potential line: the label without its unit, the amount, then the unit. A code or grade
// outside the table (only a damaged save holds one) has no line, as it adds nothing to the stats.
std::optional<std::string> PotentialLine(const CubeStatList& cube, std::int32_t code, std::int32_t grade,
                                         bool additional) {
  const std::string* label = cube.cube_string_dict.Find(code);
  const CubeStatList::Amounts* amounts = cube.cube_stat_dict.Find(code);
  if (label == nullptr || amounts == nullptr || label->empty()) return std::nullopt;
  if (grade < 0 || grade > CubeStatList::MAX_GRADE) return std::nullopt;
  const std::int32_t amount = (*amounts)[static_cast<std::size_t>(grade)];
  const std::int32_t shown = additional ? AdditionalPotentialAmount(amount) : amount;
  // Every label ends in a one-byte unit: a space or "%".
  const std::string_view name(label->data(), label->size() - 1);
  return std::string(name) + " : +" + std::to_string(shown) + label->back();
}

std::string PotentialText(const std::optional<EquipPotentialAbilityData>& data, std::int32_t grade,
                          bool additional) {
  // A first option of 0 counts as no potential, whatever the other options hold.
  if (!data.has_value() || data->option_index[0] == 0) return std::string(kNoPotential);
  const CubeStatList cube;
  std::string text;
  bool first = true;
  for (const std::int32_t code : data->option_index) {
    const std::optional<std::string> line = PotentialLine(cube, code, grade, additional);
    if (!line.has_value()) continue;
    // The break goes before each kept line except the first, so skipped options leave no blank
    // lines. If all of them are skipped, the text is empty.
    if (!first) text += "\n";
    text += *line;
    first = false;
  }
  return text;
}

}  // namespace

std::string ShowEquipStatText::GetEquipStatText(const EquipData& equip_data) {
  // A piece without scroll data uses a default-made record, so the share brackets are still
  // written.
  const EquipUpgradeOptionData upgrade = equip_data.upgrade_option_data.value_or(EquipUpgradeOptionData{});
  // Reaching the piece's level is enough: for a level 30 piece, a player at 29 gets the warning
  // colour and one at 30 the normal one.
  const std::string_view level_color = PlayerLevel() < equip_data.level ? kLevelTooHighColor : kLevelColor;
  std::string text = "<color=#" + std::string(level_color) + ">착용 레벨 : " + std::to_string(equip_data.level) +
                     "</color>";
  AppendLine(text, "STR", equip_data.stat_str, ScrollShare(upgrade.stat_str));
  AppendLine(text, "DEX", equip_data.stat_dex, ScrollShare(upgrade.stat_dex));
  AppendLine(text, "LUK", equip_data.stat_luk, ScrollShare(upgrade.stat_luk));
  AppendLine(text, "공격력", equip_data.offence_power, ScrollShare(upgrade.offence_power));
  AppendLine(text, "방어력", equip_data.defense_power, ScrollShare(upgrade.defense_power));
  AppendLine(text, "보스 데미지", equip_data.boss_damage, "%");
  AppendLine(text, "HP", equip_data.hp, ScrollShare(upgrade.hp));
  AppendLine(text, "올스탯", equip_data.all_stat, "");
  AppendLine(text, "이동속도", equip_data.player_speed, "%");
  AppendLine(text, "골드 획득량", equip_data.gold_per, "%");
  return text;
}

std::string ShowEquipStatText::GetEquipCubeStatText(const EquipData& equip_data) {
  return PotentialText(equip_data.potential_data, equip_data.potential_grade, false);
}

// The last argument makes PotentialLine pass each amount through AdditionalPotentialAmount.
std::string ShowEquipStatText::GetEquipAddCubeStatText(const EquipData& equip_data) {
  return PotentialText(equip_data.additional_potential_data, equip_data.additional_potential_grade, true);
}

// Returns the opening tag only, so the closing tag is left to the caller. A grade outside 0 to 3
// gives an empty string, which opens no tag.
std::string ShowEquipStatText::GradeColorTag(std::int32_t grade) {
  switch (grade) {
    case 0: return "<color=#50dadd>";
    case 1: return "<color=#a850dd>";
    case 2: return "<color=#ffdc00>";
    case 3: return "<color=#00EC00>";
    default: return "";
  }
}

}  // namespace dotori
