#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace engine {

// A scene with one canvas, driven a frame at a time with a scripted pointer.
class UiSceneTest : public ::testing::Test {
 protected:
  UiSceneTest() {
    Time::ResetForTests();
    Input::Reset();
    canvas_ = &scene_.CreateObject("Canvas");
    canvas_->AddComponent<Canvas>();
    canvas_->AddComponent<UiRect>();
  }
  ~UiSceneTest() override { Input::Reset(); }

  GameObject& canvas() { return *canvas_; }
  UiSystem& ui() { return scene_.Service<UiSystem>(); }

  // A box placed by its top-left corner inside its parent.
  GameObject& Box(std::string name, GameObject& parent, RectF r) {
    GameObject& o = scene_.CreateObject(std::move(name), &parent);
    o.AddComponent<UiRect>().Place({0.0f, 0.0f}, {0.0f, 0.0f}, {r.x, r.y}, {r.w, r.h});
    return o;
  }

  void Frame() {
    scene_.Tick(1.0f / 60.0f);
    Input::BeginFrame();
  }
  void Press(Vec2 p) {
    Input::SetPointerDown(true, p);
    Frame();
  }
  void MoveTo(Vec2 p) {
    Input::SetPointerPosition(p);
    Frame();
  }
  void Release(Vec2 p) {
    Input::SetPointerDown(false, p);
    Frame();
  }
  void Tap(Vec2 p) {
    Press(p);
    Release(p);
  }

  Scene scene_;
  GameObject* canvas_ = nullptr;
};

}  // namespace engine
