/*
 * Reads the layer table from text and answers questions about it. Parsing goes line by line,
 * collects errors instead of stopping, and then checks the finished table for unknown names,
 * breaches of confinement and cycles between folders. The lookups turn a path, header or build
 * target into a folder or library name, with an empty string for no match. Allows() and MayReach()
 * then decide on such names.
 */
#include "layers/layer_table.h"

#include <functional>
#include <sstream>

namespace layers {
namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  // A text shorter than the prefix compares as different, so it needs no length check.
  return text.compare(0, prefix.size(), prefix) == 0;
}

// "library NAME: headers A B targets C D"
void ReadLibrary(const std::string& name, const std::vector<std::string>& words, LayerTable& table,
                 std::vector<std::string>& errors) {
  // The words headers and targets switch the section, and the words after them go into it.
  // "headers a/ b/ targets c" gives two prefixes and one target.
  OutsideLibrary library;
  std::string section;
  for (const std::string& word : words) {
    if (word == "headers" || word == "targets") {
      section = word;
    } else if (section == "headers") {
      library.header_prefixes.push_back(word);
    } else if (section == "targets") {
      library.targets.insert(word);
    } else {
      errors.push_back("library " + name + ": \"" + word + "\" comes before \"headers\" or \"targets\"");
    }
  }
  // The first definition stays in the table when a name comes again.
  if (!table.libraries.emplace(name, library).second) errors.push_back("library " + name + " is defined twice");
}

void CheckNames(const LayerTable& table, std::vector<std::string>& errors) {
  for (const auto& [folder, used] : table.uses) {
    for (const std::string& name : used) {
      if (!table.IsFolder(name) && table.libraries.count(name) == 0) {
        errors.push_back(folder + " uses " + name + ", which is neither a folder nor a library of the table");
      }
    }
  }
  for (const auto& [library, folders] : table.allowances) {
    if (table.confined.count(library) == 0) errors.push_back("allow names " + library + ", which is not confined");
    for (const std::string& folder : folders) {
      if (!table.IsFolder(folder)) errors.push_back("allow " + library + " names an unknown folder " + folder);
    }
  }
  for (const auto& [library, folder] : table.confined) {
    if (table.libraries.count(library) == 0) errors.push_back("confine names an unknown library " + library);
    if (!table.IsFolder(folder)) errors.push_back("confine " + library + " names an unknown folder " + folder);
    for (const auto& [other, used] : table.uses) {
      // Only the home folder may list a confined library among its uses. Other folders need an
      // allow line.
      if (other != folder && used.count(library) != 0) {
        errors.push_back(other + " uses " + library + ", which is confined to " + folder);
      }
    }
  }
}

// Walks the folders depth first. kOnPath marks those on the way from the start to the current one,
// and kDone those fully explored. Meeting a folder that is still on the path closes a cycle.
void CheckCycles(const LayerTable& table, std::vector<std::string>& errors) {
  enum class Mark { kNone, kOnPath, kDone };
  std::map<std::string, Mark> marks;
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    marks[folder] = Mark::kOnPath;
    path.push_back(folder);
    for (const std::string& used : table.uses.at(folder)) {
      // Libraries have no entry in uses, so visiting one would make uses.at() throw.
      if (!table.IsFolder(used)) continue;
      if (marks[used] == Mark::kOnPath) {
        std::string cycle;
        bool in_cycle = false;
        for (const std::string& step : path) {
          // Leaves out the steps that only lead to the cycle: with a, b, c on the path and c using
          // b, the text is "b -> c -> b".
          in_cycle = in_cycle || step == used;
          if (in_cycle) cycle += step + " -> ";
        }
        errors.push_back("the table has a cycle: " + cycle + used);
      } else if (marks[used] == Mark::kNone) {
        visit(used);
      }
    }
    path.pop_back();
    marks[folder] = Mark::kDone;
  };
  for (const auto& entry : table.uses) {
    if (marks[entry.first] == Mark::kNone) visit(entry.first);
  }
}

}  // namespace

// A folder may use itself, whatever its own line lists, and whatever an allow line grants it.
bool LayerTable::Allows(const std::string& folder, const std::string& used) const {
  if (folder == used) return true;
  auto it = uses.find(folder);
  if (it != uses.end() && it->second.count(used) != 0) return true;
  auto allowed = allowances.find(used);
  return allowed != allowances.end() && allowed->second.count(folder) != 0;
}

// Stricter than Allows(): a plain uses entry does not count here, only being the library's home or
// having an allow line.
bool LayerTable::MayReach(const std::string& folder, const std::string& library) const {
  auto home = confined.find(library);
  if (home != confined.end() && home->second == folder) return true;
  auto allowed = allowances.find(library);
  return allowed != allowances.end() && allowed->second.count(folder) != 0;
}

std::string LayerTable::FolderOf(const std::string& path) const {
  std::string best;
  for (const auto& entry : uses) {
    const std::string& folder = entry.first;
    // The longest match wins, so with folders a and a/b the path a/b/c.h belongs to a/b. The added
    // slash keeps ab/c.h out of a.
    if (StartsWith(path, folder + "/") && folder.size() > best.size()) best = folder;
  }
  return best;
}

std::string LayerTable::LibraryOfHeader(const std::string& header) const {
  for (const auto& [name, library] : libraries) {
    for (const std::string& prefix : library.header_prefixes) {
      if (StartsWith(header, prefix)) return name;
    }
  }
  return {};
}

std::string LayerTable::LibraryOfTarget(const std::string& target) const {
  for (const auto& [name, library] : libraries) {
    if (library.targets.count(target) != 0) return name;
  }
  return {};
}

ParsedTable ParseLayerTable(const std::string& text) {
  ParsedTable parsed;
  LayerTable& table = parsed.table;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // Cuts off a comment. Without a # the position is npos and the whole line stays.
    line = line.substr(0, line.find('#'));
    const std::size_t colon = line.find(':');
    // Without a colon this takes the whole line, so blank and comment lines are skipped before the
    // missing colon is reported.
    std::vector<std::string> head = Words(line.substr(0, colon));
    if (head.empty()) continue;
    if (colon == std::string::npos) {
      parsed.errors.push_back("line " + std::to_string(number) + " has no colon: " + line);
      continue;
    }
    const std::vector<std::string> words = Words(line.substr(colon + 1));
    if (head.size() == 1) {
      // A single word before the colon is a folder, followed by what it may use. On a repeat the
      // first entry stays.
      if (!table.uses.emplace(head[0], std::set<std::string>(words.begin(), words.end())).second) {
        parsed.errors.push_back("folder " + head[0] + " is named twice");
      }
    } else if (head.size() == 2 && head[0] == "library") {
      ReadLibrary(head[1], words, table, parsed.errors);
    } else if (head.size() == 2 && head[0] == "confine" && words.size() == 1) {
      table.confined[head[1]] = words[0];
    } else if (head.size() == 2 && head[0] == "allow") {
      // Stored by library, the other way round from the line: "allow f: x y" adds f to the sets of
      // both x and y.
      for (const std::string& library : words) table.allowances[library].insert(head[1]);
    } else {
      parsed.errors.push_back("line " + std::to_string(number) + " cannot be read: " + line);
    }
  }
  // Runs after the last line, so a line may name folders and libraries defined further down.
  CheckNames(table, parsed.errors);
  CheckCycles(table, parsed.errors);
  return parsed;
}

bool IsStandardHeader(const std::string& header) {
  return header.find('.') == std::string::npos && header.find('/') == std::string::npos;
}

}  // namespace layers
