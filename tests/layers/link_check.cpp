/*
 * Reads a text list of build targets and holds it against the layer table and the includes of the
 * sources. CheckLinks first goes through the targets, judging their links and noting which target
 * builds which source, and then through the .cpp files, comparing the folders their includes reach
 * with the folders their target links. Link entries pass through Plain before they are looked up,
 * since CMake may wrap a name. The graph walks share one pattern, a stack of names to visit and a
 * set of names seen, so cycles end.
 */
#include "layers/link_check.h"

#include <set>
#include <sstream>

namespace layers {
namespace {

// Drops empty items, so "a;;b" gives a and b, and an empty text gives an empty list.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::string item;
  std::istringstream in(text);
  while (std::getline(in, item, ';')) {
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

// Changes the entry only when it returns true. For $<LINK_ONLY:SDL2::SDL2> the opening part is 12
// of 23 characters, so 23 - 12 - 1 = 10 remain: SDL2::SDL2. The prefix test comes first and fails
// on an empty entry, which keeps back() from being called on one.
bool Unwrap(std::string& entry, const std::string& wrapper) {
  const std::string open = "$<" + wrapper + ":";
  if (entry.rfind(open, 0) != 0 || entry.back() != '>') return false;
  entry = entry.substr(open.size(), entry.size() - open.size() - 1);
  return true;
}

// A link entry without the wrappers CMake itself writes; `private_only` tells $<LINK_ONLY:>.
std::string Plain(std::string entry, bool* private_only = nullptr) {
  // LINK_ONLY is the outer wrapper, so it has to come off first;
  // $<LINK_ONLY:$<TARGET_NAME_IF_EXISTS:x>> then becomes x. In the other order the inner wrapper
  // would stay.
  const bool link_only = Unwrap(entry, "LINK_ONLY");
  if (private_only != nullptr) *private_only = link_only;
  Unwrap(entry, "TARGET_NAME_IF_EXISTS");
  return entry;
}

// What a link entry stands for in the table: a folder, a library, or empty.
std::string LayerOfLink(const LayerTable& table, const std::map<std::string, BuildTarget>& targets,
                        const std::string& entry) {
  // Targets of src/ are looked up before libraries, so a name found in both counts as its folder.
  auto it = targets.find(entry);
  if (it != targets.end()) return it->second.folder;
  return table.LibraryOfTarget(entry);
}

// `start` and every target of src/ it links, directly or through others.
std::set<std::string> LinkedTargets(const std::map<std::string, BuildTarget>& targets, const std::string& start) {
  std::set<std::string> seen{start};
  std::vector<std::string> todo{start};
  while (!todo.empty()) {
    // The reference points into the map and not into the stack, so it outlives the pop. Names are
    // checked with count before they are pushed, which keeps at() from throwing; start itself must
    // be a known target.
    const BuildTarget& target = targets.at(todo.back());
    todo.pop_back();
    for (const std::string& entry : target.links) {
      const std::string name = Plain(entry);
      if (targets.count(name) != 0 && seen.insert(name).second) todo.push_back(name);
    }
  }
  return seen;
}

// The targets whose public usage (include folders, public links) `start` receives: those it
// links, and through them those they link publicly.
std::set<std::string> UsageReaches(const std::map<std::string, BuildTarget>& targets, const std::string& start) {
  // Unlike in LinkedTargets, start is not seen from the outset; it appears in the result only if a
  // chain of links leads back to it.
  std::set<std::string> seen;
  std::vector<std::string> todo;
  for (const std::string& entry : targets.at(start).links) {
    const std::string name = Plain(entry);
    if (targets.count(name) != 0 && seen.insert(name).second) todo.push_back(name);
  }
  while (!todo.empty()) {
    const BuildTarget& target = targets.at(todo.back());
    todo.pop_back();
    for (const std::string& entry : target.interface_links) {
      bool private_only = false;
      const std::string name = Plain(entry, &private_only);
      // A $<LINK_ONLY:> entry passes on the linking but not the usage, so the walk stops there.
      if (!private_only && targets.count(name) != 0 && seen.insert(name).second) todo.push_back(name);
    }
  }
  return seen;
}

// The result includes the folder of start itself, so a source that includes headers of its own
// folder needs no link for them.
std::set<std::string> LinkedFolders(const std::map<std::string, BuildTarget>& targets, const std::string& start) {
  std::set<std::string> folders;
  for (const std::string& name : LinkedTargets(targets, start)) folders.insert(targets.at(name).folder);
  return folders;
}

void CheckTargetLinks(const LayerTable& table, const std::map<std::string, BuildTarget>& targets,
                      const std::string& name, const BuildTarget& target, std::vector<std::string>& faults) {
  for (const std::string& entry : target.links) {
    const std::string linked = Plain(entry);
    const std::string layer = LayerOfLink(table, targets, linked);
    if (layer.empty()) {
      // Shows the entry as written, because a wrapper that Plain does not strip also ends up here.
      faults.push_back(name + " links " + entry + ", which is no target of src/ and no library of the layer table");
    } else if (!table.Allows(target.folder, layer)) {
      faults.push_back(name + " links " + linked + ": " + target.folder + " may not use " + layer);
    }
  }
}

// A confined library linked publicly reaches every target that links the one linking it.
void CheckPublicLinks(const LayerTable& table, const std::map<std::string, BuildTarget>& targets,
                      const std::string& name, const BuildTarget& target, std::vector<std::string>& faults) {
  for (const std::string& entry : target.interface_links) {
    bool private_only = false;
    const std::string linked = Plain(entry, &private_only);
    const std::string library = table.LibraryOfTarget(linked);
    if (private_only || table.confined.count(library) == 0) continue;
    for (const auto& [other, other_target] : targets) {
      // Skips the linking target itself and targets whose folder is the library's home or has an
      // allowance; the others are faulted if the usage of the linking target reaches them.
      if (other == name || table.MayReach(other_target.folder, library)) continue;
      if (UsageReaches(targets, other).count(name) != 0) {
        faults.push_back(name + " links " + linked + " publicly, so " + library + " reaches " + other + " in " +
                         other_target.folder);
      }
    }
  }
}

// Each source file's folders, through the quoted headers it includes and theirs.
std::set<std::string> IncludedFolders(const LayerTable& table, const std::map<std::string, SourceFile>& files,
                                      const std::string& start) {
  std::set<std::string> seen{start};
  std::vector<std::string> todo{start};
  std::set<std::string> folders;
  while (!todo.empty()) {
    const SourceFile& file = files.at(todo.back());
    todo.pop_back();
    for (const Include& include : file.includes) {
      // Angle includes and quoted names that are no file of the tree add no folder, and following
      // the latter would make files.at throw.
      if (include.angle || files.count(include.name) == 0) continue;
      folders.insert(table.FolderOf(include.name));
      if (seen.insert(include.name).second) todo.push_back(include.name);
    }
  }
  return folders;
}

}  // namespace

// Depends on line order: a property belongs to the last target line above it, and properties
// before the first target are skipped. A property with nothing after its name gives an empty list.
std::map<std::string, BuildTarget> ParseBuildTargets(const std::string& text) {
  std::map<std::string, BuildTarget> targets;
  BuildTarget* current = nullptr;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    std::string rest;
    std::getline(words >> std::ws, rest);
    if (kind == "target") {
      std::istringstream parts(rest);
      std::string name;
      BuildTarget target;
      parts >> name >> target.folder;
      // The pointer stays valid while more targets are added, because std::map does not move its
      // elements. A name given twice starts again from an empty target.
      current = &(targets[name] = target);
    } else if (current == nullptr) {
      continue;
    } else if (kind == "SOURCES") {
      // The folder prefix turns mob_hit.cpp of folder field into field/mob_hit.cpp, the form of
      // the keys in the source tree; without it no source would be found as built.
      for (const std::string& source : SplitList(rest)) current->sources.push_back(current->folder + "/" + source);
    } else if (kind == "LINK_LIBRARIES") {
      current->links = SplitList(rest);
    } else if (kind == "INTERFACE_LINK_LIBRARIES") {
      current->interface_links = SplitList(rest);
    }
  }
  return targets;
}

std::vector<std::string> CheckLinks(const LayerTable& table, const std::map<std::string, BuildTarget>& targets,
                                    const std::map<std::string, SourceFile>& files) {
  std::vector<std::string> faults;
  std::map<std::string, std::string> target_of_source;
  // This loop has to finish before the files are checked, since it fills target_of_source. If two
  // targets list the same source, the later name in map order is kept.
  for (const auto& [name, target] : targets) {
    CheckTargetLinks(table, targets, name, target, faults);
    CheckPublicLinks(table, targets, name, target, faults);
    for (const std::string& source : target.sources) target_of_source[source] = name;
  }
  for (const auto& [path, file] : files) {
    // Headers are left out here: they are judged through the .cpp files that include them. The
    // size test keeps size() - 4 from wrapping around on short paths.
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".cpp") != 0) continue;
    auto built = target_of_source.find(path);
    if (built == target_of_source.end()) {
      faults.push_back("src/" + path + " is built by no target of src/");
      // Without a target there are no links to compare, so the file gets this one fault and no
      // more.
      continue;
    }
    const std::set<std::string> linked = LinkedFolders(targets, built->second);
    for (const std::string& folder : IncludedFolders(table, files, path)) {
      if (linked.count(folder) == 0) {
        faults.push_back("src/" + path + " uses " + folder + ", but " + built->second +
                         " links no library of that folder");
      }
    }
  }
  return faults;
}

}  // namespace layers
