/*
 * Compares the includes of a source tree with the layer table and returns the faults as text. A
 * first pass judges each include by itself, from the including file's folder to the folder or
 * library used. A second pass, run once per confined library, follows quoted includes through any
 * number of files to find those that reach the library indirectly. Both add to one list, so direct
 * faults come first.
 */
#include "layers/include_check.h"

namespace layers {
namespace {

std::string Where(const SourceFile& file, const Include& include) {
  const char open = include.angle ? '<' : '"';
  const char close = include.angle ? '>' : '"';
  return "src/" + file.path + ":" + std::to_string(include.line) + " includes " + open + include.name + close;
}

void CheckFile(const LayerTable& table, const std::map<std::string, SourceFile>& files, const SourceFile& file,
               std::vector<std::string>& faults) {
  const std::string folder = table.FolderOf(file.path);
  if (folder.empty()) {
    faults.push_back("src/" + file.path + " is in no folder of the layer table");
    // Without a folder there is nothing to check the includes against, so the file gets this one
    // fault.
    return;
  }
  for (const Include& include : file.includes) {
    std::string used;
    if (include.angle) {
      if (IsStandardHeader(include.name)) continue;
      used = table.LibraryOfHeader(include.name);
      if (used.empty()) {
        faults.push_back(Where(file, include) + ", a header of no library in the layer table");
        continue;
      }
    } else {
      // The name must be a full path from src/, exactly as the map's keys are written, so a path
      // relative to the including file is reported.
      if (files.count(include.name) == 0) {
        faults.push_back(Where(file, include) + ", which is no file of src/ (includes are paths from src/)");
        continue;
      }
      used = table.FolderOf(include.name);
    }
    if (!table.Allows(folder, used)) faults.push_back(Where(file, include) + ": " + folder + " may not use " + used);
  }
}

// Files outside a confined library's folder whose quoted includes lead to a file that includes
// the library itself.
void CheckConfinement(const LayerTable& table, const std::map<std::string, SourceFile>& files,
                      const std::string& library, const std::string& home, std::vector<std::string>& faults) {
  // Path -> the include through which it reaches the library (the library's header itself
  // for a file that names it).
  std::map<std::string, const Include*> reaches;
  // Repeats until a pass adds nothing, because a file may be looked at before the header it
  // includes is known to reach the library. Include cycles do no harm, since a path is added once.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [path, file] : files) {
      if (reaches.count(path) != 0) continue;
      for (const Include& include : file.includes) {
        const bool names_it = include.angle && table.LibraryOfHeader(include.name) == library;
        if (names_it || (!include.angle && reaches.count(include.name) != 0)) {
          reaches[path] = &include;
          grew = true;
          break;
        }
      }
    }
  }
  for (const auto& [path, include] : reaches) {
    // A file naming the library itself was already judged by CheckFile().
    if (table.MayReach(table.FolderOf(path), library) || include->angle) continue;
    faults.push_back(Where(files.at(path), *include) + ", which brings " + library + " out of " + home);
  }
}

}  // namespace

std::vector<std::string> CheckIncludes(const LayerTable& table, const std::map<std::string, SourceFile>& files) {
  std::vector<std::string> faults;
  for (const auto& entry : files) CheckFile(table, files, entry.second, faults);
  for (const auto& [library, home] : table.confined) CheckConfinement(table, files, library, home, faults);
  return faults;
}

}  // namespace layers
