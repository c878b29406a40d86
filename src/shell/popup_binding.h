#pragma once

#include <functional>

#include "shell/popup_ui_manager.h"

namespace dotori {

// A button handler that runs one operation of the running scene's popup manager.
inline std::function<void()> CallPopups(void (PopupUiManager::*operation)()) {
  return [operation] {
    if (PopupUiManager::instance) (PopupUiManager::instance.get()->*operation)();
  };
}

}  // namespace dotori
