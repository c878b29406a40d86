/*
 * Holds two process-wide registries, object templates by path and scene builders by name, plus the
 * single builder used for missing templates. Each lives in a function-local static, built on first
 * use, so a Register call during static initialisation already finds its map.
 */
#include "platform/core/templates.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, Templates::Builder, std::less<>>& TemplateMap() {
  static std::map<std::string, Templates::Builder, std::less<>> map;
  return map;
}

// Starts as a builder that does nothing, so MissingBuilder can be called before one is set.
Templates::Builder& Missing() {
  static Templates::Builder builder = [](GameObject&) {};
  return builder;
}

std::map<std::string, SceneBuilders::Builder, std::less<>>& SceneMap() {
  static std::map<std::string, SceneBuilders::Builder, std::less<>> map;
  return map;
}

}  // namespace

void Templates::Register(std::string path, Builder builder) { TemplateMap()[std::move(path)] = std::move(builder); }

bool Templates::Has(std::string_view path) { return TemplateMap().find(path) != TemplateMap().end(); }

// The pointer stays good while other paths are added, since map nodes don't move; registering the
// same path again changes the builder behind it.
const Templates::Builder* Templates::Find(std::string_view path) {
  auto it = TemplateMap().find(path);
  return it == TemplateMap().end() ? nullptr : &it->second;
}

void Templates::SetMissingBuilder(Builder builder) { Missing() = std::move(builder); }

const Templates::Builder& Templates::MissingBuilder() { return Missing(); }

void SceneBuilders::Register(std::string name, Builder builder) { SceneMap()[std::move(name)] = std::move(builder); }

const SceneBuilders::Builder* SceneBuilders::Find(std::string_view name) {
  auto it = SceneMap().find(name);
  return it == SceneMap().end() ? nullptr : &it->second;
}

}  // namespace engine
