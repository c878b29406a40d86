#pragma once

// The binary record format of the saves ([MS-NRBF], .NET's BinaryFormatter streams).
//
// Reading:  ReadGraph(bytes) or ReadGraphFromBase64(text) give a neutral Graph, or an Error
//           with a short reason. ClassView reads members by name with their types checked;
//           ReadList and ReadDictionary read .NET's List`1 and Dictionary`2.
// Writing:  describe the records with GraphBuilder (classes in declared member order,
//           strings, arrays, AddList, AddDictionary), Build, then WriteGraph or
//           WriteGraphAsBase64. The bytes are laid out as .NET itself lays them out.
//           BuildChecked keeps the graph checked, so that WriteGraph does not check it again.
// Tools:    DumpJson(graph); RunNrbfCommand for `nrbf dump FILE [--base64]`.

#include "platform/nrbf/base64.h"
#include "platform/nrbf/builder.h"
#include "platform/nrbf/checked_graph.h"
#include "platform/nrbf/class_view.h"
#include "platform/nrbf/collections.h"
#include "platform/nrbf/dotnet_names.h"
#include "platform/nrbf/graph.h"
#include "platform/nrbf/graph_equality.h"
#include "platform/nrbf/json_dump.h"
#include "platform/nrbf/nrbf_command.h"
#include "platform/nrbf/reader.h"
#include "platform/nrbf/text_form.h"
#include "platform/nrbf/writer.h"
