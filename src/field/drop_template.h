#pragma once

namespace dotori {

// Registers the drop object's template (drop_names::kDropTemplate): a body with gravity on the
// drop layer, a small box that lands on the floor and the platforms, the picture as its first
// child, and ItemDrop.
void RegisterDropTemplate();

}  // namespace dotori
