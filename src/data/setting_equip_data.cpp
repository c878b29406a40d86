/*
 * Builds the equipment catalog from a constant table compiled into the program. Start() looks up
 * the shared DataManager and hands its equip_dict to SetEquipData(), which turns each table row
 * into an EquipData and adds it under the row's code. The map enumerates in order of adding, so
 * the position of a row, not its code, decides its place: 5001 is followed by 5004, and 5002 comes
 * only after the rings. Filling has to happen once per map, because adding a code that is already
 * present stops the program.
 */
#include "data/setting_equip_data.h"

#include <utility>

#include "data/data_manager.h"

namespace dotori {
namespace {

// These values are copied unchanged into EquipData::type, so they must agree with whatever reads
// that member; renumbering them here alone would change the kind of every piece.
constexpr std::int32_t kWeapon = 1;
constexpr std::int32_t kHead = 2;
constexpr std::int32_t kShield = 3;
constexpr std::int32_t kRing = 4;

// The bonus fields of a piece; those not named are 0.
struct Bonus {
  // The rows name these members with designated initializers, which C++ accepts only in
  // declaration order. Reordering the members therefore breaks rows such as {.stat_str = 2,
  // .offence_power = 10}, and a new member must be written in the matching place.
  std::int32_t stat_str = 0;
  std::int32_t stat_dex = 0;
  std::int32_t stat_luk = 0;
  // Kept apart from the three single stats and never folded into them here. The rings give equal
  // str, dex and luk with all_stat 0, while shield 5003 has all_stat 3 and the single stats 0. No
  // row sets both forms.
  std::int32_t all_stat = 0;
  std::int32_t offence_power = 0;
  std::int32_t defense_power = 0;
  std::int32_t boss_damage = 0;
  std::int32_t hp = 0;
  std::int32_t player_speed = 0;
  std::int32_t gold_per = 0;
};

// One line of the table. The members before the bonus are filled by position, and many neighbours
// share the type int32, so two swapped numbers would still compile; check a new row against the
// column list above the table.
struct EquipRow {
  std::int32_t code;
  // A pointer to a string literal, which lets the whole table be constexpr; the literal lives as
  // long as the program.
  const char* name;
  std::int32_t type;
  std::int32_t level;
  // One number serves both counts because a catalog piece starts with them equal. Rings have 10,
  // the other three kinds 20.
  std::int32_t slots;  // total_count and remain_count
  std::int64_t price;
  // This rate and the boss rate are independent columns, and either may be 0: 5063 has 0 here and
  // 10 for bosses, 5001 has 300 here and 0 for bosses, and 5046 has 0 in both.
  std::int32_t drop_rate;
  std::int32_t boss_drop_rate;
  // Ranges from 0 to 4 in the table. Grade 0 does not imply a boss rate of 0: ring 5009 has grade
  // 0 and boss rate 10.
  std::int32_t boss_grade;
  // Comes last so that a row can end in a braced list naming just the bonuses it has.
  Bonus bonus;
};

// In insertion order, which is the order the drop rolls walk the catalog in.
// code, name, type, level, slots, price, drop, boss drop, boss grade, bonuses
constexpr EquipRow kEquipRows[] = {
    {5001, "기본칼", kWeapon, 1, 20, 200, 300, 0, 0, {.stat_str = 2, .offence_power = 10}},
    {5004, "후라이팬", kWeapon, 30, 20, 25000, 10, 0, 0, {.stat_str = 10, .offence_power = 48, .boss_damage = 10}},
    {5005, "엄청 큰 망치", kWeapon, 10, 20, 2000, 30, 0, 0, {.stat_str = 3, .offence_power = 20}},
    {5006, "고블린 도끼", kWeapon, 10, 20, 1500, 60, 0, 0, {.stat_dex = 3, .offence_power = 17}},
    {5007, "고블린 창", kWeapon, 15, 20, 3000, 40, 0, 0, {.all_stat = 3, .offence_power = 28, .player_speed = 10}},
    {5008, "고블린 검", kWeapon, 20, 20, 6000, 40, 0, 0, {.offence_power = 32, .hp = 100}},
    {5033, "아이스크림 콘", kWeapon, 10, 20, 3000, 30, 0, 0, {.stat_luk = 5, .offence_power = 16}},
    {5034, "빗자루", kWeapon, 20, 20, 8000, 2, 0, 0, {.stat_dex = 5, .stat_luk = 10, .offence_power = 30}},
    {5035, "탁구채", kWeapon, 20, 20, 9000, 15, 0, 0, {.stat_str = 5, .offence_power = 32}},
    {5036, "안접히는 우산", kWeapon, 30, 20, 30000, 10, 0, 0, {.all_stat = 5, .offence_power = 45, .player_speed = 10}},
    {5037, "연필", kWeapon, 40, 20, 70000, 10, 0, 0, {.all_stat = 10, .offence_power = 61, .hp = 100, .player_speed = 10}},
    {5038, "낚싯대", kWeapon, 40, 20, 80000, 10, 0, 0, {.offence_power = 56, .gold_per = 10}},
    {5039, "아이스크림 하드", kWeapon, 50, 20, 130000, 10, 0, 0, {.all_stat = 15, .offence_power = 69}},
    {5040, "우유병 아기꺼", kWeapon, 50, 20, 170000, 9, 0, 0, {.all_stat = 10, .offence_power = 74, .hp = 100, .player_speed = 15}},
    {5041, "삼지창", kWeapon, 50, 20, 230000, 7, 0, 0, {.all_stat = 5, .offence_power = 79, .boss_damage = 15}},
    {5042, "라떼 한 잔", kWeapon, 60, 20, 420000, 7, 0, 0, {.all_stat = 20, .offence_power = 88, .hp = 150}},
    {5043, "솜사탕", kWeapon, 60, 20, 400000, 5, 0, 0, {.stat_luk = 20, .offence_power = 96, .hp = 200, .player_speed = 20}},
    {5044, "기타", kWeapon, 60, 20, 450000, 6, 0, 0, {.offence_power = 92, .defense_power = 30, .hp = 250}},
    {5045, "막대 사탕", kWeapon, 70, 20, 800000, 4, 0, 0, {.all_stat = 30, .offence_power = 102, .hp = 300}},
    {5046, "은행잎 소드", kWeapon, 70, 20, 900000, 0, 0, 0, {.offence_power = 80, .player_speed = 10, .gold_per = 80}},
    {5047, "왕푸", kWeapon, 70, 20, 1100000, 3, 15, 2, {.all_stat = 15, .offence_power = 110, .boss_damage = 20}},
    {5048, "사파이어 대거", kWeapon, 80, 20, 1700000, 2, 12, 2, {.offence_power = 125, .boss_damage = 20, .player_speed = 10}},
    {5049, "1.5L 콜라", kWeapon, 80, 20, 2200000, 2, 7, 2, {.stat_luk = 50, .offence_power = 118, .hp = 400}},
    {5050, "부채", kWeapon, 80, 20, 2500000, 1, 3, 2, {.all_stat = 20, .offence_power = 139, .boss_damage = 30, .player_speed = 10}},
    {5051, "황금 왕푸", kWeapon, 90, 20, 3200000, 1, 2, 3, {.all_stat = 30, .offence_power = 160, .boss_damage = 30}},
    {5061, "양철 소드", kWeapon, 100, 20, 3400000, 1, 15, 4, {.offence_power = 180, .boss_damage = 30}},
    {5062, "바이킹 소드", kWeapon, 105, 20, 3800000, 1, 15, 4, {.offence_power = 190, .boss_damage = 30}},
    {5063, "그레이트 로엔", kWeapon, 110, 20, 4500000, 0, 10, 4, {.all_stat = 40, .offence_power = 260, .defense_power = 40, .boss_damage = 40}},
    {5064, "라 투엔더", kWeapon, 120, 20, 7300000, 0, 7, 4, {.all_stat = 10, .offence_power = 350, .defense_power = 40, .boss_damage = 60, .hp = 1000}},
    {5003, "기본 방패", kShield, 10, 20, 2000, 30, 0, 0, {.all_stat = 3, .defense_power = 15}},
    {5052, "황금 방패", kShield, 90, 20, 3700000, 1, 2, 3, {.all_stat = 30, .defense_power = 300}},
    {5058, "어디서 줏은방패", kShield, 50, 20, 110000, 10, 0, 0, {.all_stat = 10, .defense_power = 70, .hp = 100}},
    {5059, "양철 방패", kShield, 100, 20, 4500000, 1, 15, 4, {.defense_power = 380}},
    {5060, "기사 방패", kShield, 110, 20, 5500000, 0, 10, 4, {.all_stat = 50, .defense_power = 500}},
    {5009, "브론즈 링", kRing, 1, 10, 4000, 7, 10, 0, {.stat_str = 5, .stat_dex = 5, .stat_luk = 5, .offence_power = 1}},
    {5010, "다크메탈 링", kRing, 10, 10, 8000, 3, 10, 0, {.stat_str = 10, .stat_dex = 10, .stat_luk = 10, .offence_power = 3}},
    {5011, "실버 링", kRing, 20, 10, 16000, 3, 10, 0, {.stat_str = 20, .stat_dex = 20, .stat_luk = 20, .offence_power = 5}},
    {5012, "골드 링", kRing, 30, 10, 32000, 2, 8, 1, {.stat_str = 30, .stat_dex = 30, .stat_luk = 30, .offence_power = 7}},
    {5013, "엔젤 링", kRing, 40, 10, 64000, 2, 8, 1, {.stat_str = 40, .stat_dex = 40, .stat_luk = 40, .offence_power = 10, .player_speed = 10}},
    {5014, "크로스 링", kRing, 50, 10, 128000, 1, 6, 2, {.stat_str = 50, .stat_dex = 50, .stat_luk = 50, .offence_power = 15, .boss_damage = 10}},
    {5015, "플레티넘 링", kRing, 60, 10, 256000, 1, 4, 2, {.stat_str = 60, .stat_dex = 60, .stat_luk = 60, .offence_power = 20, .gold_per = 20}},
    {5016, "다이아 링", kRing, 70, 10, 512000, 1, 6, 2, {.stat_str = 80, .stat_dex = 80, .stat_luk = 80, .offence_power = 30, .defense_power = 30}},
    {5017, "플레어 링", kRing, 80, 10, 1024000, 1, 4, 3, {.stat_str = 100, .stat_dex = 100, .stat_luk = 100, .offence_power = 40, .boss_damage = 20}},
    {5018, "엔티크 링", kRing, 90, 10, 2048000, 0, 1, 3, {.stat_str = 140, .stat_dex = 140, .stat_luk = 140, .offence_power = 60, .defense_power = 50, .boss_damage = 30, .player_speed = 20}},
    {5002, "기본 뚝배기", kHead, 1, 20, 500, 60, 0, 0, {.defense_power = 5, .hp = 100}},
    {5019, "멧돼지 모자", kHead, 10, 20, 3000, 20, 0, 0, {.defense_power = 10, .hp = 120}},
    {5020, "오랑이 모자", kHead, 15, 20, 5000, 20, 0, 0, {.stat_str = 5, .defense_power = 10, .hp = 120}},
    {5021, "문어 모자", kHead, 20, 20, 7000, 19, 0, 0, {.stat_str = 5, .defense_power = 15, .hp = 140}},
    {5022, "개굴이 모자", kHead, 25, 20, 8000, 18, 0, 0, {.stat_str = 10, .defense_power = 15, .hp = 140}},
    {5023, "꿀꿀이 모자", kHead, 30, 20, 11000, 17, 0, 0, {.stat_str = 10, .defense_power = 20, .hp = 160}},
    {5024, "원숭이 모자", kHead, 35, 20, 15000, 15, 0, 0, {.stat_str = 15, .stat_dex = 5, .defense_power = 20, .hp = 160}},
    {5025, "곰탱이 모자", kHead, 40, 20, 40000, 13, 0, 0, {.stat_str = 10, .stat_dex = 10, .defense_power = 25, .hp = 180}},
    {5026, "시바견 모자", kHead, 45, 20, 60000, 10, 0, 0, {.stat_str = 15, .stat_dex = 15, .defense_power = 30, .hp = 200}},
    {5027, "치타 모자", kHead, 50, 20, 90000, 8, 0, 0, {.stat_str = 30, .stat_dex = 10, .defense_power = 40, .hp = 300}},
    {5028, "코끼리 모자", kHead, 55, 20, 170000, 6, 0, 0, {.stat_str = 20, .stat_dex = 30, .defense_power = 50, .hp = 350}},
    {5029, "수달 모자", kHead, 60, 20, 250000, 3, 2, 0, {.stat_str = 20, .stat_dex = 20, .stat_luk = 20, .defense_power = 70, .hp = 400, .gold_per = 10}},
    {5030, "흑우 모자", kHead, 70, 20, 500000, 1, 2, 0, {.stat_str = 30, .stat_dex = 30, .stat_luk = 30, .defense_power = 100, .hp = 500, .player_speed = 10}},
    {5031, "용 모자", kHead, 80, 20, 1000000, 1, 2, 1, {.stat_str = 50, .stat_dex = 50, .stat_luk = 50, .defense_power = 140, .boss_damage = 10, .hp = 600}},
    {5032, "황금 뚝배기", kHead, 90, 20, 2000000, 1, 2, 3, {.all_stat = 40, .offence_power = 20, .defense_power = 100, .boss_damage = 20, .hp = 1000, .player_speed = 20}},
    {5053, "털 모자", kHead, 50, 20, 87000, 5, 0, 0, {.defense_power = 48, .hp = 100}},
    {5054, "깡통 헬멧", kHead, 100, 20, 2600000, 1, 15, 4, {.all_stat = 30, .offence_power = 30, .defense_power = 150, .hp = 1100}},
    {5055, "바이킹 투구", kHead, 105, 20, 3300000, 1, 15, 4, {.all_stat = 30, .offence_power = 40, .defense_power = 180, .hp = 1200}},
    {5056, "기사 헬멧", kHead, 110, 20, 4000000, 0, 10, 4, {.all_stat = 50, .offence_power = 80, .defense_power = 280, .boss_damage = 40, .hp = 1500}},
    {5057, "라스트 헬멧", kHead, 120, 20, 7000000, 0, 7, 4, {.all_stat = 50, .offence_power = 100, .defense_power = 400, .boss_damage = 50, .hp = 2000}},
};

}  // namespace

// The DataManager instance must exist before this runs. Without one the call does nothing and
// reports nothing, leaving the catalog unfilled. A second call on the same registry would stop in
// OrderedMap::Add at code 5001, the first row.
void SettingEquipData::Start() {
  if (DataManager* registry = DataManager::instance.get()) SetEquipData(registry->equip_dict);
}

// Adds to the given map without clearing it, so entries already there stay in front of the new
// ones, and none of them may use a code from the table. Taking the map as a parameter lets any
// catalog map be filled, not just the registry's.
void SettingEquipData::SetEquipData(OrderedMap<std::int32_t, EquipData>& equip_dict) {
  for (const EquipRow& row : kEquipRows) {
    // Created anew for each row, so nothing carries over from the previous piece, and a member not
    // assigned below keeps its EquipData default.
    EquipData equip;
    equip.code = row.code;
    equip.name = row.name;
    // The table has no description column; each piece gets the same text, Korean for "none".
    equip.explain = "없음";
    equip.type = row.type;
    equip.level = row.level;
    // Both counts come from the same column: 5001 gets 20 and 20, ring 5009 gets 10 and 10.
    equip.total_count = row.slots;
    equip.remain_count = row.slots;
    equip.price = row.price;
    equip.drop_rate = row.drop_rate;
    equip.boss_drop_rate = row.boss_drop_rate;
    equip.boss_grade = row.boss_grade;
    // The bonuses are copied one by one, so a member added to Bonus has no effect until it gets a
    // line here. Bonuses a row leaves out arrive as 0: for 5001 only stat_str 2 and offence_power
    // 10 are nonzero.
    equip.stat_str = row.bonus.stat_str;
    equip.stat_dex = row.bonus.stat_dex;
    equip.stat_luk = row.bonus.stat_luk;
    equip.all_stat = row.bonus.all_stat;
    equip.offence_power = row.bonus.offence_power;
    equip.defense_power = row.bonus.defense_power;
    equip.boss_damage = row.bonus.boss_damage;
    equip.hp = row.bonus.hp;
    equip.player_speed = row.bonus.player_speed;
    equip.gold_per = row.bonus.gold_per;
    // The key is the same row.code stored in equip.code, so key and piece agree. Moving is fine
    // because equip is not used again before the next row creates a new one.
    equip_dict.Add(row.code, std::move(equip));
  }
}

}  // namespace dotori
