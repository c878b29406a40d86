/*
 * Turns a catalog entry into a separate piece by copying it whole and then giving it blank
 * sub-records.
 */
#include "data/equip_data.h"

namespace dotori {

EquipData EquipData::DeepCopy() const {
  EquipData copy = *this;
  copy.potential_data = EquipPotentialAbilityData{};
  copy.additional_potential_data = EquipPotentialAbilityData{};
  copy.upgrade_option_data = EquipUpgradeOptionData{};
  return copy;
}

}  // namespace dotori
