/*
 * Runs the scene's life: building objects, waking and enabling their components, ticking them, and
 * tearing them down. Creation and activation changes collect in pending_wake_ while a build is
 * open, and the outermost EndBuild wakes everything before enabling anything. Enabled components
 * wait in start_queue_ for the next Tick, and are updated only once started. Removal just flags an
 * object and queues it; the end of the tick destroys it, so handlers can remove objects while
 * lists are being walked. Component lists are walked by index, with cleared slots left as null
 * until Compact closes them.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/core/templates.h"
#include "platform/core/time.h"

namespace engine {
namespace {

Scene* g_current = nullptr;

// Enough steps to cover the longest frame the clock allows, plus one for carried time.
constexpr int kMaxFixedStepsPerFrame = static_cast<int>(Time::kMaxFrameTime / Time::kFixedStep) + 1;

struct Activation {
  std::vector<Component*> to_disable;
  std::vector<Component*> to_awake;
  std::vector<Component*> to_enable;
};

// Walks the subtree parent first and sorts its components by what must change. A disabled
// component on an active object still goes to to_awake but not to to_enable; one on a hidden
// object goes to neither. Already awakened components are listed too, and EndBuild filters them
// out.
void Collect(GameObject& object, bool parent_active, Activation& out) {
  const bool active = parent_active && object.activeSelf() && !object.IsRemoved();
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    const bool should_run = active && c.enabled();
    if (should_run && !c.isActiveAndEnabled()) out.to_enable.push_back(&c);
    if (!should_run && c.isActiveAndEnabled()) out.to_disable.push_back(&c);
    if (active) out.to_awake.push_back(&c);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), active, out);
}

bool ParentChainActive(const GameObject& object) {
  return object.parent() == nullptr || object.parent()->activeInHierarchy();
}

}  // namespace

Scene::Scene() { g_current = this; }

Scene::~Scene() {
  // Clearing comes first so that handlers run by the teardown still find this scene through
  // Current().
  Clear();
  // A newer scene may have taken over as current, and it must stay so.
  if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() { return g_current; }

void Scene::Clear() {
  // While this is above zero, a Load called from a handler is queued instead of clearing the scene
  // again from within.
  ++clearing_;
  // Index loops: a handler may create objects while the scene is torn down; those are torn down too.
  for (std::size_t i = 0; i < roots_.size(); ++i) DisableSubtree(*roots_[i]);
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c == nullptr || c->destroyed_) continue;
    // Catches components that were added or enabled by a handler after the first loop had passed
    // their object.
    if (c->live_) c->Disable();
    c->destroyed_ = true;
    if (c->awakened_) c->OnDestroy();
  }
  // Objects go before the services their components may still call while being torn down.
  components_.clear();
  updaters_.clear();
  fixed_updaters_.clear();
  // Moving the roots out first means roots_ is already empty while the destructors run.
  auto roots = std::move(roots_);
  roots_.clear();
  roots.clear();
  start_queue_.clear();
  pending_wake_.clear();
  removals_.clear();
  tasks_.Clear();
  service_order_.clear();
  services_.clear();
  fixed_accumulator_ = 0.0;
  --clearing_;
}

bool Scene::Load(std::string_view name) {
  // Mid-frame (a handler, a builder, a teardown) the objects being walked would vanish under
  // the caller: the rebuild waits for the end of the frame.
  if (ticking_ || building_scene_ || clearing_ > 0) {
    // The name is checked now, because the caller gets its answer now: true here means the load is
    // queued, not done.
    if (SceneBuilders::Find(name) == nullptr) {
      Log("scene \"" + std::string(name) + "\" is not registered");
      return false;
    }
    RequestLoad(std::string(name));
    return true;
  }
  Clear();
  name_ = std::string(name);
  ++load_count_;
  const SceneBuilders::Builder* builder = SceneBuilders::Find(name);
  if (builder == nullptr) {
    Log("scene \"" + name_ + "\" is not registered");
    return false;
  }
  building_scene_ = true;
  // The whole scene is one build, so no component wakes until the builder has placed every object.
  BeginBuild();
  (*builder)(*this);
  EndBuild();
  building_scene_ = false;
  return true;
}

void Scene::RequestLoad(std::string name) {
  requested_load_ = std::move(name);
  load_requested_ = true;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  // It must be created by a shared_ptr, since Ref() and shared_from_this() depend on it.
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  object->parent_ = parent;
  // Made under an object on its way out (by its OnDisable or OnDestroy): it goes with it, unwoken.
  if (parent != nullptr && parent->removed_) MarkRemoved(ref);
  if (parent != nullptr) {
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  ref.MarkLayoutDirtyUpToRoot();
  if (build_depth_ > 0) pending_wake_.push_back(ref.Ref());
  return ref;
}

GameObject& Scene::Instantiate(std::string_view template_path, GameObject* parent) {
  // The parent's world position is local zero under that parent; without a parent the object lands
  // at the world origin.
  return Instantiate(template_path, parent, parent != nullptr ? parent->position() : Vec2{});
}

GameObject& Scene::Instantiate(std::string_view template_path, GameObject* parent, Vec2 position) {
  const std::string path(template_path);
  const auto slash = path.rfind('/');
  BeginBuild();
  // The object is named after the last part of the path: "enemies/bat" gives "bat".
  GameObject& object = CreateObject(slash == std::string::npos ? path : path.substr(slash + 1), parent);
  // Set before the builder runs, so the builder can read the position or change it.
  object.SetPosition(position);
  if (const Templates::Builder* builder = Templates::Find(path)) {
    (*builder)(object);
  } else {
    LogOnce("template:" + path, "missing template \"" + path + "\"; showing a placeholder");
    Templates::MissingBuilder()(object);
  }
  EndBuild();
  return object;
}

void Scene::EndBuild() {
  // Builds nest: an Instantiate inside a scene builder only lowers the depth from 2 to 1, and its
  // objects wake with the rest when Load closes the outer build.
  if (--build_depth_ > 0) return;
  build_depth_ = 0;
  // Moved out because an Awake may create objects or open builds of its own, which would change
  // the list during the walk.
  auto pending = std::move(pending_wake_);
  pending_wake_.clear();
  // All created first, then all enabled: a component's Awake can rely on its siblings existing.
  Activation all;
  for (const ObjectRef& ref : pending) {
    GameObject* object = ref.Get();
    if (object == nullptr) continue;
    Collect(*object, ParentChainActive(*object), all);
  }
  for (Component* c : all.to_awake) {
    // An object can be pending several times, once for its creation and once per component added,
    // so the same component may be listed repeatedly; the flag makes the repeats harmless.
    if (!c->awakened_ && !c->destroyed_) {
      c->awakened_ = true;
      c->Awake();
    }
  }
  for (Component* c : all.to_enable) {
    // Everything is checked again, since an Awake or an earlier Enable may have disabled, hidden
    // or removed this component's object after the lists were made.
    if (!c->live_ && c->enabled_ && !c->destroyed_ && !c->owner_->removed_ && c->owner_->activeInHierarchy()) {
      c->Enable();
      if (!c->started_ && !c->start_queued_) {
        c->start_queued_ = true;
        start_queue_.push_back(c->RefAs(c));
      }
    }
  }
}

// Expects the owner and the has_ flags to be set already. The stored indexes let DestroyComponents
// clear the right slots without a search.
void Scene::Register(Component& component) {
  component.scene_index_ = components_.size();
  components_.push_back(&component);
  if (component.has_update_) {
    component.update_index_ = updaters_.size();
    updaters_.push_back(&component);
  }
  if (component.has_fixed_update_) {
    component.fixed_update_index_ = fixed_updaters_.size();
    fixed_updaters_.push_back(&component);
  }
  if (build_depth_ > 0) {
    pending_wake_.push_back(component.owner_->Ref());
    return;
  }
  RefreshActivation(*component.owner_);
}

void Scene::RefreshActivation(GameObject& object) {
  if (build_depth_ > 0) {
    pending_wake_.push_back(object.Ref());
    return;
  }
  Activation act;
  Collect(object, ParentChainActive(object), act);
  for (Component* c : act.to_disable) {
    if (c->live_) c->Disable();
  }
  // Opens a build for this one object so that waking and enabling follow the same order and checks
  // as in EndBuild.
  BeginBuild();
  pending_wake_.push_back(object.Ref());
  EndBuild();
}

void Scene::DisableSubtree(GameObject& object) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    if (c.live_) c.Disable();
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) DisableSubtree(object.Child(i));
}

void Scene::MarkRemoved(GameObject& object) {
  if (object.removed_) return;
  // Set before visiting the children, so lookups and update loops skip the object at once although
  // it stays in memory until the end of the frame.
  object.removed_ = true;
  object.MarkLayoutDirtyUpToRoot();
  removals_.push_back(object.Ref());
  for (auto& child : object.children_) MarkRemoved(*child);
}

void Scene::DestroyObject(GameObject& object) {
  // The whole subtree is disabled before any OnDestroy runs, so no handler meets a relative that
  // is still running.
  DisableSubtree(object);
  DestroyComponents(object);
  std::shared_ptr<GameObject> keep = object.shared_from_this();
  if (object.parent_ != nullptr) object.parent_->MarkLayoutDirtyUpToRoot();
  auto& siblings = object.parent_ != nullptr ? object.parent_->children_ : roots_;
  std::erase(siblings, keep);
  // `keep` goes out of scope here: the subtree and its components are freed.
}

void Scene::DestroyComponents(GameObject& object) {
  // Index loops: an OnDestroy may add a component or a child here, which must go the same way.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    if (c.live_) c.Disable();  // added by a handler after the subtree was disabled
    c.destroyed_ = true;
    if (c.awakened_) c.OnDestroy();
    // The slot is cleared rather than erased, because erasing would shift the indexes other
    // components hold.
    components_[c.scene_index_] = nullptr;
    if (c.has_update_) updaters_[c.update_index_] = nullptr;
    if (c.has_fixed_update_) fixed_updaters_[c.fixed_update_index_] = nullptr;
    components_dirty_ = true;
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    GameObject& child = *object.children_[i];
    DestroyComponents(child);
  }
}

void Scene::ProcessRemovals() {
  // Destroying may trigger further removals, so batches run until none are left. A child queued
  // after its parent is normally freed with it, and its handle then reads empty.
  while (!removals_.empty()) {
    auto batch = std::move(removals_);
    removals_.clear();
    for (const ObjectRef& ref : batch) {
      if (GameObject* o = ref.Get()) DestroyObject(*o);
    }
  }
}

// Drops the cleared entries of a list and tells each component its new place in it.
void Scene::CloseGaps(std::vector<Component*>& list, std::size_t Component::*index) {
  std::erase(list, nullptr);
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->*index = i;
}

void Scene::Compact() {
  if (!components_dirty_) return;
  CloseGaps(components_, &Component::scene_index_);
  CloseGaps(updaters_, &Component::update_index_);
  CloseGaps(fixed_updaters_, &Component::fixed_update_index_);
  components_dirty_ = false;
}

void Scene::RunStarts() {
  // A component enabled by one of these Start calls is queued for the next frame, which keeps this
  // loop finite.
  auto queue = std::move(start_queue_);
  start_queue_.clear();
  for (auto& ref : queue) {
    Component* c = ref.Get();
    if (c == nullptr || c->destroyed_) continue;
    // Reset even when Start is skipped, so a component disabled before its start can be queued
    // again once it is enabled.
    c->start_queued_ = false;
    if (c->live_ && !c->started_) {
      c->started_ = true;
      c->Start();
    }
  }
}

void Scene::Tick(float unscaled_dt) {
  ticking_ = true;
  Time::BeginFrame(unscaled_dt);
  RunStarts();

  fixed_accumulator_ += static_cast<double>(Time::DeltaTime());
  int steps = 0;
  constexpr double kStep = static_cast<double>(Time::kFixedStep);
  // The small tolerance keeps rounding in the accumulated time from pushing a due step into the
  // next frame.
  while (fixed_accumulator_ + 1e-9 >= kStep && steps < kMaxFixedStepsPerFrame) {
    fixed_accumulator_ -= kStep;
    ++steps;
    Time::AdvanceFixed();
    for (SceneService* service : service_order_) service->FixedStep(Time::kFixedStep);
    // Components registered during the loop lie beyond this count and wait for a later pass.
    const std::size_t count = fixed_updaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component* c = fixed_updaters_[i];
      if (c != nullptr && c->live_ && c->started_ && !c->owner_->removed_) c->FixedUpdate();
    }
  }
  // At the cap, at most one step of backlog is kept, so a slow frame cannot pile up work for the
  // following ones.
  if (steps == kMaxFixedStepsPerFrame) fixed_accumulator_ = std::min(fixed_accumulator_, kStep);

  const std::size_t count = updaters_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = updaters_[i];
    if (c != nullptr && c->live_ && c->started_ && !c->owner_->removed_) c->Update();
  }
  // Due tasks run before removals, so an object whose delayed Remove comes due now is gone by the
  // end of this same frame.
  tasks_.RunDue(Time::ScaledTime());
  for (SceneService* service : service_order_) service->LateFrame();
  ProcessRemovals();
  Compact();
  // Must be false before the load below, or Load would only queue itself again.
  ticking_ = false;

  if (load_requested_) {
    load_requested_ = false;
    Load(requested_load_);
  }
}

void Scene::NotifyQuit() {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c != nullptr && c->live_) c->OnApplicationQuit();
  }
}

// "HUD/Bar" needs a root called HUD with a direct child Bar, while "Bar" alone is found at any
// depth. Hidden objects are found; removed ones are not.
GameObject* Scene::Find(std::string_view name_or_path) const {
  const auto slash = name_or_path.find('/');
  const std::string_view first = name_or_path.substr(0, slash);
  if (slash != std::string_view::npos) {
    for (const auto& root : roots_) {
      if (root->name_ == first && !root->removed_) {
        if (GameObject* found = root->FindChild(name_or_path.substr(slash + 1))) return found;
      }
    }
    return nullptr;
  }
  std::vector<GameObject*> stack;
  // Pushed in reverse so that the first root is popped first, which gives parent-first order with
  // siblings in list order.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->removed_) continue;
    if (o->name_ == name_or_path) return o;
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  std::vector<GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Skipping here drops the whole subtree, whose objects were marked along with it.
    if (o->removed_) continue;
    if (o->tag_ == tag) out.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  return out;
}

// Counts hidden objects, and also removed ones until they are actually destroyed.
std::size_t Scene::ObjectCount() const {
  std::size_t n = 0;
  std::vector<GameObject*> stack;
  for (const auto& r : roots_) stack.push_back(r.get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    ++n;
    for (const auto& c : o->children_) stack.push_back(c.get());
  }
  return n;
}

}  // namespace engine
