/*
 * Builds, compares and prints declared types. A type is one flat struct for all kinds, so the
 * factories fill the fields their kind uses and leave the rest at neutral values, which comparison
 * and printing then pass over.
 */
#include "platform/nrbf/member_type.h"

#include <utility>

namespace engine::nrbf {

MemberType MemberType::Of(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
// Int32 is just a filler here, as it is for the other kinds without a primitive.
MemberType MemberType::String() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
MemberType MemberType::Object() { return {BinaryType::Object, PrimitiveType::Int32, {}, {}}; }
MemberType MemberType::SystemClass(std::string name) {
  return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}};
}
MemberType MemberType::Class(std::string name, std::string library) {
  return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
}
MemberType MemberType::ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Int32, {}, {}}; }
MemberType MemberType::StringArray() { return {BinaryType::StringArray, PrimitiveType::Int32, {}, {}}; }
MemberType MemberType::ArrayOf(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}}; }

// Two Class types with one name but different libraries differ, while a SystemClass is told apart
// by name alone. The remaining kinds have no details, so equal kinds are enough.
bool MemberType::operator==(const MemberType& other) const {
  if (kind != other.kind) return false;
  switch (kind) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: return primitive == other.primitive;
    case BinaryType::SystemClass: return class_name == other.class_name;
    case BinaryType::Class: return class_name == other.class_name && library == other.library;
    default: return true;
  }
}

std::string MemberType::Describe() const {
  switch (kind) {
    case BinaryType::Primitive: return std::string(Name(primitive));
    case BinaryType::PrimitiveArray: return std::string(Name(primitive)) + "[]";
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::ObjectArray: return "Object[]";
    case BinaryType::StringArray: return "String[]";
    case BinaryType::SystemClass: return "SystemClass " + class_name;
    case BinaryType::Class: return "Class " + class_name + " (" + library + ")";
  }
  // Reached only when kind holds a number outside the enum, since every listed kind returns above.
  return "?";
}

}  // namespace engine::nrbf
