#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/render/canvas_mapping.h"
#include "platform/render/render_device.h"

namespace test_support {

// A named part of the UI and where it sits on the reference canvas.
using CanvasPart = std::pair<std::string, engine::RectF>;

// Every part lies wholly on the canvas and no two cover the same point (touching edges are
// fine). On failure the message names each part off the canvas and each pair that overlaps.
inline ::testing::AssertionResult OnTheCanvasWithoutOverlap(const std::vector<CanvasPart>& parts) {
  std::string faults;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto& [name, r] = parts[i];
    if (r.x < 0.0f || r.y < 0.0f || r.x + r.w > engine::CanvasMapping::kCanvasWidth ||
        r.y + r.h > engine::CanvasMapping::kCanvasHeight) {
      faults += "\n  " + name + " reaches off the canvas";
    }
    for (std::size_t j = 0; j < i; ++j) {
      const auto& [other_name, o] = parts[j];
      const bool apart = r.x >= o.x + o.w || o.x >= r.x + r.w || r.y >= o.y + o.h || o.y >= r.y + r.h;
      if (!apart) faults += "\n  " + name + " overlaps " + other_name;
    }
  }
  if (faults.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "parts out of place:" << faults;
}

}  // namespace test_support
