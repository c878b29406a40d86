/*
 * Checks that RequiredChild returns the very object at a slash-separated path and ends the process
 * when nothing is there.
 */
#include "scene/required_child.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace dotori {
namespace {

TEST(RequiredChild, FindsAChildByPath) {
  engine::Scene scene;
  engine::GameObject& canvas = scene.CreateObject("Canvas");
  engine::GameObject& hud = scene.CreateObject("HUD", &canvas);
  engine::GameObject& menu = scene.CreateObject("Menu", &hud);
  EXPECT_EQ(&RequiredChild(canvas, "HUD"), &hud);
  EXPECT_EQ(&RequiredChild(canvas, "HUD/Menu"), &menu);
}

TEST(RequiredChildDeathTest, StopsWithTheMissingPathsName) {
  engine::Scene scene;
  engine::GameObject& canvas = scene.CreateObject("Canvas");
  // EXPECT_DEATH runs the call in a child process; the expected text joins the parent's name to
  // the whole path asked for.
  EXPECT_DEATH(RequiredChild(canvas, "Popups/Status"), "missing scene object: Canvas/Popups/Status");
}

}  // namespace
}  // namespace dotori
