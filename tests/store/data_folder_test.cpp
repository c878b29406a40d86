/*
 * Checks how the data folder is picked from an override and the environment, and how it is then
 * created on disk. Choosing gets its environment as a value, so the cases need no change to the
 * process's own variables; creating works on real paths in a temporary folder. Both answer with a
 * result whose ok flag tells whether the error text matters.
 */
#include "platform/store/data_folder.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::ChooseDataFolder;
using engine::DataFolderEnvironment;

TEST(DataFolderTest, TheFolderIsChosenInXdgOrder) {
  struct Case {
    const char* name;
    std::optional<fs::path> override_folder;
    DataFolderEnvironment environment;
    const char* expected;
  };
  // An override is used as it stands, while the environment's folders get a subfolder: /xdg
  // becomes /xdg/dotori and /home/p becomes /home/p/.local/share/dotori. An empty or relative XDG
  // value, such as "data", counts as unset.
  const Case cases[] = {
      {"override wins", fs::path("/saves/here"), {"/xdg", "/home/p"}, "/saves/here"},
      {"xdg data home", std::nullopt, {"/xdg", "/home/p"}, "/xdg/dotori"},
      {"home when xdg unset",
       std::nullopt,
       {std::nullopt, "/home/p"},
       "/home/p/.local/share/dotori"},
      {"home when xdg empty", std::nullopt, {"", "/home/p"}, "/home/p/.local/share/dotori"},
      {"home when xdg relative", std::nullopt, {"data", "/home/p"}, "/home/p/.local/share/dotori"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::DataFolderResult chosen = ChooseDataFolder(c.override_folder, c.environment);
    ASSERT_TRUE(chosen.ok) << chosen.error;
    EXPECT_EQ(chosen.path, fs::path(c.expected));
  }
}

TEST(DataFolderTest, ARelativeOverrideIsTakenFromTheWorkingFolder) {
  engine::DataFolderResult chosen = ChooseDataFolder(fs::path("saves"), {});
  ASSERT_TRUE(chosen.ok) << chosen.error;
  EXPECT_EQ(chosen.path, fs::current_path() / "saves");
}

TEST(DataFolderTest, WithoutAnyHomeTheErrorNamesTheFlag) {
  engine::DataFolderResult chosen = ChooseDataFolder(std::nullopt, {std::nullopt, std::nullopt});
  EXPECT_FALSE(chosen.ok);
  EXPECT_NE(chosen.error.find("--data-dir"), std::string::npos) << chosen.error;
}

TEST(DataFolderTest, MissingParentsAreCreated) {
  store_test::TempFolder temp;
  const fs::path folder = temp.path() / "a" / "b" / "dotori";
  engine::DataFolderResult created = engine::CreateDataFolder(folder);
  ASSERT_TRUE(created.ok) << created.error;
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(engine::CreateDataFolder(folder).ok) << "an existing folder is fine";
}

TEST(DataFolderTest, AFolderThatCannotBeCreatedIsAClearError) {
  store_test::TempFolder temp;
  store_test::WriteBytes(temp.path() / "file", "x");
  // The first path is itself a file, the second has a file for its parent. Neither depends on
  // permissions, so both fail for root too.
  const fs::path cases[] = {temp.path() / "file", temp.path() / "file" / "dotori"};
  for (const fs::path& folder : cases) {
    SCOPED_TRACE(folder.string());
    engine::DataFolderResult created = engine::CreateDataFolder(folder);
    EXPECT_FALSE(created.ok);
    EXPECT_NE(created.error.find(folder.string()), std::string::npos) << created.error;
  }
}

}  // namespace
