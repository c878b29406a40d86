// The real game over a save damaged in each way a save can be: a hunt long enough for kills, gold
// and an autosave, the damage written through SQLite as another program would, then the game
// again. The player's progress must still be in the store or in its copy, the exit code must say
// whether it was kept, and nothing may crash.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "child_process.h"
#include "data/player_data.h"
#include "data/record_data.h"
#include "hunt_script.h"
#include "persistence/serialization.h"
#include "support/temp_folder.h"

namespace dotori {
namespace {

using testing::ChildResult;
using testing::RunChild;

constexpr int kStored = 0;
constexpr int kNotKept = 4;  // the run's progress was not kept, or earlier progress was found lost

// Every row of a settings database, by key: the value's SQLite type and its bytes.
using Rows = std::map<std::string, std::pair<int, std::string>>;

Rows ReadRows(const std::filesystem::path& database) {
  Rows rows;
  sqlite3* db = nullptr;
  // Read-only, and without touching companions: the file is read exactly as it lies.
  const std::string uri = "file:" + database.string() + "?immutable=1";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    ADD_FAILURE() << "cannot open " << database;
    return rows;
  }
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &select, nullptr);
  while (select != nullptr && sqlite3_step(select) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const int type = sqlite3_column_type(select, 1);
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select, 1));
    rows[key] = {type, std::string(bytes == nullptr ? "" : bytes, static_cast<std::size_t>(sqlite3_column_bytes(select, 1)))};
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  return rows;
}

void Execute(const std::filesystem::path& database, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(database.string().c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);  // the last connection folds the log back into the file
}

void SetValue(const std::filesystem::path& database, const std::string& key, const std::string& sql_value) {
  Execute(database, "UPDATE settings SET value = " + sql_value + " WHERE key = '" + key + "'");
}

template <class T>
T Record(const Rows& rows, const std::string& key) {
  const auto found = rows.find(key);
  if (found == rows.end()) {
    ADD_FAILURE() << "no record " << key;
    return T{};
  }
  auto record = Serialization::FromString<T>(found->second.second);
  if (!record) {
    ADD_FAILURE() << key << ": " << record.error().reason;
    return T{};
  }
  return *record;
}

// A player record written back with one figure changed, as an editor of saves would.
void SetPlayer(const std::filesystem::path& database, const std::function<void(PlayerData&)>& change) {
  PlayerData player = Record<PlayerData>(ReadRows(database), "player_data");
  change(player);
  SetValue(database, "player_data", "'" + *Serialization::ToString(player) + "'");
}

// The copies the game made of the database.
std::vector<std::filesystem::path> Backups(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("settings.db.broken-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos && name.find("-journal") == std::string::npos) {
      found.push_back(entry.path());
    }
  }
  return found;
}

enum class Expect {
  StoreKeptAsItWas,   // refused: the store and its copy hold the damaged save unchanged
  LossCopiedAndNoted, // a record found missing: the copy holds the save as it was
  PlayedOn,           // nothing lost: the next run loads the progress and stores its own
};

struct Damage {
  const char* name;
  std::function<void(const std::filesystem::path& database)> apply;
  Expect expect;
  int exit_code;
  const char* nickname_in_dump = nullptr;
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

const Damage kDamages[] = {
    // A returning player mistaken for a new one would get the kit over the records.
    {"FirstLoginAsText", [](const auto& db) { SetValue(db, "first_login", "'1'"); }, Expect::StoreKeptAsItWas,
     kNotKept},
    {"FirstLoginAsReal", [](const auto& db) { SetValue(db, "first_login", "1.0"); }, Expect::StoreKeptAsItWas,
     kNotKept},
    {"FirstLoginMissing", [](const auto& db) { Execute(db, "DELETE FROM settings WHERE key = 'first_login'"); },
     Expect::PlayedOn, kStored},
    // A record gone from the store, with no old save file to read it from.
    {"PlayerDataMissing", [](const auto& db) { Execute(db, "DELETE FROM settings WHERE key = 'player_data'"); },
     Expect::LossCopiedAndNoted, kNotKept},
    // Settings of the wrong type or out of what the game stores.
    {"RebirthCountAsReal", [](const auto& db) { SetValue(db, "rebirth_count", "3.0"); }, Expect::StoreKeptAsItWas,
     kNotKept},
    {"RebirthCountBeyond32Bits", [](const auto& db) { SetValue(db, "rebirth_count", "99999999999"); },
     Expect::StoreKeptAsItWas, kNotKept},
    {"NicknameAsBlob", [](const auto& db) { SetValue(db, "nickname", "x'41ff'"); }, Expect::StoreKeptAsItWas,
     kNotKept},
    {"MobIndexAsText", [](const auto& db) { SetValue(db, "mob_index", "'1'"); }, Expect::StoreKeptAsItWas, kNotKept},
    // Record figures beyond their limits go through the record's set operations.
    {"GoldAtTheTopOfInt64",
     [](const auto& db) { SetPlayer(db, [](PlayerData& p) { p.gold = std::numeric_limits<std::int64_t>::max(); }); },
     Expect::PlayedOn, kStored},
    {"LevelBelowOne", [](const auto& db) { SetPlayer(db, [](PlayerData& p) { p.level = -3; }); }, Expect::PlayedOn,
     kStored},
    // Bytes that are not UTF-8 in a stored text.
    {"NicknameNotUtf8", [](const auto& db) { SetValue(db, "nickname", "cast(x'41ff' as text)"); }, Expect::PlayedOn,
     kStored, "A\uFFFD"},
};

class SaveDamageTest : public ::testing::TestWithParam<Damage> {
 protected:
  std::filesystem::path Data() const { return folder.path() / "data"; }
  std::filesystem::path Database() const { return Data() / "settings.db"; }

