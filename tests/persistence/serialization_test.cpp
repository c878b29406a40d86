/*
 * Checks both stored forms of a record: Base64 text through ToString and FromString, and whole
 * files through BinaryDeserialize. The text tests make a round trip, then feed in text that is
 * broken either as Base64 or in the bytes it carries, and tell the two apart by how the error
 * reason begins. The file tests give the memory store a temporary folder, where BinaryDeserialize
 * then looks. A missing or empty file is filled from the given record, while one with content,
 * readable or not, must keep its bytes.
 */
#include "persistence/serialization.h"

#include <gtest/gtest.h>

#include <string>

#include "persistence/save_files.h"
#include "persistence_fixture.h"
#include "sample_saves.h"

namespace dotori {
namespace {

using testing::ReadBytes;
using testing::StorageReset;
using testing::TempFolder;
using testing::UseMemoryStore;
using testing::WriteBytes;

TEST(SerializationTest, RecordsBecomeStandardBase64AndComeBack) {
  const testing::SaveRecords save = testing::LargeSave(5, 5);
  auto text = Serialization::ToString(save.inventory);
  ASSERT_TRUE(text) << text.error().reason;
  // Base64 turns three bytes into four characters and pads the last group: 10 bytes give 16
  // characters.
  EXPECT_EQ(text->size() % 4, 0u);
  EXPECT_EQ(text->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  auto back = Serialization::FromString<InventoryData>(*text);
  ASSERT_TRUE(back) << back.error().reason;
  EXPECT_TRUE(*back == save.inventory);
}

TEST(SerializationTest, TextThatIsNotStrictBase64IsRefusedAsSuch) {
  const std::string good = *Serialization::ToString(PlayerData{});
  // Cutting one character breaks the multiple of four whatever that character was. The asterisk
  // keeps the length, so only the alphabet check can catch it.
  const std::string cases[] = {
      good.substr(0, good.size() - 1),  // padding cut off
      good + "\n",                      // a line break
      " " + good,                       // a space
      "*" + good.substr(1),             // outside the alphabet
      good.substr(0, 8) + "\r\n" + good.substr(8),
  };
  for (const std::string& text : cases) {
    auto read = Serialization::FromString<PlayerData>(text);
    ASSERT_FALSE(read);
    // A result of 0 from rfind at position 0 means that the reason starts with this text.
    EXPECT_EQ(read.error().reason.rfind("not valid Base64", 0), 0u) << read.error().reason;
  }
}

TEST(SerializationTest, Base64OfBytesThatAreNoStreamIsRefusedAsMalformed) {
  // Sixteen characters with two of padding are well-formed Base64, so the refusal has to come from
  // the record reader behind the decoder.
  auto read = Serialization::FromString<RecordData>("AAECAwQFBgcICQ==");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().reason.rfind("not a readable record stream", 0), 0u) << read.error().reason;
}

class LegacyFileTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so the folder already exists.
  LegacyFileTest() { UseMemoryStore(folder.path()); }

  // The file sits in the data folder, under a name that begins with a backslash.
  std::filesystem::path File(std::string_view name) const { return folder.path() / std::string(name); }

  StorageReset reset;
  TempFolder folder;
};

TEST_F(LegacyFileTest, AMissingFileIsCreatedHoldingTheGivenRecordWhichComesBack) {
  PlayerData fresh;
  fresh.level = 3;
  auto read = Serialization::BinaryDeserialize(fresh, Serialization::player_data_file);
  ASSERT_TRUE(read) << read.error().reason;
  EXPECT_TRUE(*read == fresh);
  EXPECT_EQ(testing::FileNames(folder.path()), std::vector<std::string>{"\\player_data.dat"});
  // Read from the file directly, because the returned record alone would not show what was
  // written.
  auto stored = ReadRecordBytes<PlayerData>(*ReadWholeFile(File("\\player_data.dat")));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->level, 3);
}

TEST_F(LegacyFileTest, AnEmptyFileIsFilledFirst) {
  // A file of zero bytes is handled like a missing one.
  WriteBytes(File("\\record_data.dat"), "");
  RecordData fresh;
  fresh.cube_count = 9;
  auto read = Serialization::BinaryDeserialize(fresh, Serialization::record_data_file);
  ASSERT_TRUE(read) << read.error().reason;
  EXPECT_EQ(read->cube_count, 9);
  EXPECT_FALSE(ReadBytes(File("\\record_data.dat")).empty());
}

TEST_F(LegacyFileTest, AFileFromAnEarlierVersionIsReadAndLeftAsItIs) {
  const testing::SaveRecords save = testing::LargeSave(4, 4);
  const std::vector<std::uint8_t> bytes = *WriteRecordBytes(save.skills);
  const std::string stored(bytes.begin(), bytes.end());
  WriteBytes(File("\\skill_data.dat"), stored);
  // The given map is empty, so the skills compared below can only have come from the file.
  auto read = Serialization::BinaryDeserialize(SkillMap{}, Serialization::skill_data_file);
  ASSERT_TRUE(read) << read.error().reason;
  EXPECT_TRUE(*read == save.skills);
  EXPECT_EQ(ReadBytes(File("\\skill_data.dat")), stored);
}

TEST_F(LegacyFileTest, AFileThatCannotBeReadIsAnErrorAndStaysAsItWas) {
  // The length 17 is nine bytes plus the eight of " garbage". Without it the string would end at
  // its leading NUL and this would become the empty-file case.
  const std::string damaged("\x00\x01\x00\x00\x00\xff\xff\xff\xff garbage", 17);
  WriteBytes(File("\\inventory_data.dat"), damaged);
  auto read = Serialization::BinaryDeserialize(InventoryData{}, Serialization::inventory_data_file);
  ASSERT_FALSE(read);
  EXPECT_NE(read.error().reason.find("inventory_data.dat"), std::string::npos) << read.error().reason;
  // The given record must not replace a file that fails to read, or the player's bytes would be
  // lost.
  EXPECT_EQ(ReadBytes(File("\\inventory_data.dat")), damaged);
}

TEST(SerializationTest, WithoutADataFolderNothingIsWrittenAndTheGivenRecordComesBack) {
  StorageReset reset;
  UseMemoryStore();
  // With no folder to join, a stray relative name would land in the current directory, so that is
  // where the listing is compared.
  const auto before = testing::FileNames(std::filesystem::current_path());
  RecordData fresh;
  fresh.death_count = 2;
  auto read = Serialization::BinaryDeserialize(fresh, Serialization::record_data_file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->death_count, 2);
  EXPECT_EQ(testing::FileNames(std::filesystem::current_path()), before);
}

}  // namespace
}  // namespace dotori
