/*
 * Maps the format's enum values from raw bytes and to readable names, and answers a few questions
 * about how they are laid out in a stream. The FromByte functions let through only known numbers,
 * so a value they return matches one the format uses. The remaining functions take an enum value
 * and decide by switch or comparison, with no state between calls.
 */
#include "platform/nrbf/enums.h"

namespace engine::nrbf {

// The accepted numbers have a gap: 18, 19 and 20 are refused, as is everything from 23 up.
std::optional<RecordType> RecordTypeFromByte(std::uint8_t b) {
  if (b <= 17 || b == 21 || b == 22) return static_cast<RecordType>(b);
  return std::nullopt;
}

// Zero is a valid result here, so callers must test the optional and not the value inside it.
std::optional<BinaryType> BinaryTypeFromByte(std::uint8_t b) {
  if (b <= 7) return static_cast<BinaryType>(b);
  return std::nullopt;
}

// 0, 4 and everything above 16 are refused. Unlike in the other three enums, 0 is not a valid
// number here.
std::optional<PrimitiveType> PrimitiveTypeFromByte(std::uint8_t b) {
  if (b >= 1 && b <= 16 && b != 4) return static_cast<PrimitiveType>(b);
  return std::nullopt;
}

std::optional<BinaryArrayType> BinaryArrayTypeFromByte(std::uint8_t b) {
  if (b <= 5) return static_cast<BinaryArrayType>(b);
  return std::nullopt;
}

// There is no default case, so a compiler with switch warnings can point out an enumerator left
// without a name. The question mark is for a number cast to the enum that matches none of the
// cases. The views refer to string literals and stay valid for the whole run.
std::string_view Name(RecordType t) {
  switch (t) {
    case RecordType::SerializedStreamHeader: return "SerializedStreamHeader";
    case RecordType::ClassWithId: return "ClassWithId";
    case RecordType::SystemClassWithMembers: return "SystemClassWithMembers";
    case RecordType::ClassWithMembers: return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString: return "BinaryObjectString";
    case RecordType::BinaryArray: return "BinaryArray";
    case RecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
    case RecordType::MemberReference: return "MemberReference";
    case RecordType::ObjectNull: return "ObjectNull";
    case RecordType::MessageEnd: return "MessageEnd";
    case RecordType::BinaryLibrary: return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple: return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject: return "ArraySingleObject";
    case RecordType::ArraySingleString: return "ArraySingleString";
    case RecordType::MethodCall: return "MethodCall";
    case RecordType::MethodReturn: return "MethodReturn";
  }
  return "?";
}

std::string_view Name(BinaryType t) {
  switch (t) {
    case BinaryType::Primitive: return "Primitive";
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::SystemClass: return "SystemClass";
    case BinaryType::Class: return "Class";
    case BinaryType::ObjectArray: return "ObjectArray";
    case BinaryType::StringArray: return "StringArray";
    case BinaryType::PrimitiveArray: return "PrimitiveArray";
  }
  return "?";
}

// TypeName puts "System." in front of these names, so they must be spelled as .NET spells its
// types: Single gives System.Single, where Float would name no such type. A change here changes
// the type names built for streams.
std::string_view Name(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
  }
  return "?";
}

std::string_view Name(BinaryArrayType t) {
  switch (t) {
    case BinaryArrayType::Single: return "Single";
    case BinaryArrayType::Jagged: return "Jagged";
    case BinaryArrayType::Rectangular: return "Rectangular";
    case BinaryArrayType::SingleOffset: return "SingleOffset";
    case BinaryArrayType::JaggedOffset: return "JaggedOffset";
    case BinaryArrayType::RectangularOffset: return "RectangularOffset";
  }
  return "?";
}

// Bytes one value takes in the stream, in step with what WritePrimitive writes. 0 means that the
// size depends on the value: a Char is one to three bytes of UTF-8 and a Decimal is
// length-prefixed text. Callers must handle 0 before they multiply or divide by the result.
int FixedSize(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    case PrimitiveType::Char:
    case PrimitiveType::Decimal: return 0;
  }
  return 0;
}

// BeginArray writes the bounds right after the lengths when this holds, so a reader must use the
// same test to find the element type.
bool HasLowerBounds(BinaryArrayType t) {
  return t == BinaryArrayType::SingleOffset || t == BinaryArrayType::JaggedOffset ||
         t == BinaryArrayType::RectangularOffset;
}

// A jagged array has one dimension whose elements are arrays, so it counts as rank one. BeginArray
// delays nulls for Single and SingleOffset only, so this test cannot replace the one there.
bool IsRankOne(BinaryArrayType t) {
  return t == BinaryArrayType::Single || t == BinaryArrayType::Jagged ||
         t == BinaryArrayType::SingleOffset || t == BinaryArrayType::JaggedOffset;
}

}  // namespace engine::nrbf