  ChildResult Dotori(std::vector<std::string> args) {
    args.insert(args.end(), {"--data-dir", Data().string()});
    return RunChild(DOTORI_EXECUTABLE, args, folder.path());
  }

  // Ended by itself, with no report of a sanitizer or an uncaught exception.
  static void ExpectNoCrash(const ChildResult& run) {
    EXPECT_TRUE(run.exited) << "ended by signal " << run.code << "\n" << run.err;
    for (const char* sign : {"AddressSanitizer", "runtime error:", "terminate called", "LeakSanitizer"}) {
      EXPECT_EQ(run.err.find(sign), std::string::npos) << sign << "\n" << run.err;
    }
  }

  // A first launch that hunts for a little over a minute: a play minute, a kill, gold, autosaves.
  void Play() {
    const std::filesystem::path script = folder.Write("hunt.script", scenario::HuntingScript(65.0));
    const ChildResult run = Dotori({"--headless", "--seconds", "65", "--seed", "5", "--script", script.string()});
    ExpectNoCrash(run);
    ASSERT_EQ(run.code, kStored) << run.err;
  }

  // A returning player hunting on: no first-launch clicks.
  ChildResult PlayAgain() {
    std::string text;
    for (int round = 0; round < 5; ++round) text += scenario::HuntingRound(round);
    const std::filesystem::path script = folder.Write("again.script", text);
    return Dotori({"--headless", "--seconds", "30", "--seed", "8", "--script", script.string(), "--dump-state"});
  }

  test_support::TempFolder folder;
};

TEST_P(SaveDamageTest, ProgressStaysInTheStoreOrItsCopyAndTheExitCodeSaysWhichAndNothingCrashes) {
  const Damage& damage = GetParam();
  ASSERT_NO_FATAL_FAILURE(Play());
  const Rows played = ReadRows(Database());
  const RecordData record = Record<RecordData>(played, "record_data");
  const PlayerData player = Record<PlayerData>(played, "player_data");
  // A minute of play is progress whatever the hunt brought (with this seed, a kill and its gold).
  ASSERT_GE(record.play_time, 1) << "the first run's minute was not saved";

  damage.apply(Database());
  const Rows damaged = ReadRows(Database());

  const ChildResult again = PlayAgain();
  ExpectNoCrash(again);
  EXPECT_EQ(again.code, damage.exit_code) << again.err;
  // The state dump is JSON whatever the store held; bytes that are not UTF-8 become U+FFFD.
  ASSERT_TRUE(nlohmann::json::accept(again.out)) << again.out.substr(0, 400);
  if (damage.nickname_in_dump != nullptr) {
    EXPECT_EQ(nlohmann::json::parse(again.out)["settings"]["nickname"], damage.nickname_in_dump);
  }

  const Rows after = ReadRows(Database());
  const std::vector<std::filesystem::path> backups = Backups(Data());
  switch (damage.expect) {
    case Expect::StoreKeptAsItWas:
      EXPECT_EQ(after, damaged) << "the damaged save was written over";
      ASSERT_EQ(backups.size(), 1u);
      EXPECT_EQ(ReadRows(backups.front()), damaged);
      break;
    case Expect::LossCopiedAndNoted: {
      ASSERT_EQ(backups.size(), 1u);
      EXPECT_EQ(ReadRows(backups.front()), damaged);
      // The records that were there are kept, and the game went on saving.
      EXPECT_GE(Record<RecordData>(after, "record_data").mob_kill_count, record.mob_kill_count);
      EXPECT_GE(Record<RecordData>(after, "record_data").play_time, record.play_time);
      EXPECT_TRUE(after.count("player_data"));
      EXPECT_FALSE(std::filesystem::exists(Data() / "\\player_data.dat")) << "an old save file was made up";
      EXPECT_NE(again.err.find("copied to " + backups.front().string()), std::string::npos) << again.err;
      break;
    }
    case Expect::PlayedOn: {
      EXPECT_TRUE(backups.empty());
      EXPECT_GE(Record<RecordData>(after, "record_data").mob_kill_count, record.mob_kill_count);
      EXPECT_GE(Record<RecordData>(after, "record_data").play_time, record.play_time);
      const PlayerData now = Record<PlayerData>(after, "player_data");
      EXPECT_GE(now.level, 1);
      EXPECT_LE(now.gold, PlayerData::MAX_LONG);
      EXPECT_GE(now.gold, std::min(player.gold, Record<PlayerData>(damaged, "player_data").gold));
      EXPECT_EQ(after.at("first_login"), (std::pair<int, std::string>{SQLITE_INTEGER, "1"}));
      break;
    }
  }
  // `save inspect` reads what is there, whatever it is, and prints JSON.
  const ChildResult inspect = Dotori({"save", "inspect"});
  ExpectNoCrash(inspect);
  EXPECT_TRUE(nlohmann::json::accept(inspect.out)) << inspect.err;
}

INSTANTIATE_TEST_SUITE_P(EveryWay, SaveDamageTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace dotori
