#pragma once

#include <string>

#include "platform/nrbf/enums.h"

namespace engine::nrbf {

// The declared type of a member or of an array's elements, as the stream states it.
struct MemberType {
  BinaryType kind = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray only
  std::string class_name;                          // SystemClass and Class only
  std::string library;                             // Class only: the library's name

  static MemberType Of(PrimitiveType p);
  static MemberType String();
  static MemberType Object();
  static MemberType SystemClass(std::string name);
  static MemberType Class(std::string name, std::string library);
  static MemberType ObjectArray();
  static MemberType StringArray();
  static MemberType ArrayOf(PrimitiveType p);

  // Compares only the fields that matter for the kind.
  bool operator==(const MemberType& other) const;

  // "Int32", "String", "Int32[]", "SystemClass System.Int32[,]", "Class NS.T (Lib)".
  std::string Describe() const;
};

}  // namespace engine::nrbf
