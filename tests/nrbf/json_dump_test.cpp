/*
 * Checks the JSON text made from object graphs and the nrbf command that prints it. Dump decodes a
 * named valid stream, dumps the graph and parses the text again, so tests compare JSON values and
 * not layout; one test builds its graph by hand instead. The command tests write temporary files,
 * pass string streams to RunNrbfCommand and check its exit codes: 0 for a dump, 1 for input it
 * cannot read, 2 for a wrong command line.
 */
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/nrbf/base64.h"
#include "platform/nrbf/builder.h"
#include "platform/nrbf/json_dump.h"
#include "platform/nrbf/nrbf_command.h"
#include "platform/nrbf/reader.h"
#include "test_vectors.h"

namespace engine::nrbf {
namespace {

using nlohmann::json;

json Dump(const std::string& vector) {
  auto graph = ReadGraph(testing::VectorBytes("valid", vector));
  EXPECT_TRUE(graph);
  return json::parse(DumpJson(*graph));
}

// The dumped root object.
json RootOf(const std::string& vector) {
  // "root" is a position in the flat "objects" array, not an object id; at() throws if a key or
  // the position is missing.
  const json j = Dump(vector);
  return j.at("objects").at(j.at("root").get<std::size_t>());
}

TEST(JsonDumpTest, ObjectsAreListedFlatWithMembersInOrder) {
  const json j = Dump("rt_list_int_5_7_9");
  EXPECT_EQ(j["root"], 0);
  const json& list = j["objects"][0];
  EXPECT_EQ(list["kind"], "class");
  EXPECT_EQ(list["library"], nullptr);
  EXPECT_EQ(list["members"][0]["name"], "_items");
  EXPECT_EQ(list["members"][0]["type"], "Int32[]");
  // A reference holds a position: ref 1 leads to objects[1], whose id in the stream is 2. The
  // extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(list["members"][0]["value"], (json{{"ref", 1}}));
  EXPECT_EQ(list["members"][1]["value"], 3);
  EXPECT_EQ(j["objects"][1]["elements"], (json{5, 7, 9}));
  EXPECT_EQ(j["objects"][1]["id"], 2);
}

TEST(JsonDumpTest, CyclesNullRunsAndBoxedValuesPrintPlainly) {
  const json cycle = Dump("tk_user_class_self_cycle");
  EXPECT_EQ(cycle.at("objects").at(0).at("members").at(2).at("value"), (json{{"ref", 0}}));

  // A run of nulls is one entry with a count, so an array of 2147483591 nulls still prints as a
  // single element.
  EXPECT_EQ(RootOf("wf_object_array_300_nulls").at("elements"), (json::array({{{"nulls", 300}}})));
  EXPECT_EQ(RootOf("fz_nullable_int_array_maxlength_all_null").at("elements"), (json::array({{{"nulls", 2147483591}}})));

  const json mixed = RootOf("fz_object_array_int_string_null").at("elements");
  // In an object[] the declared type does not tell what an element is, so a primitive is printed
  // with its type name. A lone null stays a plain JSON null.
  EXPECT_EQ(mixed[0], (json{{"boxed", "Int32"}, {"value", 2147483647}}));
  EXPECT_EQ(mixed[1], (json{{"ref", 1}}));
  EXPECT_EQ(mixed[2], nullptr);

  const json offset = RootOf("wf_uint_array_lowerbound1");
  EXPECT_EQ(offset["array_type"], "SingleOffset");
  EXPECT_EQ(offset["lower_bounds"], (json{1}));
}

TEST(JsonDumpTest, ValuesWithoutAJsonTypeAreSpelledOut) {
  GraphBuilder b;
  const ClassType c = b.DefineClass("C", "",
                                    {{"m", MemberType::Of(PrimitiveType::Decimal)}, {"t", MemberType::Of(PrimitiveType::DateTime)},
                                     {"s", MemberType::Of(PrimitiveType::TimeSpan)}, {"c", MemberType::Of(PrimitiveType::Char)},
                                     {"f", MemberType::Of(PrimitiveType::Single)}, {"text", MemberType::String()}});
  // Decimal 150 with scale 2 and the negative flag prints as -1.50, trailing zero kept. JSON has
  // no infinity, so that becomes a string, and the UTF-16 unit 0xD55C becomes the bytes ED 95 9C.
  const NodeRef root = b.AddObject(c, {Decimal{150, 0, 0, 2, true}, DateTime{42, 1}, TimeSpan{-3}, Char{0xD55C},
                                       -std::numeric_limits<float>::infinity(), b.AddString("\xEB\x8B\x89")});
  const json j = json::parse(DumpJson(b.Build(root).value()));
  // The string is added before the root object, so the root is looked up by its index and not
  // assumed to be first.
  const json& m = j.at("objects").at(root.index).at("members");
  EXPECT_EQ(m[0]["value"], "-1.50");
  EXPECT_EQ(m[1]["value"], (json{{"ticks", 42}, {"kind", 1}}));
  EXPECT_EQ(m[2]["value"], (json{{"ticks", -3}}));
  EXPECT_EQ(m[3]["value"], "\xED\x95\x9C");
  EXPECT_EQ(m[4]["value"], "-Infinity");
  const std::size_t text = m.at(5).at("value").at("ref").get<std::size_t>();
  EXPECT_EQ(j.at("objects").at(text).at("value"), "\xEB\x8B\x89");
}

class NrbfCommandTest : public ::testing::Test {
 protected:
  // remove_all accepts a path that does not exist, so tests that never call File can end here too.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string File(const std::string& name, const std::string& content) {
    std::filesystem::create_directories(dir_);
    const auto path = dir_ / name;
    // Binary mode keeps line ends and stream bytes as given. The temporary stream closes at the
    // end of this statement, so the content is on disk before the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  int Run(std::vector<std::string> args) {
    // Both streams would otherwise keep the text of an earlier Run in the same test.
    out_.str("");
    err_.str("");
    return RunNrbfCommand(args, out_, err_);
  }

