#include "data/data_manager.h"

namespace dotori {

DataManager::~DataManager() { instance.Release(this); }

void DataManager::Awake() {
  // The first registry stays the registry; a later one is left alone.
  instance.RegisterIfEmpty(this);
}

void DataManager::Start() { SetTypeNames(); }

void DataManager::OnDestroy() { instance.Release(this); }

void DataManager::SetTypeNames() {
  // The equipment type name is also the folder of the equipment pictures.
  equip_type_dict.Set(0, "Common");
  equip_type_dict.Set(1, "Weapon");
  equip_type_dict.Set(2, "Head");
  equip_type_dict.Set(3, "Shield");
  equip_type_dict.Set(4, "Ring");

  item_type_dict.Set(1, "주문서");
  item_type_dict.Set(2, "큐브");
  item_type_dict.Set(3, "에디큐브");
  item_type_dict.Set(4, "포션");
  item_type_dict.Set(5, "기타");

  equip_potential_dict.Set(0, "레어");
  equip_potential_dict.Set(1, "에픽");
  equip_potential_dict.Set(2, "유니크");
  equip_potential_dict.Set(3, "레전더리");
}

}  // namespace dotori
