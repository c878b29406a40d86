#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/nrbf/class_view.h"
#include "platform/nrbf/graph.h"
#include "platform/nrbf/result.h"

namespace engine::nrbf {

// The items of a .NET System.Collections.Generic.List`1, recognised by its members _items,
// _size and _version. Only the first _size elements of the backing array are items; a _size
// below 0 or beyond the array is an error.
struct ListContents {
  std::vector<Value> items;
  std::int32_t version = 0;
  std::int64_t capacity = 0;
};
Result<ListContents> ReadList(const Graph& graph, NodeRef list);

// The entries of a .NET System.Collections.Generic.Dictionary`2, recognised by its members
// Version, Comparer, HashSize and (when HashSize is not 0) KeyValuePairs, an array of
// KeyValuePair`2 objects with members key and value. The comparer is not looked at. A missing
// pair array, a null pair, a null key or a key that appears twice is an error.
struct DictionaryContents {
  std::vector<std::pair<Value, Value>> entries;  // in stored order
  std::int32_t version = 0;
  std::int32_t hash_size = 0;
};
Result<DictionaryContents> ReadDictionary(const Graph& graph, NodeRef dictionary);

}  // namespace engine::nrbf
