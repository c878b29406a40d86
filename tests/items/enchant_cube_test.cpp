/*
 * Drives the enchant window's potential books, 2001 to 2005, and checks what one press does to a
 * piece. A test puts a piece and a stack of a book in the bag, opens the window, fixes the random
 * draws or leaves them seeded, presses, then reads back the lines, grade, stack, use counter and
 * sounds. Book 2005 works on the additional potential set and the others on the ordinary one, so
 * the shared helpers pick the set from the book code. Forced draws must be queued before the press
 * that uses them.
 */
#include <array>
#include <set>
#include <string>

#include "data/cube_stat_list.h"
#include "forced_draws.h"
#include "items_fixture.h"
#include "shell/audio_clip_names.h"

namespace dotori::items_test {
namespace {

class CubeTest : public ItemsTest {
 protected:
  // A weapon in the bag with the window open on it and a stack of the book held.
  int Prepare(int book, int count = 5) {
    const int i = AddPiece(5046);
    AddItem(book, count);
    ShowEnchant();
    InventoryManager::EnchantInfo.Raise(Piece(i));
    // The page comes before the book, because choosing a page drops the current selection.
    enchant->SelectPageButton(book == 2005 ? 3 : 2);
    enchant->SelectEnchantItemType(book);
    return i;
  }
  // A press past the one-second pacing.
  void Press() {
    // Sets the elapsed time directly, so loops can press again without running a second of frames
    // between uses.
    enchant->cube_delay = 2.0f;
    enchant->EnchantButton();
  }
  // Hands back a reference: tests write the starting grade through it and read the result from the
  // same place.
  static int& Grade(EquipData& piece, int book) {
    return book == 2005 ? piece.additional_potential_grade : piece.potential_grade;
  }
  static std::array<std::int32_t, 3>& Lines(EquipData& piece, int book) {
    return (book == 2005 ? piece.additional_potential_data : piece.potential_data)->option_index;
  }
};

struct BookCase {
  // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  int book;
  int grade;
  int draw;  // the grade-up draw in [0, 100)
  int grade_after;
};

class BookGradeTest : public CubeTest, public ::testing::WithParamInterface<BookCase> {};

TEST_P(BookGradeTest, ABookRerollsThreeLinesAndRaisesTheGradeBelowItsRate) {
  const BookCase& c = GetParam();
  const int i = Prepare(c.book);
  Grade(Piece(i), c.book) = c.grade;
  ForcedDraws draws;
  // The upper bound is exclusive, so a line is an option from 1 to 17.
  draws.Queue(1, 18, {3, 9, 14});
  draws.Queue(0, 100, {c.draw});
  audio_->ClearPlays();
  Press();
  EXPECT_EQ(Lines(Piece(i), c.book), (std::array<std::int32_t, 3>{3, 9, 14}));
  EXPECT_EQ(Grade(Piece(i), c.book), c.grade_after);
  // Below grade 3 the draw is made even where the rate is zero, as for 2001 at grade 1. At grade 3
  // there is nothing to rise to and no draw.
  EXPECT_EQ(draws.Calls(0, 100), c.grade < 3 ? 1 : 0);
  const bool rose = c.grade_after > c.grade;
  EXPECT_EQ(PlayCount(clips::kCubeRankup), rose ? 1 : 0);
  EXPECT_EQ(PlayCount(clips::kCubeUpgrade), rose ? 0 : 1);
  EXPECT_EQ(Record().cube_count, 1);
  EXPECT_EQ(HeldCount(c.book), 4);
  // The other set is untouched.
  const int other = c.book == 2005 ? Piece(i).potential_grade : Piece(i).additional_potential_grade;
  // A new piece has grade 0 in both sets, so 0 here means the press left the other set alone.
  EXPECT_EQ(other, 0);
}

// Neighbouring draws pin a rate from both sides: 2001 at grade 0 rises on 4 and stays on 5, which
// makes 5 in 100. The Never rows use draw 0, which would pass with any rate above zero.
INSTANTIATE_TEST_SUITE_P(
    Books, BookGradeTest,
    ::testing::Values(BookCase{"Cheap0At4", 2001, 0, 4, 1}, BookCase{"Cheap0At5", 2001, 0, 5, 0},
                      BookCase{"Cheap1Never", 2001, 1, 0, 1}, BookCase{"Plain0At19", 2002, 0, 19, 1},
                      BookCase{"Plain0At20", 2002, 0, 20, 0}, BookCase{"Plain1At11", 2002, 1, 11, 2},
                      BookCase{"Plain1At12", 2002, 1, 12, 1}, BookCase{"Plain2Never", 2002, 2, 0, 2},
                      BookCase{"Fine0At24", 2003, 0, 24, 1}, BookCase{"Fine1At14", 2003, 1, 14, 2},
                      BookCase{"Fine2At2", 2003, 2, 2, 3}, BookCase{"Fine2At3", 2003, 2, 3, 2},
                      BookCase{"Fine3Stays", 2003, 3, 0, 3}, BookCase{"Best0At29", 2004, 0, 29, 1},
                      BookCase{"Best0At30", 2004, 0, 30, 0}, BookCase{"Best1At19", 2004, 1, 19, 2},
                      BookCase{"Best2At4", 2004, 2, 4, 3}, BookCase{"Best2At5", 2004, 2, 5, 2},
                      BookCase{"Best3Stays", 2004, 3, 0, 3}, BookCase{"Special0At26", 2005, 0, 26, 1},
                      BookCase{"Special0At27", 2005, 0, 27, 0}, BookCase{"Special1At14", 2005, 1, 14, 2},
                      BookCase{"Special2At2", 2005, 2, 2, 3}, BookCase{"Special3Stays", 2005, 3, 0, 3}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(CubeTest, TheCheaperBooksRefuseTheHigherGradesSilently) {
  for (const auto& [book, grade] : {std::pair{2001, 2}, std::pair{2001, 3}, std::pair{2002, 3}}) {
    Inventory().equip_list.clear();
    // Without this the second pass with 2001 would hold 10 books and the count of 5 below would
    // fail.
    Inventory().item_dict.clear();
    const int i = Prepare(book);
    Piece(i).potential_grade = grade;
    audio_->ClearPlays();
    Press();
    EXPECT_EQ(Piece(i).potential_data->option_index, (std::array<std::int32_t, 3>{0, 0, 0})) << book;
    EXPECT_EQ(HeldCount(book), 5);
    EXPECT_EQ(Record().cube_count, 0);
    EXPECT_TRUE(audio_->plays().empty());
    EXPECT_FALSE(enchant_dialog->activeSelf());
    enchant_window->SetActive(false);
  }
}

TEST_F(CubeTest, TheBestBookNeverRollsDefenceHpOrSpeed) {
  // Forced: each banned option is drawn again until it is none of them.
  {
    const int i = Prepare(2004);
    ForcedDraws draws;
    // Traced: 11 and 12 are thrown away and 1 kept, then 15, 16 and 17 are thrown away and 2 kept,
    // then 3 is kept at once.
    draws.Queue(1, 18, {11, 12, 1, 15, 16, 17, 2, 3});
    draws.Queue(0, 100, {99});
    Press();
    EXPECT_EQ(Piece(i).potential_data->option_index, (std::array<std::int32_t, 3>{1, 2, 3}));
  }
  // Seeded: many rolls of the real source.
  const CubeStatList cube;
  std::set<int> seen_best;
  std::set<int> seen_other;
  // Each book gives 9000 lines, so missing one of at most 17 options by chance is practically
  // impossible.
  for (int k = 0; k < 3000; ++k) {
    for (const int line : cube.GetRandomStat(2004)) seen_best.insert(line);
    for (const int line : cube.GetRandomStat(2003)) seen_other.insert(line);
  }
  EXPECT_EQ(seen_best, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14}));
  // 17 different whole numbers from 1 to 17 mean that 2003 gave every option, including the five
  // that 2004 skips.
  EXPECT_EQ(seen_other.size(), 17u);
  EXPECT_EQ(*seen_other.begin(), 1);
  EXPECT_EQ(*seen_other.rbegin(), 17);
}

TEST_F(CubeTest, TheSameOptionMayComeOnSeveralLines) {
  const int i = Prepare(2003);
  ForcedDraws draws;
  draws.Queue(1, 18, {15, 15, 15});
  Press();
  EXPECT_EQ(Piece(i).potential_data->option_index, (std::array<std::int32_t, 3>{15, 15, 15}));
}

TEST_F(CubeTest, NoBookSelectedIsRefusedWithTheWindowsDialog) {
  Prepare(2003);
  // Choosing the page again clears the book that Prepare selected.
  enchant->SelectPageButton(2);
  audio_->ClearPlays();
  Press();
  EXPECT_TRUE(enchant_dialog->activeSelf());
  EXPECT_EQ(dialog_msg->text(), "강화 아이템을 선택해줘..");
  EXPECT_EQ(PlayCount(clips::kPopOpen), 1);
  EXPECT_EQ(Record().cube_count, 0);
}

TEST_F(CubeTest, PressesWithinASecondOfTheLastUseAreIgnored) {
  const int i = Prepare(2003, 5);
  Seconds(1.1f);
  enchant->EnchantButton();
  EXPECT_EQ(HeldCount(2003), 4);
  Seconds(0.5f);
  enchant->EnchantButton();
  EXPECT_EQ(HeldCount(2003), 4);
  // 0.5 + 0.6 s is 1.1 s since the last accepted use. The ignored press must not restart the wait,
  // or this one would come only 0.6 s after it and be ignored too.
  Seconds(0.6f);
  enchant->EnchantButton();
  EXPECT_EQ(HeldCount(2003), 3);
  EXPECT_EQ(Record().cube_count, 2);
  (void)i;
}

TEST_F(CubeTest, TheLastBookClearsTheSelectionAndTheTextShowsTheNewLinesAtTheNewGrade) {
  const int i = Prepare(2005, 1);
  ForcedDraws draws;
  draws.Queue(1, 18, {15, 1, 2});
  // Draw 0 lifts the grade from 0 to 1, so the text must give the values of grade 1 and not those
  // of the grade before the press.
  draws.Queue(0, 100, {0});
  Press();
  EXPECT_FALSE(Inventory().item_dict.ContainsKey(2005));
  EXPECT_EQ(enchant->select_item_code, -1);
  EXPECT_EQ(Piece(i).additional_potential_grade, 1);
  EXPECT_EQ(equip_info_text->text(), "<color=#a850dd><b>[추가잠재 : 에픽]</b></color>\nHP : +50 \nSTR : +5 \nSTR : +3%");
  EXPECT_NE(StoredInventory(), "");
}

// Over many seeded uses of the real operation, each book's grade-up rate from each grade lies
// within five standard deviations of its table value.
TEST_F(CubeTest, GradeUpRatesOverManySeededUses) {
  struct RateCase {
    int book;
    int grade;
    int percent;
  };
  constexpr int kUses = 2000;
  // Thousands of saves would measure the store, not the roll: the stored settings stay unloaded.
  prefs->is_load = false;
  for (const RateCase& c : {RateCase{2001, 0, 5}, RateCase{2002, 0, 20}, RateCase{2002, 1, 12}, RateCase{2003, 0, 25},
                            RateCase{2003, 1, 15}, RateCase{2003, 2, 3}, RateCase{2004, 0, 30}, RateCase{2004, 1, 20},
                            RateCase{2004, 2, 5}, RateCase{2005, 0, 27}, RateCase{2005, 1, 15}, RateCase{2005, 2, 3}}) {
    Inventory().equip_list.clear();
    Inventory().item_dict.clear();
    const int i = Prepare(c.book, kUses);
    int rises = 0;
    for (int k = 0; k < kUses; ++k) {
      // Set back before each press, since a rise would otherwise carry the next use over to
      // another grade's rate.
      Grade(Piece(i), c.book) = c.grade;
      Press();
      Frame();  // the list's old slots go at the end of a frame
      rises += Grade(Piece(i), c.book) > c.grade ? 1 : 0;
    }
    const double p = c.percent / 100.0;
    const double mean = kUses * p;
    // For 2001 at grade 0 the mean is 100 and the deviation about 9.7, so roughly 52 to 148 rises
    // pass.
    const double bound = 5.0 * std::sqrt(kUses * p * (1.0 - p));
    EXPECT_NEAR(rises, mean, bound) << "book " << c.book << " grade " << c.grade;
    // The stack held exactly kUses books, so an empty one shows that no press was ignored or
    // refused.
    EXPECT_FALSE(Inventory().item_dict.ContainsKey(c.book));
    enchant_window->SetActive(false);
  }
}

}  // namespace
}  // namespace dotori::items_test
