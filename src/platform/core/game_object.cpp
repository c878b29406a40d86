/*
 * Implements the scene object's tree links, transform maths, component attachment, message
 * delivery and removal request. An object sits in exactly one owning list, its parent's children
 * or the scene's roots, and moves between them here, while waking, disabling and freeing are left
 * to the scene. Structural changes mark the layout dirty up to the root, and parent changes also
 * stamp the shared transform clock. World values are computed by walking the parent chain on each
 * call, so nothing is cached that could go stale.
 */
#include "platform/core/game_object.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace engine {

namespace {
std::uint64_t g_transform_clock = 0;  // scenes live on the main thread
}  // namespace

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

std::uint64_t GameObject::TransformClock() { return g_transform_clock; }
// Stamps start at 1 and rise across all objects, so two stamps from different objects can be
// compared directly.
std::uint64_t GameObject::NextTransformStamp() { return ++g_transform_clock; }

GameObject::~GameObject() = default;

GameObject* GameObject::FindChild(std::string_view name_or_path) const {
  const GameObject* node = this;
  while (!name_or_path.empty()) {
    const auto slash = name_or_path.find('/');
    const std::string_view part = name_or_path.substr(0, slash);
    const GameObject* next = nullptr;
    // Only the first live sibling with a matching name is followed; a dead end below it is not
    // retried through a later namesake.
    for (const auto& child : node->children_) {
      if (child->name_ == part && !child->removed_) {
        next = child.get();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    node = next;
    if (slash == std::string_view::npos) break;
    name_or_path.remove_prefix(slash + 1);
  }
  return node == this ? nullptr : const_cast<GameObject*>(node);
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) return;  // never under its own subtree
  }
  // The list being erased from may hold the only owning pointer, so this copy keeps the object
  // alive until it joins the new list.
  std::shared_ptr<GameObject> self = shared_from_this();
  // The old parent must be marked while parent_ still points to it, because it loses a child and
  // its layout changes too.
  if (parent_ != nullptr) parent_->MarkLayoutDirtyUpToRoot();
  auto& from = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  std::erase(from, self);
  parent_ = parent;
  pose_stamp_ = NextTransformStamp();
  auto& to = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  to.push_back(self);
  MarkLayoutDirtyUpToRoot();
  scene_->RefreshActivation(*this);
}

std::size_t GameObject::SiblingIndex() const {
  const auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return i;
  }
  return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  const std::size_t from = SiblingIndex();
  std::shared_ptr<GameObject> self = list[from];
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  // The index counts positions after this object was taken out: in [A, B, C], moving A to 1 gives
  // [B, A, C], and moving it to 9 clamps to 2 and gives [B, C, A].
  index = std::min(index, list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), self);
  MarkLayoutDirtyUpToRoot();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->active_self_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  MarkLayoutDirtyUpToRoot();
  scene_->RefreshActivation(*this);
}

Vec2 GameObject::position() const {
  if (parent_ == nullptr) return local_position_;
  return parent_->TransformPoint(local_position_);
}

void GameObject::SetPosition(Vec2 world) { SetLocalPosition(parent_ == nullptr ? world : parent_->InverseTransformPoint(world)); }

// Scales multiply per axis and ignore rotation, so the result is only approximate under a rotated,
// unevenly scaled parent.
Vec2 GameObject::lossyScale() const {
  Vec2 s = local_scale_;
  for (const GameObject* p = parent_; p != nullptr; p = p->parent_) {
    s.x *= p->local_scale_.x;
    s.y *= p->local_scale_.y;
  }
  return s;
}

float GameObject::rotation() const {
  float r = local_rotation_;
  for (const GameObject* p = parent_; p != nullptr; p = p->parent_) r += p->local_rotation_;
  return r;
}

// Scale, then rotate, then move, then hand over to the parent. With scale 2, rotation 90 and
// position (10, 0), the point (1, 0) becomes (2, 0), (0, 2) and finally (10, 2).
Vec2 GameObject::TransformPoint(Vec2 local) const {
  Vec2 scaled{local.x * local_scale_.x, local.y * local_scale_.y};
  Vec2 mine = local_position_ + Rotate(scaled, local_rotation_);
  return parent_ == nullptr ? mine : parent_->TransformPoint(mine);
}

// Undoes TransformPoint in reverse, outermost ancestor first. An axis scaled to zero has no
// inverse and yields 0 instead of dividing by zero.
Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
  Vec2 in_parent = parent_ == nullptr ? world : parent_->InverseTransformPoint(world);
  Vec2 v = Rotate(in_parent - local_position_, -local_rotation_);
  return {local_scale_.x != 0.0f ? v.x / local_scale_.x : 0.0f, local_scale_.y != 0.0f ? v.y / local_scale_.y : 0.0f};
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  MarkLayoutDirtyUpToRoot();
  scene_->Register(ref);
}

void GameObject::Deliver(std::string_view name, std::type_index type, const void* arg) {
  // Index loop: a handler may add components to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyed_) continue;
    for (std::size_t h = 0; h < c.handlers_.size(); ++h) {
      const auto& handler = c.handlers_[h];
      if (handler.name != name) continue;
      // Types must match exactly, with no conversion: an int sent to a float handler is skipped.
      // The log key leaves out the object's name, so one mismatch shared by many objects is logged
      // once.
      if (handler.type != type) {
        LogOnce("message-type:" + std::string(name) + ":" + handler.type.name() + ":" + type.name(),
                "message \"" + std::string(name) + "\" to \"" + name_ + "\": handler expects " + handler.type.name() +
                    ", got " + type.name() + "; skipped");
        continue;
      }
      auto call = handler.call;  // the handler list may grow while it runs
      call(arg);
    }
  }
}

void GameObject::Remove(float delay) {
  if (removed_) return;
  if (delay <= 0.0f) {
    scene_->MarkRemoved(*this);
    return;
  }
  // The delayed call holds a weak handle, so an object that is gone by then is simply skipped.
  ObjectRef self = Ref();
  scene_->Tasks().AddDelayed(self, [self] {
    if (GameObject* o = self.Get()) o->Remove();
  }, Time::ScaledTime() + static_cast<double>(delay));
}

}  // namespace engine
