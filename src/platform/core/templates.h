#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Scene;

// Object templates by resource path ("Mob/mob03"): a template fills a fresh root object with its
// components and children. Registered once at start; the registry survives scene reloads.
class Templates {
 public:
  using Builder = std::function<void(GameObject& root)>;
  static void Register(std::string path, Builder builder);
  static bool Has(std::string_view path);
  static const Builder* Find(std::string_view path);
  // How a missing template is shown (the drawing layer sets a visible placeholder).
  static void SetMissingBuilder(Builder builder);
  static const Builder& MissingBuilder();
};

// Scenes by name ("MainScene"): a builder creates the scene's objects in code.
class SceneBuilders {
 public:
  using Builder = std::function<void(Scene& scene)>;
  static void Register(std::string name, Builder builder);
  static const Builder* Find(std::string_view name);
};

}  // namespace engine
