/*
 * Judges type names purely as text: CheckTypeName scans once, tracking bracket depth, and
 * IsArrayType settles class kinds by passing their name to IsArrayTypeName.
 */
#include "platform/nrbf/type_names.h"

#include <string>

namespace engine::nrbf {
namespace {

constexpr std::size_t kMaxTypeNameBytes = 8192;
constexpr int kMaxBracketDepth = 32;

}  // namespace

Status CheckTypeName(std::string_view name) {
  if (name.empty()) return Fail("empty type name");
  if (name.size() > kMaxTypeNameBytes) return Fail("type name is too long");
  int depth = 0;
  for (char c : name) {
    if (c == '[') {
      if (++depth > kMaxBracketDepth) return Fail("type name nests too deeply");
    } else if (c == ']') {
      if (--depth < 0) return Fail("type name has unbalanced brackets");
    } else if (c == ',' && depth == 0) {
      // Commas inside brackets are part of the type, so only one at depth 0 is refused: "NS.T[,]"
      // passes, "NS.T, Lib" fails.
      return Fail("type name carries an assembly name");
    }
  }
  if (depth != 0) return Fail("type name has unbalanced brackets");
  return {};
}

bool IsArrayTypeName(std::string_view name) {
  if (name.empty() || name.back() != ']') return false;
  // Only the last bracket pair decides, so "System.String[][]" is judged by its final "[]". It may
  // hold nothing but commas and stars: in "NS.L[[NS.T]]" an 'N' follows the last '[', so that is
  // no array. A name starting at that bracket has no element type and is refused too.
  const std::size_t open = name.rfind('[');
  if (open == std::string_view::npos || open == 0) return false;
  for (std::size_t i = open + 1; i + 1 < name.size(); ++i) {
    if (name[i] != ',' && name[i] != '*') return false;
  }
  return true;
}

bool IsArrayType(const MemberType& t) {
  switch (t.kind) {
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
    case BinaryType::PrimitiveArray: return true;
    case BinaryType::SystemClass:
    case BinaryType::Class: return IsArrayTypeName(t.class_name);
    default: return false;
  }
}

}  // namespace engine::nrbf
