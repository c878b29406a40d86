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

// Where a pair's key and value are, looked up once for the layout the pairs share.
class PairLayout {
 public:
  struct Members {
    std::size_t key = 0;
    std::size_t value = 0;
  };

  Result<Members> Of(const Graph& graph, const ClassNode& pair) {
    if (known_ && pair.layout == layout_) return members_;
    const ClassLayout& layout = graph.LayoutOf(pair);
    const auto key = layout.Find("key");
    if (!key) return Fail(layout.name + " has no member key");
    const auto value = layout.Find("value");
    if (!value) return Fail(layout.name + " has no member value");
    known_ = true;
    layout_ = pair.layout;
    members_ = {*key, *value};
    return members_;
  }

 private:
  bool known_ = false;
  std::uint32_t layout_ = 0;
  Members members_;
};

// Finds a key that came before. Keys nearly always come in rising order (a save's codes, in the
// order they were added), which needs only the last key; the first key out of order turns to a
// set of every key so far.
class RepeatedKeys {
 public:
  explicit RepeatedKeys(const Graph& graph) : graph_(graph) {}

  // Whether the key equals one of `earlier`, whose keys went through Add before.
  bool Add(const Value& key, const std::vector<std::pair<Value, Value>>& earlier) {
    const KeyIdentity id = IdentityOf(graph_, key);
    if (rising_) {
      if (earlier.empty() || last_ < id) {
        last_ = id;
        return false;
      }
      rising_ = false;
      for (const auto& entry : earlier) seen_.insert(IdentityOf(graph_, entry.first));
    }
    return !seen_.insert(id).second;
  }

 private:
  const Graph& graph_;
  bool rising_ = true;
  KeyIdentity last_;
  std::set<KeyIdentity> seen_;
};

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
  PairLayout layout;
  RepeatedKeys repeated(graph);
  out.entries.reserve(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    auto where = [&] { return view.Where("KeyValuePairs") + "[" + std::to_string(i) + "]"; };
    const NodeRef* n = AsNode(elements[i]);
    if (!n) return Fail(where() + " is " + DescribeValue(graph, elements[i]) + ", not a key/value pair");
    NRBF_ASSIGN(ClassView view_of_pair, ClassView::Of(graph, *n));
    const ClassNode& pair = *graph.AsClass(view_of_pair.node());
    NRBF_ASSIGN(PairLayout::Members members, layout.Of(graph, pair));
    const Value& key = pair.values[members.key];
    if (IsNull(key)) return Fail(where() + " has a null key");
    if (repeated.Add(key, out.entries)) return Fail(where() + " repeats a key");
    out.entries.emplace_back(key, pair.values[members.value]);
  }
  return out;
}

}  // namespace engine::nrbf
