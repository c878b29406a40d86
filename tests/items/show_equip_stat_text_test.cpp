/*
 * Compares the text blocks for a piece of equipment with the exact strings expected, including
 * colour tags, line breaks and trailing spaces. The stat block depends on the piece and on the
 * player's level, which it takes from the registry, so tests set the level there before asking for
 * the text. The two potential blocks depend on the piece's grades and option codes, and one shows
 * full amounts, the other halves. Pieces are either built field by field or copied from the
 * catalog.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/registry_scene.h"
#include "items/show_equip_stat_text.h"

namespace dotori {
namespace {

class ShowEquipStatTextTest : public ::testing::Test {
 protected:
  testing::RegistryScene world;
  PlayerData& Player() { return world.registry->player_data; }
  // A copy, so tests can edit the piece without touching the catalog. Unlike the catalog entry,
  // the copy has both potential records, which the tests below write to directly.
  EquipData Owned(int code) { return world.registry->equip_dict.at(code).DeepCopy(); }
};

TEST_F(ShowEquipStatTextTest, AWeaponAboveThePlayersLevelShowsTheRedLevelLineAndTheScrollShare) {
  Player().level = 50;
  EquipData piece;
  piece.level = 70;
  piece.offence_power = 38;
  // Holds the part of each stat that came from scrolls, which is shown in brackets after the
  // total.
  piece.upgrade_option_data = EquipUpgradeOptionData{};
  piece.upgrade_option_data->offence_power = 8;
  EXPECT_EQ(ShowEquipStatText::GetEquipStatText(piece),
            "<color=#FF5D5D>착용 레벨 : 70</color>\n공격력 : +38<color=#43FFFF> (8)</color>");
}

TEST_F(ShowEquipStatTextTest, EveryStatLineInItsOrderWithTheScrollSharesOfTheUpgradableOnes) {
  Player().level = 70;  // an equal level is yellow
  EquipData piece;
  piece.level = 70;
  piece.stat_str = 1;
  piece.stat_dex = 2;
  piece.stat_luk = 3;
  piece.offence_power = 4;
  piece.defense_power = 5;
  piece.boss_damage = 6;
  piece.hp = 7;
  piece.all_stat = 8;
  piece.player_speed = 9;
  piece.gold_per = 10;
  // The values differ from one another and from the stats, so two swapped lines would show. The
  // sixth, 16, appears in no line: boss damage is printed without a scroll share.
  piece.upgrade_option_data = EquipUpgradeOptionData{11, 12, 13, 14, 15, 16, 17};
  EXPECT_EQ(ShowEquipStatText::GetEquipStatText(piece),
            "<color=#FFDD43>착용 레벨 : 70</color>"
            "\nSTR : +1<color=#43FFFF> (11)</color>"
            "\nDEX : +2<color=#43FFFF> (12)</color>"
            "\nLUK : +3<color=#43FFFF> (13)</color>"
            "\n공격력 : +4<color=#43FFFF> (14)</color>"
            "\n방어력 : +5<color=#43FFFF> (15)</color>"
            "\n보스 데미지 : +6%"
            "\nHP : +7<color=#43FFFF> (17)</color>"
            "\n올스탯 : +8"
            "\n이동속도 : +9%"
            "\n골드 획득량 : +10%");
}

TEST_F(ShowEquipStatTextTest, StatsOfZeroOrLessHaveNoLineAndAPieceWithoutScrollsStillShowsZero) {
  Player().level = 100;
  EquipData piece;
  // The record is present but holds zeros, which gives the (0) after a stat instead of leaving the
  // brackets out.
  piece.upgrade_option_data = EquipUpgradeOptionData{};
  piece.level = 70;
  piece.offence_power = 12;
  piece.stat_dex = 0;
  piece.stat_luk = -4;
  piece.hp = 1;
  piece.gold_per = 0;
  EXPECT_EQ(ShowEquipStatText::GetEquipStatText(piece),
            "<color=#FFDD43>착용 레벨 : 70</color>\n공격력 : +12<color=#43FFFF> (0)</color>"
            "\nHP : +1<color=#43FFFF> (0)</color>");
}

TEST_F(ShowEquipStatTextTest, TheLevelLineIsRedOnlyWhileThePlayerIsBelowThePiece) {
  EquipData piece;
  piece.level = 30;
  // One level below, equal and one above: the colour changes between 29 and 30.
  for (const auto& [level, color] : {std::pair{29, "FF5D5D"}, std::pair{30, "FFDD43"}, std::pair{31, "FFDD43"}}) {
    Player().level = level;
    EXPECT_EQ(ShowEquipStatText::GetEquipStatText(piece), std::string("<color=#") + color + ">착용 레벨 : 30</color>")
        << "player level " << level;
  }
}

TEST_F(ShowEquipStatTextTest, NewEquipmentHasNoPotentialInEitherBlock) {
  const EquipData piece = Owned(5001);
  EXPECT_EQ(ShowEquipStatText::GetEquipCubeStatText(piece), "잠재 설정 없음");
  EXPECT_EQ(ShowEquipStatText::GetEquipAddCubeStatText(piece), "잠재 설정 없음");
  // A catalog entry has no potential records at all.
  EXPECT_EQ(ShowEquipStatText::GetEquipCubeStatText(world.registry->equip_dict.at(5001)), "잠재 설정 없음");
}

TEST_F(ShowEquipStatTextTest, PotentialLinesPrintTheAmountBeforeTheLabelsUnit) {
  EquipData piece = Owned(5001);
  piece.potential_grade = 0;
  piece.potential_data->option_index = {1, 2, 13};
  // A flat amount keeps a space where a percentage has its sign, so the first line ends in a
  // space. Lines are joined by a break, with none after the last.
  EXPECT_EQ(ShowEquipStatText::GetEquipCubeStatText(piece), "STR : +5 \nSTR : +3%\n보스 데미지 : +6%");
}

TEST_F(ShowEquipStatTextTest, BothPotentialSetsOfOnePieceByteForByte) {
  EquipData piece = Owned(5001);
  piece.potential_grade = 1;
  piece.potential_data->option_index = {15, 15, 7};  // the same option may come twice
  piece.additional_potential_grade = 3;
  // Each set goes by its own grade and codes: option 15 gives 100 at grade 1 in the first block
  // and 150 at grade 3 in the second.
  piece.additional_potential_data->option_index = {15, 14, 17};
  EXPECT_EQ(ShowEquipStatText::GetEquipCubeStatText(piece), "HP : +100 \nHP : +100 \n올스탯 : +6 ");
  EXPECT_EQ(ShowEquipStatText::GetEquipAddCubeStatText(piece), "HP : +150 \n골드 획득량 : +10%\n이동속도 : +10%");
}

TEST_F(ShowEquipStatTextTest, TheAdditionalBlockRoundsHalfOfAnOddAmountUp) {
  struct Case {
    int code;
    int grade;
    const char* text;
  };
  // In whole numbers (5 + 1) / 2 is 3, where plain halving would give 2. Even amounts such as 100
  // are simply halved. The same code fills all three places, so the expected line is repeated
  // three times.
  for (const Case& c : {Case{1, 0, "STR : +3 "},        // 5 → 3
                        Case{2, 0, "STR : +2%"},        // 3 → 2
                        Case{8, 0, "올스탯 : +1%"},     // 2 → 1
                        Case{2, 3, "STR : +8%"},        // 15 → 8
                        Case{15, 1, "HP : +50 "},       // 100 → 50
                        Case{13, 0, "보스 데미지 : +3%"}}) {
    EquipData piece = Owned(5001);
    piece.additional_potential_grade = c.grade;
    piece.additional_potential_data->option_index = {c.code, c.code, c.code};
    const std::string line = c.text;
    EXPECT_EQ(ShowEquipStatText::GetEquipAddCubeStatText(piece), line + "\n" + line + "\n" + line)
        << "option " << c.code << " grade " << c.grade;
  }
}

TEST_F(ShowEquipStatTextTest, GradeColourTags) {
  EXPECT_EQ(ShowEquipStatText::GradeColorTag(0), "<color=#50dadd>");
  EXPECT_EQ(ShowEquipStatText::GradeColorTag(1), "<color=#a850dd>");
  EXPECT_EQ(ShowEquipStatText::GradeColorTag(2), "<color=#ffdc00>");
  EXPECT_EQ(ShowEquipStatText::GradeColorTag(3), "<color=#00EC00>");
  // Outside grades 0 to 3 the tag is empty, so the text keeps its usual colour.
  EXPECT_EQ(ShowEquipStatText::GradeColorTag(4), "");
  EXPECT_EQ(ShowEquipStatText::GradeColorTag(-1), "");
}

TEST_F(ShowEquipStatTextTest, ADamagedSaveWithUnknownCodesOrGradeShowsOnlyTheLinesThatExist) {
  EquipData piece = Owned(5001);
  // Changing the codes alone is enough to replace the text for no potential. 99 and -3 match no
  // option and leave no blank line behind.
  piece.potential_data->option_index = {1, 99, -3};
  EXPECT_EQ(ShowEquipStatText::GetEquipCubeStatText(piece), "STR : +5 ");
  // No amounts exist for grade 7, so even the known option 1 drops out and the block is empty.
  piece.potential_grade = 7;
  EXPECT_EQ(ShowEquipStatText::GetEquipCubeStatText(piece), "");
}

}  // namespace
}  // namespace dotori
