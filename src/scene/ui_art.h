#pragma once

#include "platform/core/math.h"

namespace dotori::ui_art {

// The generated UI pictures the shell's layout uses; all stretch by their nine-slice borders.
inline constexpr const char* kPanel = "Images/UI/panel";
inline constexpr const char* kButton = "Images/UI/button";
inline constexpr const char* kSlot = "Images/UI/slot";

// Text drawn on the parchment of a panel.
inline constexpr engine::Color kInk{74, 47, 27, 255};

}  // namespace dotori::ui_art
