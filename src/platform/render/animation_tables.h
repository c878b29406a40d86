#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/animator_controller.h"

namespace engine {

// Animation tables generated with the assets (tools/assetgen, sources *.anim): the table of
// "Mob/mob03" is <asset dir>/Mob/mob03.anim.json, in the shape of AnimatorController:
//
//   {
//     "default_state": "Idle",
//     "parameters": {"is_run": false},
//     "states": [
//       {"name": "Attack", "frame_duration": 0.1, "loop": false,
//        "frames": [{"sprite": "Hero/hero/Attack_0", "anchors": {"hand": [3, 5, 90]}},
//                   {"sheet": "Hero/sheet", "rect": [0, 0, 32, 32]}],
//        "events": [{"time": 0.2, "function": "AttackAreaEnable", "argument": 0}]}
//     ],
//     "transitions": [{"from": "*", "to": "Idle", "when_finished": false,
//                      "conditions": [{"parameter": "is_ground", "value": true}]}],
//     "pixels_per_unit": 32, "pivot": [0.5, 0.0]
//   }
//
// Anchors are [x, y, degrees clockwise] in the picture's pixels from its top-left corner.
class AnimationTables {
 public:
  // Read once per path; nullptr (and one log line) when missing or malformed.
  static std::shared_ptr<const AnimatorController> Find(std::string_view path);
  // nullptr with the reason in `error` when the text is not a valid table.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view json_text, std::string& error);
  static void ClearCache();
};

}  // namespace engine
