#pragma once

#include <string_view>

#include "platform/nrbf/member_type.h"
#include "platform/nrbf/result.h"

namespace engine::nrbf {

// Type names are kept as text and never resolved. They must still be well formed: not empty,
// brackets balanced, and no assembly after a top-level comma (the library comes only from a
// BinaryLibrary record).
Status CheckTypeName(std::string_view name);

// True for names of array types: "System.Int32[]", "NS.T[,]", "System.String[][]".
bool IsArrayTypeName(std::string_view name);

// True when elements of this declared type are arrays (the only elements a jagged array has).
bool IsArrayType(const MemberType& t);

}  // namespace engine::nrbf
