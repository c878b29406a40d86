/*
 * Turns a fixed table of potions, scrolls, books and other items into ItemData records, added to
 * the map in table order. Start takes the map from the registry singleton and hands it to
 * SetItemData, which builds one record per row and moves it in under the row's code. The fill uses
 * no component state, so it also works on a map passed in directly. A map should be filled once,
 * since a second pass would add the same codes again.
 */
#include "data/setting_item_data.h"

#include <array>
#include <utility>

#include "data/data_manager.h"

namespace dotori {
namespace {

constexpr std::int32_t kScroll = 1;
constexpr std::int32_t kBook = 2;
constexpr std::int32_t kAdditionalBook = 3;
// Used by the three healing rows, codes 1 to 3; the drop-rate and experience potions, codes 4 and
// 5, are kOther and have recovery_hp 0.
constexpr std::int32_t kPotion = 4;
constexpr std::int32_t kOther = 5;

// Rows are brace-initialised by position, so the field order here must match the table. Many
// neighbours share a type, so a swap would compile and silently shift values.
struct ItemRow {
  std::int32_t code;
  const char* name;
  std::int32_t type;
  std::int64_t price;
  bool is_sale;
  // Zero in both drop columns does not mean a row is unused: codes 1015 to 1017 have 0 and 0 yet
  // are marked for sale.
  std::int32_t drop_rate;
  std::int32_t boss_drop_rate;
  std::int32_t boss_grade;
  // Percent for scrolls, matching the chance in the name or text: code 1002 says 70% and stores
  // 70. Other types hold 0.
  std::int32_t rate;
  // 1 for weapon scrolls, 2 for helmet scrolls, 3 for shield scrolls; 0 where the row names no
  // equipment kind.
  std::int32_t equip_type;
  // Paired by index with stat_value, 0 filling unused slots. Code 1004 has types {5, 6, 0} and
  // values {3, 15, 0}: defence +3 and HP +15. Codes 1011 to 1014 keep value 0 and give their range
  // only in explain.
  std::array<std::int32_t, 3> stat_type;
  std::array<std::int32_t, 3> stat_value;
  // A percentage, not points: code 2 stores 50 for +50%.
  std::int32_t recovery_hp;
  const char* explain;
};

// In insertion order, which is the order the drop rolls and the shop walk the catalog in.
// code, name, type, price, sale, drop, boss drop, boss grade, rate, equip type, stat_type,
// stat_value, recovery_hp, explain
constexpr ItemRow kItemRows[] = {
    {1, "빨간 포션", kPotion, 50, true, 500, 0, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, 20,
     "체력 +20% 회복"},
    {2, "주황 포션", kPotion, 300, true, 250, 0, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, 50,
     "체력 +50% 회복"},
    {3, "파란 포션", kPotion, 1000, true, 100, 100, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, 80,
     "체력 +80% 회복"},
    {4, "드롭율 포션", kOther, 1000, false, 0, 1, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, 0,
     "8분간 아이템 드롭율 3배(장비 드롭은 적용x,아이템 효과와 중복 적용 가능)"},
    {5, "경험치 포션", kOther, 1000, false, 0, 1, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, 0,
     "8분간 경험치 획득량 3배"},
    {1001, "무기 주문서 100%", kScroll, 200, true, 130, 0, 0, 100, 1, {1, 0, 0}, {2, 0, 0}, 0,
     "공격력 +2"},
    {1002, "무기 주문서 70%", kScroll, 1500, true, 50, 70, 0, 70, 1, {1, 0, 0}, {4, 0, 0}, 0,
     "공격력 +4"},
    {1003, "무기 주문서 30%", kScroll, 12000, false, 15, 60, 0, 30, 1, {1, 0, 0}, {8, 0, 0}, 0,
     "공격력 +8"},
    {1004, "뚝배기 주문서 100%", kScroll, 200, true, 130, 0, 0, 100, 2, {5, 6, 0}, {3, 15, 0}, 0,
     "방어력 +3\nHP +15"},
    {1005, "뚝배기 주문서 70%", kScroll, 1500, true, 50, 70, 0, 70, 2, {5, 6, 0}, {4, 25, 0}, 0,
     "방어력 +4\nHP +25"},
    {1006, "뚝배기 주문서 30%", kScroll, 12000, false, 10, 60, 0, 30, 2, {5, 6, 0}, {7, 40, 0}, 0,
     "방어력 +7\nHP +40"},
    {1007, "방패 주문서 100%", kScroll, 200, true, 50, 0, 0, 100, 3, {5, 0, 0}, {4, 0, 0}, 0,
     "방어력 +4"},
    {1008, "방패 주문서 70%", kScroll, 1500, true, 25, 70, 0, 70, 3, {5, 0, 0}, {7, 0, 0}, 0,
     "방어력 +7"},
    {1009, "방패 주문서 30%", kScroll, 12000, false, 5, 60, 0, 30, 3, {5, 6, 0}, {12, 20, 0}, 0,
     "방어력 +12\nHP +20"},
    {1010, "리턴 주문서", kScroll, 30000, true, 15, 50, 1, 50, 0, {7, 0, 0}, {1, 0, 0}, 0,
     "50% 확률로 강화 실패로 인한 강화횟수를 1만큼 복구한다."},
    {1011, "수상한 주문서", kScroll, 30000, true, 70, 80, 0, 70, 0, {8, 0, 0}, {0, 0, 0}, 0,
     "70% 확률로 STR/DEX/LUK이 -3~5까지 적용된다."},
    {1012, "몹시 수상한 주문서", kScroll, 200000, false, 2, 40, 2, 30, 0, {9, 0, 0}, {0, 0, 0}, 0,
     "30% 확률로 STR/DEX/LUK이 0~10까지 올라간다."},
    {1013, "고급 공격력 스크롤", kScroll, 500000, false, 1, 15, 2, 30, 0, {10, 0, 0}, {0, 0, 0}, 0,
     "30% 확률로 공격력이 7~11까지 적용된다."},
    {1014, "싸구려 공격력 스크롤", kScroll, 40000, true, 10, 40, 1, 70, 0, {11, 0, 0}, {0, 0, 0}, 0,
     "70% 확률로 공격력이 2~6까지 적용된다."},
    {1015, "무기 주문서 15%", kScroll, 2000000, true, 0, 0, 0, 15, 1, {1, 0, 0}, {12, 0, 0}, 0,
     "공격력 +12"},
    {1016, "뚝배기 주문서 15%", kScroll, 2000000, true, 0, 0, 0, 15, 2, {5, 6, 0}, {12, 60, 0}, 0,
     "방어력 +12\nHP +60"},
    {1017, "방패 주문서 15%", kScroll, 2000000, true, 0, 0, 0, 15, 3, {5, 6, 0}, {20, 30, 0}, 0,
     "방어력 +20\nHP +30"},
    {2001, "싸구려 책", kBook, 800, true, 300, 100, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, 0,
     "에픽 등급까지 잠재능력 설정 가능"},
    {2002, "평범한 책", kBook, 7000, true, 80, 70, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, 0,
     "유니크 등급까지 잠재능력 설정 가능"},
    {2003, "괜찮은 책", kBook, 50000, true, 7, 70, 2, 0, 0, {0, 0, 0}, {0, 0, 0}, 0,
     "레전더리 등급까지 잠재능력 설정 가능"},
    {2004, "겁나좋은 책", kBook, 100000, false, 1, 40, 3, 0, 0, {0, 0, 0}, {0, 0, 0}, 0,
     "레전더리 등급까지 잠재능력 설정 가능\n괜찮은 책보다 성능이 좋다."},
    {2005, "특별한 책", kAdditionalBook, 60000, true, 20, 50, 2, 0, 0, {0, 0, 0}, {0, 0, 0}, 0,
     "추가 잠재능력을 재설정"},
    {3001, "선물 상자", kOther, 10000, false, 0, 0, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, 0,
     "드롭율 포션/경험치 포션을 랜덤으로 지급합니다."},
    {3002, "랜덤 박스", kOther, 10000, false, 3, 0, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, 0,
     "열쇠가 있어야지만 사용 가능합니다. 다양한 아이템중에 하나를 지급합니다.\n(몬스터에게만 드롭됨)\n\n※ 인벤토리에 충분한 공간이 없을 경우 보상 지급이 누락될 수도 있으니 주의하세요!"},
    {3003, "황금 열쇠", kOther, 10000, false, 0, 35, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, 0,
     "랜덤 박스를 열 수 있습니다. (모든 보스에서 드롭됨)"},
    {3004, "부적", kOther, 10000, false, 0, 5, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, 0,
     "사망 시 경험치 손실 없이 부활 가능"},
};

}  // namespace

void SettingItemData::Start() {
  // With no registry, nothing is filled and this code does not try again, so the registry must be
  // registered before this component starts.
  if (DataManager* registry = DataManager::instance.get()) SetItemData(registry->item_dict);
}

void SettingItemData::SetItemData(OrderedMap<std::int32_t, ItemData>& item_dict) {
  for (const ItemRow& row : kItemRows) {
    ItemData item;
    item.code = row.code;
    item.name = row.name;
    item.explain = row.explain;
    item.type = row.type;
    item.price = row.price;
    item.is_sale = row.is_sale;
    item.drop_rate = row.drop_rate;
    item.boss_drop_rate = row.boss_drop_rate;
    item.boss_grade = row.boss_grade;
    item.rate = row.rate;
    item.equip_type = row.equip_type;
    item.stat_type = row.stat_type;
    item.stat_value = row.stat_value;
    item.recovery_hp = row.recovery_hp;
    // The key comes from row, not from item, so moving item away cannot affect it.
    item_dict.Add(row.code, std::move(item));
  }
}

}  // namespace dotori
