#include "platform/nrbf/collections.h"

#include <bit>
#include <compare>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::nrbf {
namespace {

// Keys compare as .NET's default comparers do for the key types a save uses: primitives and
// strings by value, other objects by identity. Kept as plain fields rather than text, so that
// checking a dictionary for repeated keys allocates nothing per key.
struct KeyIdentity {
  std::size_t kind = 0;  // the value's alternative
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  std::string_view text;  // a string key's text; it lives in the graph

  auto operator<=>(const KeyIdentity&) const = default;
};

KeyIdentity IdentityOf(const Graph& graph, const Value& key) {
  KeyIdentity id;
  id.kind = key.index();
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, NodeRef>) {
          if (const auto* s = graph.AsString(v)) {
            id.text = s->text;
          } else {
            id.low = 1;
            id.high = v.index;
          }
        } else if constexpr (std::is_same_v<T, float>) {
          id.low = std::bit_cast<std::uint32_t>(v);
        } else if constexpr (std::is_same_v<T, double>) {
          id.low = std::bit_cast<std::uint64_t>(v);
        } else if constexpr (std::is_integral_v<T>) {
          id.low = static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
        } else if constexpr (std::is_same_v<T, Char>) {
          id.low = v.unit;
        } else if constexpr (std::is_same_v<T, Decimal>) {
          id.low = (std::uint64_t{v.mid} << 32) | v.lo;
          id.high = (std::uint64_t{v.hi} << 16) | (std::uint64_t{v.scale} << 1) | (v.negative ? 1u : 0u);
        } else if constexpr (std::is_same_v<T, TimeSpan> || std::is_same_v<T, DateTime>) {
          // DateTime keys compare by ticks alone, as .NET's do.
          id.low = static_cast<std::uint64_t>(v.ticks);
        }
      },
      key);
  return id;
}

}  // namespace

Result<ListContents> ReadList(const Graph& graph, NodeRef list) {
  NRBF_ASSIGN(ClassView view, ClassView::Of(graph, list));
  NRBF_ASSIGN(std::int32_t size, view.GetInt32("_size"));
  NRBF_ASSIGN(std::int32_t version, view.GetInt32("_version"));
  NRBF_ASSIGN(std::optional<ArrayView> items, view.GetArray("_items"));
  if (!items) return Fail(view.Where("_items") + " is null");
  if (items->array().lengths.size() != 1) return Fail(view.Where("_items") + " is not one-dimensional");
  if (size < 0 || size > items->Length()) {
    return Fail(view.Where("_size") + " is " + std::to_string(size) + " but _items holds " + std::to_string(items->Length()));
  }
  ListContents out;
  NRBF_ASSIGN(out.items, items->Elements(size));
  out.version = version;
  out.capacity = items->Length();
  return out;
}

Result<DictionaryContents> ReadDictionary(const Graph& graph, NodeRef dictionary) {
  NRBF_ASSIGN(ClassView view, ClassView::Of(graph, dictionary));
  DictionaryContents out;
  NRBF_ASSIGN(out.version, view.GetInt32("Version"));
  NRBF_ASSIGN(out.hash_size, view.GetInt32("HashSize"));
  if (!view.Has("Comparer")) return Fail(view.type_name() + " has no member Comparer");
  if (out.hash_size < 0) return Fail(view.Where("HashSize") + " is negative");
  if (out.hash_size == 0) return out;  // .NET never allocated buckets, so there are no entries

  NRBF_ASSIGN(std::optional<ArrayView> pairs, view.GetArray("KeyValuePairs"));
  if (!pairs) return Fail(view.Where("KeyValuePairs") + " is null although HashSize is " + std::to_string(out.hash_size));
  NRBF_ASSIGN(std::vector<Value> elements, pairs->Elements());
  std::set<KeyIdentity> seen;
  out.entries.reserve(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    auto where = [&] { return view.Where("KeyValuePairs") + "[" + std::to_string(i) + "]"; };
    const NodeRef* n = AsNode(elements[i]);
    if (!n) return Fail(where() + " is " + DescribeValue(graph, elements[i]) + ", not a key/value pair");
    NRBF_ASSIGN(ClassView pair, ClassView::Of(graph, *n));
    NRBF_ASSIGN(Value key, pair.Get("key"));
    NRBF_ASSIGN(Value value, pair.Get("value"));
    if (IsNull(key)) return Fail(where() + " has a null key");
    if (!seen.insert(IdentityOf(graph, key)).second) return Fail(where() + " repeats a key");
    out.entries.emplace_back(std::move(key), std::move(value));
  }
  return out;
}

}  // namespace engine::nrbf
