#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/nrbf/member_type.h"

namespace engine::nrbf::dotnet {

// The library name .NET's BinaryFormatter writes for core types, even on .NET Core.
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// "System.Int32" for Int32, "System.String", "System.Object", "System.Int32[]", or the class
// name of a SystemClass or Class type.
std::string TypeName(const MemberType& t);

// The assembly-qualified name used inside generic arguments: "System.Int32, mscorlib, ...".
std::string QualifiedName(const MemberType& t);

// The declared type of an array whose elements are of type t: Int32 gives Int32[], a class
// NS.T gives Class NS.T[] in the same library.
MemberType ArrayTypeOf(const MemberType& element);

// The member type .NET declares for a field of element type t (the same as t, spelled for a
// field rather than an array element).
std::string ListTypeName(const MemberType& element);
std::string DictionaryTypeName(const MemberType& key, const MemberType& value);
std::string KeyValuePairTypeName(const MemberType& key, const MemberType& value);
// GenericEqualityComparer`1 for primitive and string keys, ObjectEqualityComparer`1 otherwise.
std::string EqualityComparerTypeName(const MemberType& key);

// Capacity of List<T>'s backing array after `count` calls of Add on a new list: 0, 4, 8, 16...
std::int32_t ListCapacityAfterAdds(std::int32_t count);

// .NET's hash-table size rule: the smallest prime of its table (3, 7, 11, 17, ...) not below min.
std::int32_t HashPrime(std::int32_t min);

// Dictionary<K,V>'s bucket count after `count` calls of Add on `new Dictionary(capacity)`;
// 0 when nothing was added and no capacity was given.
std::int32_t DictionaryHashSizeAfterAdds(std::int32_t capacity, std::int32_t count);

}  // namespace engine::nrbf::dotnet
