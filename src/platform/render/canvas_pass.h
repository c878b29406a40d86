#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/canvas_mapping.h"
#include "platform/render/render_device.h"

namespace engine {

// A layer drawn over the world on the reference canvas (the UI widgets, a debug overlay).
class CanvasPass {
 public:
  virtual ~CanvasPass() = default;
  virtual void DrawCanvas(RenderDevice& device, const CanvasMapping& mapping) = 0;
};

namespace detail {
struct CanvasPassList {
  struct Entry {
    int order = 0;
    std::uint64_t id = 0;
    CanvasPass* pass = nullptr;  // not owned: its registration removes it first
  };
  std::vector<Entry> entries;
  std::uint64_t next_id = 1;
};
}  // namespace detail

// Keeps a canvas pass drawn while it lives. Hold it as a member of the pass itself; it may
// outlive the drawing system (scene services are torn down in no fixed order).
class CanvasPassRegistration {
 public:
  CanvasPassRegistration() = default;
  CanvasPassRegistration(std::weak_ptr<detail::CanvasPassList> list, std::uint64_t id)
      : list_(std::move(list)), id_(id) {}
  CanvasPassRegistration(const CanvasPassRegistration&) = delete;
  CanvasPassRegistration& operator=(const CanvasPassRegistration&) = delete;
  CanvasPassRegistration(CanvasPassRegistration&& other) noexcept { *this = std::move(other); }
  CanvasPassRegistration& operator=(CanvasPassRegistration&& other) noexcept {
    if (this != &other) {
      Reset();
      list_ = std::move(other.list_);
      id_ = other.id_;
      other.id_ = 0;
    }
    return *this;
  }
  ~CanvasPassRegistration() { Reset(); }

  void Reset() {
    if (auto list = list_.lock()) {
      std::erase_if(list->entries, [this](const detail::CanvasPassList::Entry& e) { return e.id == id_; });
    }
    list_.reset();
    id_ = 0;
  }
  bool Active() const { return id_ != 0 && !list_.expired(); }

 private:
  std::weak_ptr<detail::CanvasPassList> list_;
  std::uint64_t id_ = 0;
};

}  // namespace engine
