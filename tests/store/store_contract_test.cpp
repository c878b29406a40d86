// The rules every KeyValueStore keeps, checked on the database store and the in-memory one alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/in_memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_transaction.h"
#include "temp_folder.h"

namespace {

using engine::KeyValueStore;

// Makers give the fixture one way to build either kind of store, so the tests see only
// KeyValueStore.
struct MemoryStoreMaker {
  std::unique_ptr<KeyValueStore> Make(engine::StoreLogSink sink) {
    return std::make_unique<engine::InMemoryStore>(std::move(sink));
  }
};

struct SqliteStoreMaker {
  // Belongs to the maker, which belongs to the fixture, so each test starts with its own folder
  // and database.
  store_test::TempFolder folder;
  std::unique_ptr<KeyValueStore> Make(engine::StoreLogSink sink) {
    engine::StoreOpenResult opened =
        engine::SqliteStore::Open(folder.path() / "settings.db", std::move(sink));
    // An ASSERT cannot be used here, as it returns void from the function; a failed open is
    // recorded and SetUp stops the test on the null store.
    EXPECT_EQ(opened.status, engine::StoreOpenStatus::kOpened) << opened.reason;
    return std::move(opened.store);
  }
};

// Builds a fresh store for each test and gathers its log lines, so tests can check what was
// reported as well as what was returned.
template <typename Maker>
class StoreContractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The line arrives as a view, so it is copied into a string that stays valid after the call.
    // The sink holds this fixture's address.
    store_ = maker_.Make([this](std::string_view line) { log_.emplace_back(line); });
    ASSERT_NE(store_, nullptr);
  }

  // The order of these members matters. They are destroyed from the last up, so the store goes
  // first, while the log its sink writes to and the maker with its folder still exist.
  Maker maker_;
  std::vector<std::string> log_;
  std::unique_ptr<KeyValueStore> store_;
};

using StoreKinds = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
// Runs each test below once per maker.
TYPED_TEST_SUITE(StoreContractTest, StoreKinds);

TYPED_TEST(StoreContractTest, MissingKeysGiveTheCallersDefault) {
  // The base class depends on the type parameter, so its members are found only through this->.
  KeyValueStore& store = *this->store_;
  EXPECT_FALSE(store.HasKey("mob_index"));
  EXPECT_EQ(store.GetInt("mob_index", 1), 1);
  EXPECT_EQ(store.GetFloat("bgm_sound", 0.5f), 0.5f);
  EXPECT_EQ(store.GetString("nickname", "닉네임00"), "닉네임00");
  // A missing key is a normal case and must stay silent, unlike a read of the wrong type.
  EXPECT_TRUE(this->log_.empty());
}

