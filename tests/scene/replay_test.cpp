#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "hunt_script.h"
#include "scenario_fixture.h"

namespace dotori::scenario {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The real executable, run headless as a player's replay would be.
class ReplayTest : public ScenarioTest {
 protected:
  // Runs `dotori` with `arguments`; answers its exit code, with what it printed in `out`.
  int RunGame(const std::string& arguments, const std::string& name, std::string& out) {
    const fs::path printed = data_dir() / (name + ".out");
    const fs::path errors = data_dir() / (name + ".err");
    const std::string command = std::string("'") + DOTORI_BINARY_DIR + "/dotori' " + arguments + " >'" +
                                printed.string() + "' 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    out = ReadText(printed);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // A minute of the hunting script from a first launch, in a data folder of its own; with this
  // seed the new character kills and picks up coins before the crowd brings it down.
  nlohmann::json HuntForAMinute(const std::string& name, const fs::path& script) {
    const fs::path folder = data_dir() / name;
    fs::create_directories(folder);
    std::string out;
    EXPECT_EQ(RunGame("--headless --seconds 60 --seed 6 --script '" + script.string() + "' --dump-state --data-dir '" +
                          folder.string() + "'",
                      name, out),
              0)
        << ReadText(data_dir() / (name + ".err"));
    return nlohmann::json::parse(out, nullptr, false);
  }

  // What `dotori save inspect` reads back, without the database's own path.
  nlohmann::json Inspect(const std::string& name) {
    std::string out;
    EXPECT_EQ(RunGame("save inspect --data-dir '" + (data_dir() / name).string() + "'", name + "-inspect", out), 0);
    nlohmann::json report = nlohmann::json::parse(out, nullptr, false);
    if (report.is_object()) report.erase("database");
    return report;
  }
};

TEST_F(ReplayTest, TheSameSeedAndScriptGiveTheSameStateAndTheSameSave) {
  const fs::path script = data_dir() / "hunt.txt";
  std::ofstream(script) << HuntingScript(60.0);

  const nlohmann::json first = HuntForAMinute("first", script);
  const nlohmann::json second = HuntForAMinute("second", script);
  ASSERT_TRUE(first.is_object());
  ASSERT_TRUE(second.is_object());
  EXPECT_GT(first["records"]["record_data"]["mob_kill_count"], 0);
  EXPECT_GT(first["records"]["player_data"]["gold"], 0);
  EXPECT_EQ(first["records"].dump(2), second["records"].dump(2));
  // The rest of the state too: every mob and drop where it was, the same settings.
  EXPECT_EQ(first.dump(2), second.dump(2));

  const nlohmann::json saved = Inspect("first");
  EXPECT_EQ(saved.dump(2), Inspect("second").dump(2));
  ASSERT_TRUE(saved.is_object());
  // The run ends with the save on the way out, so the save holds the final records.
  nlohmann::json saved_records;
  for (const auto& [key, entry] : saved["records"].items()) saved_records[key] = entry["record"];
  EXPECT_EQ(saved_records.dump(2), first["records"].dump(2));
}

}  // namespace
}  // namespace dotori::scenario