  // The process id keeps test processes running at the same time out of each other's folder.
  std::filesystem::path dir_ = std::filesystem::path(DOTORI_BINARY_DIR) / ("nrbf_command_test-" + std::to_string(::getpid()));
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(NrbfCommandTest, DumpsABinaryFileOrItsBase64Text) {
  const auto bytes = testing::VectorBytes("valid", "wf_point_1_2");
  const std::string binary = File("point.dat", std::string(bytes.begin(), bytes.end()));
  ASSERT_EQ(Run({"dump", binary}), 0) << err_.str();
  EXPECT_EQ(json::parse(out_.str())["objects"][0]["members"][1]["value"], 2);
  EXPECT_EQ(err_.str(), "");

  // A line break after the Base64 text is accepted, while a space inside it is refused in the next
  // test.
  const std::string text = File("point.txt", EncodeBase64(bytes) + "\r\n");
  ASSERT_EQ(Run({"dump", "--base64", text}), 0) << err_.str();
  EXPECT_EQ(json::parse(out_.str())["objects"][0]["type"], "BinaryFormatTests.FormatterTests.Point");
}

TEST_F(NrbfCommandTest, AnUnreadableStreamGivesOneLineWithTheReason) {
  const std::string bad = File("bad.txt", testing::VectorText("malformed", "string_invalid_utf8"));
  // The option works after the file name as well as before it.
  EXPECT_EQ(Run({"dump", bad, "--base64"}), 1);
  EXPECT_EQ(err_.str(), "nrbf dump: " + bad + ": byte 25: bad UTF-8 in a string\n");
  EXPECT_EQ(out_.str(), "");

  EXPECT_EQ(Run({"dump", bad}), 1);  // the same text read as a stream has no header
  EXPECT_NE(err_.str().find("does not start with a SerializedStreamHeader"), std::string::npos);

  const std::string spaced = File("spaced.txt", "AAEA AAD/\n");
  EXPECT_EQ(Run({"dump", spaced, "--base64"}), 1);
  EXPECT_NE(err_.str().find("byte 4: byte 0x20 is not a Base64 character"), std::string::npos) << err_.str();

  EXPECT_EQ(Run({"dump", (dir_ / "missing.dat").string()}), 1);
  EXPECT_NE(err_.str().find("cannot open the file"), std::string::npos);
  // The folder exists by now because File created it; it gets a message of its own, apart from a
  // file that cannot be opened.
  EXPECT_EQ(Run({"dump", dir_.string()}), 1);
  EXPECT_EQ(err_.str(), "nrbf dump: " + dir_.string() + ": is a directory\n");
}

TEST_F(NrbfCommandTest, AWrongCommandLineShowsTheUsage) {
  // In turn: no command, no file, an unknown command, two files, an unknown option.
  for (const auto& args : std::vector<std::vector<std::string>>{{}, {"dump"}, {"load", "x"}, {"dump", "a", "b"}, {"dump", "a", "--hex"}}) {
    EXPECT_EQ(Run(args), 2);
    EXPECT_EQ(err_.str(), "usage: nrbf dump FILE [--base64]\n");
  }
}

}  // namespace
}  // namespace engine::nrbf