// int 3, float 3.0 and text "3" are three different values: each reads back only as its own type.
TYPED_TEST(StoreContractTest, EachValueKeepsItsType) {
  KeyValueStore& store = *this->store_;
  store.SetInt("as_int", 3);
  store.SetFloat("as_float", 3.0f);
  store.SetString("as_text", "3");

  struct Row {
    const char* key;
    std::int32_t int_read;
    float float_read;
    std::string text_read;
  };
  // The expected -1, -1.0f and "default" are the defaults passed below. For as_float, GetInt must
  // give -1 even though 3.0 would convert to 3 without loss.
  const Row rows[] = {
      {"as_int", 3, -1.0f, "default"},
      {"as_float", -1, 3.0f, "default"},
      {"as_text", -1, -1.0f, "3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_TRUE(store.HasKey(row.key));
    EXPECT_EQ(store.GetInt(row.key, -1), row.int_read);
    EXPECT_EQ(store.GetFloat(row.key, -1.0f), row.float_read);
    EXPECT_EQ(store.GetString(row.key, "default"), row.text_read);
  }
}

TYPED_TEST(StoreContractTest, AWrongTypeReadIsLoggedOncePerKey) {
  KeyValueStore& store = *this->store_;
  store.SetFloat("exp_rate", 3.0f);
  // Five failed reads must give one log line, so code that polls a setting every frame cannot
  // flood the log.
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(store.GetInt("exp_rate", 7), 7);
  ASSERT_EQ(this->log_.size(), 1u);
  EXPECT_NE(this->log_[0].find("exp_rate"), std::string::npos);
  // The message has to name the type actually stored, not just the key.
  EXPECT_NE(this->log_[0].find("float"), std::string::npos);
}

TYPED_TEST(StoreContractTest, WritingReplacesValueAndType) {
  KeyValueStore& store = *this->store_;
  store.SetInt("nickname", 5);
  store.SetString("nickname", "도토리");
  EXPECT_EQ(store.GetString("nickname", ""), "도토리");
  // If the text were kept beside the old number instead of replacing it, this would still read 5.
  EXPECT_EQ(store.GetInt("nickname", -1), -1);
}

TYPED_TEST(StoreContractTest, NumbersReadBackExactly) {
  KeyValueStore& store = *this->store_;
  const std::int32_t ints[] = {0, -1, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max(), 999999999};
  const float floats[] = {0.1f,
                          -0.0f,
                          9999.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  // The default of 42 is not among the values, so a write that was lost cannot pass as a correct
  // read.
  for (std::int32_t value : ints) {
    store.SetInt("i", value);
    EXPECT_EQ(store.GetInt("i", 42), value);
  }
  for (float value : floats) {
    store.SetFloat("f", value);
    const float read = store.GetFloat("f", 42.0f);
    EXPECT_EQ(read, value);
    // -0.0f equals 0.0f in the comparison above, so only the sign bit shows whether the minus
    // survived.
    EXPECT_EQ(std::signbit(read), std::signbit(value));
  }
}

// SQLite would keep a NaN as null and later report the key as holding no number.
TYPED_TEST(StoreContractTest, NotANumberIsRefusedAndTheOldValueKept) {
  KeyValueStore& store = *this->store_;
  store.SetFloat("buff_time01", 12.5f);
  store.SetFloat("buff_time01", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(store.GetFloat("buff_time01", 0.0f), 12.5f);
  // One line for the refused write, and none for the read after it.
  EXPECT_EQ(this->log_.size(), 1u);
}

TYPED_TEST(StoreContractTest, TextsAndKeysAreStoredVerbatim) {
  KeyValueStore& store = *this->store_;
  std::string record(100 * 1024, 'A');
  for (std::size_t i = 0; i < record.size(); ++i) {
    // 7 and 64 share no factor, so the index passes through all 64 characters before it repeats: i
    // = 0, 1, 2 give A, H, O, i = 9 gives the last one, and i = 10 wraps to 70 % 64 = 6, which is
    // G.
    record[i] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[i * 7 % 64];
  }
  record += "==";
  const std::string texts[] = {
      "닉네임07'; DROP TABLE x;--",
      "'); DELETE FROM settings; --",
      "",
      "quote \" and backslash \\ and percent %s",
      "line\nbreak\ttab",
      std::string("nul\0inside", 10),
      record,
  };
  for (const std::string& text : texts) {
    store.SetString(text, text);  // the same text as a key as well
    store.SetString("nickname", text);
  }
  // Read back in a second pass, so a text that damaged the table or overwrote another key would
  // show up in the earlier entries too.
  for (const std::string& text : texts) {
    // Cut to 40 bytes to keep the long record out of failure messages.
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_TRUE(store.HasKey(text));
    EXPECT_EQ(store.GetString(text, "missing"), text);
  }
  // The loop wrote every text to this key in turn, and the record came last.
  EXPECT_EQ(store.GetString("nickname", "missing"), record);
  store.SetInt("still_works", 1);
  EXPECT_EQ(store.GetInt("still_works", 0), 1);
}

TYPED_TEST(StoreContractTest, RollbackLeavesTheOldValues) {
  KeyValueStore& store = *this->store_;
  store.SetInt("mob_level", 4);
  store.SetString("player_data", "old");

  store.BeginBatch();
  store.SetInt("mob_level", 9);
  store.SetString("player_data", "new");
  store.SetFloat("gold_rate", 2.0f);
  EXPECT_EQ(store.GetInt("mob_level", 0), 9) << "a batch sees its own writes";
  store.RollbackBatch();

  EXPECT_FALSE(store.InBatch());
  EXPECT_EQ(store.GetInt("mob_level", 0), 4);
  EXPECT_EQ(store.GetString("player_data", ""), "old");
  // The key did not exist before the batch, so undoing the write means removing it.
  EXPECT_FALSE(store.HasKey("gold_rate"));
}

TYPED_TEST(StoreContractTest, CommitKeepsEveryWriteOfTheBatch) {
  KeyValueStore& store = *this->store_;
  store.BeginBatch();
  store.SetInt("mob_level", 9);
  // Save succeeds here without ending the batch: the next write still joins it and CommitBatch
  // still finds one open.
  EXPECT_TRUE(store.Save()) << "a write-out inside a batch waits for the commit";
  store.SetString("player_data", "new");
  EXPECT_TRUE(store.CommitBatch());
  EXPECT_FALSE(store.InBatch());
  EXPECT_EQ(store.GetInt("mob_level", 0), 9);
  EXPECT_EQ(store.GetString("player_data", ""), "new");
  EXPECT_TRUE(store.Save());
}

// Batches nest. The inner rollback takes "outer" from 3 back to the 1 set by the enclosing batch,
// not to its state before both, and the outer batch stays open for a second inner one.
TYPED_TEST(StoreContractTest, AnInnerBatchRollsBackOnlyItsOwnWrites) {
  KeyValueStore& store = *this->store_;
  store.BeginBatch();
  store.SetInt("outer", 1);
  store.BeginBatch();
  store.SetInt("inner", 2);
  store.SetInt("outer", 3);
  store.RollbackBatch();
  EXPECT_TRUE(store.InBatch());
  EXPECT_EQ(store.GetInt("outer", 0), 1);
  EXPECT_FALSE(store.HasKey("inner"));

  store.BeginBatch();
  store.SetInt("kept", 4);
  EXPECT_TRUE(store.CommitBatch());
  // The first commit closed the inner batch; this one closes the outer.
  EXPECT_TRUE(store.CommitBatch());
  EXPECT_EQ(store.GetInt("outer", 0), 1);
  EXPECT_EQ(store.GetInt("kept", 0), 4);
}

// Committing an inner batch only passes its writes to the enclosing one, which can still drop
// them.
TYPED_TEST(StoreContractTest, AnOuterRollbackUndoesCommittedInnerBatches) {
  KeyValueStore& store = *this->store_;
  store.BeginBatch();
  store.BeginBatch();
  store.SetInt("inner", 2);
  EXPECT_TRUE(store.CommitBatch());
  store.RollbackBatch();
  EXPECT_FALSE(store.HasKey("inner"));
}

TYPED_TEST(StoreContractTest, AnUncommittedTransactionRollsBackWhenItEnds) {
  KeyValueStore& store = *this->store_;
  store.SetInt("rebirth_count", 1);
  {
    // Left without a Commit, so the closing brace has to undo the 2 and end the batch.
    engine::StoreTransaction save(store);
    store.SetInt("rebirth_count", 2);
  }
  EXPECT_FALSE(store.InBatch());
  EXPECT_EQ(store.GetInt("rebirth_count", 0), 1);
  {
    engine::StoreTransaction save(store);
    store.SetInt("rebirth_count", 3);
    EXPECT_TRUE(save.Commit());
    // The refused second commit must not undo the first, as the 3 read after the block confirms.
    EXPECT_FALSE(save.Commit()) << "a transaction commits once";
  }
  EXPECT_EQ(store.GetInt("rebirth_count", 0), 3);
}

TYPED_TEST(StoreContractTest, EndingABatchThatWasNeverBegunIsRefused) {
  KeyValueStore& store = *this->store_;
  EXPECT_FALSE(store.CommitBatch());
  store.RollbackBatch();
  EXPECT_FALSE(store.InBatch());
  // The refused commit and the refused rollback are both reported, giving two lines.
  EXPECT_EQ(this->log_.size(), 2u);
}

}  // namespace
