/*
 * Builds the type names and container sizes that .NET would put in a serialized graph, using plain
 * functions that share no changing state. The names are layered: TypeName gives the bare name,
 * QualifiedName adds the library, and the generic names wrap the qualified name of each argument.
 * The size functions replay how .NET collections grow as elements are added;
 * DictionaryHashSizeAfterAdds relies on HashPrime for each step.
 */
#include "platform/nrbf/dotnet_names.h"

#include <algorithm>
#include <array>

namespace engine::nrbf::dotnet {
namespace {

// The primes .NET's HashHelpers uses for hash-table sizes.
constexpr std::array<std::int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,     353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// Trial division by odd numbers. d is 64 bits wide, so d * d cannot overflow for an n in the Int32
// range.
bool IsPrime(std::int64_t n) {
  if ((n & 1) == 0) return n == 2;
  for (std::int64_t d = 3; d * d <= n; d += 2) {
    if (n % d == 0) return false;
  }
  return true;
}

}  // namespace

std::string TypeName(const MemberType& t) {
  switch (t.kind) {
    case BinaryType::Primitive: return "System." + std::string(Name(t.primitive));
    case BinaryType::PrimitiveArray: return "System." + std::string(Name(t.primitive)) + "[]";
    case BinaryType::String: return "System.String";
    case BinaryType::Object: return "System.Object";
    case BinaryType::ObjectArray: return "System.Object[]";
    case BinaryType::StringArray: return "System.String[]";
    case BinaryType::SystemClass:
    case BinaryType::Class: return t.class_name;
  }
  return {};
}

// Class is the one kind with a library of its own; the other kinds, arrays of strings or
// primitives included, are placed in the core library.
std::string QualifiedName(const MemberType& t) {
  const std::string library = t.kind == BinaryType::Class ? t.library : std::string(kCoreLibrary);
  return TypeName(t) + ", " + library;
}

MemberType ArrayTypeOf(const MemberType& element) {
  switch (element.kind) {
    case BinaryType::Primitive: return MemberType::ArrayOf(element.primitive);
    case BinaryType::String: return MemberType::StringArray();
    case BinaryType::Object: return MemberType::ObjectArray();
    case BinaryType::Class: return MemberType::Class(element.class_name + "[]", element.library);
    // Arrays of arrays end up here too: a PrimitiveArray of Int32 becomes a SystemClass named
    // System.Int32[][].
    default: return MemberType::SystemClass(TypeName(element) + "[]");
  }
}

std::string ListTypeName(const MemberType& element) {
  return "System.Collections.Generic.List`1[[" + QualifiedName(element) + "]]";
}

std::string DictionaryTypeName(const MemberType& key, const MemberType& value) {
  return "System.Collections.Generic.Dictionary`2[[" + QualifiedName(key) + "],[" + QualifiedName(value) + "]]";
}

std::string KeyValuePairTypeName(const MemberType& key, const MemberType& value) {
  return "System.Collections.Generic.KeyValuePair`2[[" + QualifiedName(key) + "],[" + QualifiedName(value) + "]]";
}

std::string EqualityComparerTypeName(const MemberType& key) {
  const bool generic = key.kind == BinaryType::Primitive || key.kind == BinaryType::String;
  return std::string("System.Collections.Generic.") +
         (generic ? "GenericEqualityComparer`1[[" : "ObjectEqualityComparer`1[[") + QualifiedName(key) + "]]";
}

// Five adds give 8, as the capacity goes 0, 4, 8.
std::int32_t ListCapacityAfterAdds(std::int32_t count) {
  std::int32_t capacity = 0;
  while (capacity < count) capacity = capacity == 0 ? 4 : capacity * 2;
  return capacity;
}

// A min of 8 gives 11; zero and negative values give 3, the first entry. The binary search needs
// kPrimes to stay in rising order.
std::int32_t HashPrime(std::int32_t min) {
  auto it = std::lower_bound(kPrimes.begin(), kPrimes.end(), min);
  if (it != kPrimes.end()) return *it;
  // Beyond the table .NET searches odd numbers, skipping those one above a multiple of 101.
  for (std::int64_t i = min | 1; i < INT32_MAX; i += 2) {
    if (IsPrime(i) && (i - 1) % 101 != 0) return static_cast<std::int32_t>(i);
  }
  return min;
}

// Growth is checked before each add, so a full table keeps its size until one more key comes. With
// capacity 0, three adds give 3, the fourth asks HashPrime(6) and gives 7, and the eighth asks
// HashPrime(14) and gives 17.
std::int32_t DictionaryHashSizeAfterAdds(std::int32_t capacity, std::int32_t count) {
  std::int32_t size = capacity > 0 ? HashPrime(capacity) : 0;
  for (std::int32_t added = 0; added < count; ++added) {
    if (size == 0) {
      size = HashPrime(0);
    } else if (added == size) {
      size = HashPrime(2 * added);
    }
  }
  return size;
}

}  // namespace engine::nrbf::dotnet
