#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_as.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace engine {

class Scene;

// A scene object: a name, a tag, a place in the hierarchy, a 2D transform and components.
// Objects are owned by their parent (roots by the scene) and reached from outside through
// ObjectRef handles.
class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  Scene& scene() const { return *scene_; }
  ObjectRef Ref() { return ObjectRef(weak_from_this()); }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  GameObject& Child(std::size_t index) const { return *children_.at(index); }
  // A direct child by name, or a path of names separated by '/'.
  GameObject* FindChild(std::string_view name_or_path) const;
  // Moves this object under another parent (nullptr: a root), keeping its local transform.
  void SetParent(GameObject* parent);
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);

  // Shown objects run and draw; hiding one hides its subtree.
  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Transform. Positions and scales are local to the parent; world values compose the chain.
  Vec2 localPosition() const { return local_position_; }
  void SetLocalPosition(Vec2 p) {
    if (!(p == local_position_)) {
      MarkLayoutDirty();
      place_stamp_ = NextTransformStamp();
    }
    local_position_ = p;
  }
  Vec2 localScale() const { return local_scale_; }
  void SetLocalScale(Vec2 s) {
    if (!(s == local_scale_)) {
      MarkLayoutDirty();
      pose_stamp_ = NextTransformStamp();
    }
    local_scale_ = s;
  }
  float localRotation() const { return local_rotation_; }  // degrees, counter-clockwise
  void SetLocalRotation(float degrees) {
    if (degrees != local_rotation_) pose_stamp_ = NextTransformStamp();
    local_rotation_ = degrees;
  }
  Vec2 position() const;
  void SetPosition(Vec2 world);
  Vec2 lossyScale() const;
  float rotation() const;
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    component->concrete_type_ = ComponentTypeOf<T>();
    // A class that declares neither moment names Component's own empty one here.
    component->has_update_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    component->has_fixed_update_ = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    using ContactMoment = void (Component::*)(Collider2D&);
    component->hears_contacts_ = !std::is_same_v<decltype(&T::OnTriggerEnter), ContactMoment> ||
                                 !std::is_same_v<decltype(&T::OnTriggerStay), ContactMoment> ||
                                 !std::is_same_v<decltype(&T::OnTriggerExit), ContactMoment> ||
                                 !std::is_same_v<decltype(&T::OnCollisionEnter), ContactMoment> ||
                                 !std::is_same_v<decltype(&T::OnCollisionExit), ContactMoment>;
    Attach(std::move(component));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = ComponentAs<T>(*c)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = ComponentAs<T>(*c)) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool include_hidden = false) const {
    if (!include_hidden && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(include_hidden)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_hidden = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, include_hidden);
    return out;
  }
  std::size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(std::size_t index) const { return *components_.at(index); }

  // Delivers a named message to every component of this object that handles it with this
  // argument type. A handler expecting another type is skipped and logged once.
  template <class T>
  void SendMessage(std::string_view name, const T& arg) {
    Deliver(name, std::type_index(typeid(T)), &arg);
  }
  void SendMessage(std::string_view name) { Deliver(name, std::type_index(typeid(void)), nullptr); }

  // What the UI's layout has not seen yet. Whatever can move a UI rectangle marks its object:
  // the transform, being shown or hidden, the children and their order, components coming,
  // going, enabled or disabled, and the rectangle's own fields. The mark climbs toward the root,
  // so a layout pass finds every changed object from the top and skips the subtrees left clean.
  // A value change stops climbing at the first object already marked: the marks above it are
  // still there, or it sits under an object the layout does not enter (hidden, no rectangle, a
  // canvas of its own), and entering one again is a structural change that climbs to the root.
  void MarkLayoutDirty() {
    layout_dirty_ = true;
    for (GameObject* o = this; o != nullptr && !o->layout_subtree_dirty_; o = o->parent_) {
      o->layout_subtree_dirty_ = true;
    }
  }
  void MarkLayoutDirtyUpToRoot() {
    layout_dirty_ = true;
    for (GameObject* o = this; o != nullptr; o = o->parent_) o->layout_subtree_dirty_ = true;
  }
  bool layoutDirty() const { return layout_dirty_; }
  bool layoutSubtreeDirty() const { return layout_subtree_dirty_; }
  void ClearLayoutDirty() {
    layout_dirty_ = false;
    layout_subtree_dirty_ = false;
  }

  // When the local transform last changed, on one clock for every object: the position apart
  // from the rest (scale, rotation, parent), so that what hangs on an object can tell whether a
  // change since a given moment moved it relative to that object.
  static std::uint64_t TransformClock();
  std::uint64_t placeStamp() const { return place_stamp_; }
  std::uint64_t poseStamp() const { return pose_stamp_; }

  // Removes the object and its subtree at the end of the frame, or after `delay` seconds.
  void Remove(float delay = 0.0f);
  bool IsRemoved() const { return removed_; }

 private:
  friend class Scene;
  friend class Component;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool include_hidden) const {
    if (!include_hidden && !activeInHierarchy()) return;
    for (const auto& c : components_) {
      if (auto* t = ComponentAs<T>(*c)) out.push_back(t);
    }
    for (const auto& child : children_) child->CollectInChildren<T>(out, include_hidden);
  }

  static std::uint64_t NextTransformStamp();
  void Attach(std::unique_ptr<Component> component);
  void Deliver(std::string_view name, std::type_index type, const void* arg);

  Scene* scene_;  // the scene outlives its objects
  std::string name_;
  std::string tag_ = "Untagged";
  GameObject* parent_ = nullptr;  // the parent owns this object, so it outlives it
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec2 local_position_{};
  Vec2 local_scale_{1.0f, 1.0f};
  float local_rotation_ = 0.0f;
  std::uint64_t place_stamp_ = NextTransformStamp();
  std::uint64_t pose_stamp_ = place_stamp_;
  bool active_self_ = true;
  bool removed_ = false;
  // New objects have never been laid out.
  bool layout_dirty_ = true;
  bool layout_subtree_dirty_ = true;
};

}  // namespace engine
