#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object_ref.h"
#include "platform/core/routine.h"
#include "platform/core/scene_service.h"
#include "platform/core/task_queue.h"

namespace engine {

// The one running scene: owns the objects, runs the frame loop and the component moments.
class Scene {
 public:
  Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  // The scene being run; set while a Scene exists.
  static Scene* Current();

  // Builds the named scene now, replacing everything (only statics survive). Called during a
  // frame, a build or a teardown it waits for the end of the frame, as RequestLoad does; false
  // when no scene of that name is registered.
  bool Load(std::string_view name);
  // Asks for a full rebuild of the named scene at the end of this frame.
  void RequestLoad(std::string name);
  const std::string& name() const { return name_; }
  int LoadCount() const { return load_count_; }

  // Objects made between BeginBuild and EndBuild wake together: all created, then all enabled.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // A template instance under `parent` at a world position; a missing template is logged once
  // and shows the placeholder.
  GameObject& Instantiate(std::string_view template_path, GameObject* parent, Vec2 position);
  GameObject& Instantiate(std::string_view template_path, GameObject* parent = nullptr);

  // An object by name or by path ("Canvas/Popup/Inventory"); hidden objects are found too.
  GameObject* Find(std::string_view name_or_path) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  std::size_t RootCount() const { return roots_.size(); }
  GameObject& Root(std::size_t index) const { return *roots_.at(index); }
  std::size_t ObjectCount() const;

  // One frame of `unscaled_dt` seconds (capped; see Time).
  void Tick(float unscaled_dt);
  // The app is about to end: every live component hears it once.
  void NotifyQuit();

  template <class T>
  T& Service() {
    auto key = std::type_index(typeid(T));
    auto it = services_.find(key);
    if (it == services_.end()) {
      auto service = std::make_unique<T>(*this);
      T& ref = *service;
      services_.emplace(key, std::move(service));
      service_order_.push_back(&ref);
      return ref;
    }
    return static_cast<T&>(*it->second);
  }
  template <class T>
  T* FindService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  TaskQueue& Tasks() { return tasks_; }

  void BeginBuild() { ++build_depth_; }
  void EndBuild();

 private:
  friend class GameObject;
  friend class Component;

  void Register(Component& component);
  void RefreshActivation(GameObject& object);
  void WakeSubtree(GameObject& object, std::vector<Component*>& to_enable);
  void DisableSubtree(GameObject& object);
  void MarkRemoved(GameObject& object);
  void ProcessRemovals();
  void DestroyObject(GameObject& object);
  void DestroyComponents(GameObject& object);
  void RunStarts();
  void Clear();
  void Compact();
  static void CloseGaps(std::vector<Component*>& list, std::size_t Component::*index);

  std::string name_;
  int load_count_ = 0;
  std::vector<std::shared_ptr<GameObject>> roots_;
  std::vector<Component*> components_;  // non-owning: each entry is cleared when destroyed
  // The components with an Update or FixedUpdate of their own, in the order of components_.
  std::vector<Component*> updaters_;
  std::vector<Component*> fixed_updaters_;
  std::vector<ComponentRef<Component>> start_queue_;
  std::vector<ObjectRef> pending_wake_;
  std::vector<ObjectRef> removals_;
  std::map<std::type_index, std::unique_ptr<SceneService>> services_;
  std::vector<SceneService*> service_order_;
  TaskQueue tasks_;
  std::string requested_load_;
  bool load_requested_ = false;
  bool ticking_ = false;
  bool building_scene_ = false;
  int clearing_ = 0;
  int build_depth_ = 0;
  double fixed_accumulator_ = 0.0;
  bool components_dirty_ = false;
};

}  // namespace engine
