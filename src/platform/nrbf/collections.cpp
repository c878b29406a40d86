#include "platform/nrbf/collections.h"

#include <bit>
#include <set>
#include <string>
#include <type_traits>

namespace engine::nrbf {
namespace {

// Keys compare as .NET's default comparers do for the key types a save uses: primitives and
// strings by value, other objects by identity.
std::string KeyIdentity(const Graph& graph, const Value& key) {
  if (const NodeRef* n = AsNode(key)) {
    if (const auto* s = graph.AsString(*n)) return "s" + s->text;
    return "n" + std::to_string(n->index);
  }
  std::string id = "p" + std::to_string(key.index()) + ":";
  std::visit(
      [&id](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, float>) {
          id += std::to_string(std::bit_cast<std::uint32_t>(v));
        } else if constexpr (std::is_same_v<T, double>) {
          id += std::to_string(std::bit_cast<std::uint64_t>(v));
        } else if constexpr (std::is_arithmetic_v<T>) {
          id += std::to_string(v);
        } else if constexpr (std::is_same_v<T, Char>) {
          id += std::to_string(v.unit);
        } else if constexpr (std::is_same_v<T, Decimal>) {
          id += std::to_string(v.lo) + "," + std::to_string(v.mid) + "," + std::to_string(v.hi) + "," +
                std::to_string(v.scale) + (v.negative ? "-" : "+");
        } else if constexpr (std::is_same_v<T, TimeSpan>) {
          id += std::to_string(v.ticks);
        } else if constexpr (std::is_same_v<T, DateTime>) {
          id += std::to_string(v.ticks);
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
  std::set<std::string> seen;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const std::string where = view.Where("KeyValuePairs") + "[" + std::to_string(i) + "]";
    const NodeRef* n = AsNode(elements[i]);
    if (!n) return Fail(where + " is " + DescribeValue(graph, elements[i]) + ", not a key/value pair");
    NRBF_ASSIGN(ClassView pair, ClassView::Of(graph, *n));
    NRBF_ASSIGN(Value key, pair.Get("key"));
    NRBF_ASSIGN(Value value, pair.Get("value"));
    if (IsNull(key)) return Fail(where + " has a null key");
    if (!seen.insert(KeyIdentity(graph, key)).second) return Fail(where + " repeats a key");
    out.entries.emplace_back(std::move(key), std::move(value));
  }
  return out;
}

}  // namespace engine::nrbf
