#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/animator_controller.h"

namespace engine {

// Animation tables generated with the assets: <asset dir>/<path>.json, for example
// "Mob/mob03/anim" is Mob/mob03/anim.json. The format:
//
//   {
//     "default": "Idle",                       // optional: else the first state
//     "parameters": {"is_run": false},         // boolean parameters and their defaults
//     "states": [
//       {"name": "Idle", "frames": ["Mob/mob03/idle_0", "Mob/mob03/idle_1"], "frame_time": 0.2},
//       {"name": "Run", "frames": "Mob/mob03/run_{i}", "count": 4, "frame_time": 0.1},
//       {"name": "Die", "frames": [{"sheet": "Mob/mob03/die", "rect": [0, 0, 32, 32]}],
//        "loop": false,
//        "events": [{"frame": 2, "call": "AttackAreaEnable", "int": 0},
//                   {"time": 0.35, "call": "WeaponSound"}]}
//     ],
//     "transitions": [
//       {"from": "Idle", "to": "Run", "if": {"is_run": true}},
//       {"from": "Hit", "to": "Run", "finished": true},
//       {"from": "*", "to": "Jump", "if": {"is_ground": false}}
//     ]
//   }
//
// "frame_time" is seconds per picture (default 0.1), "loop" defaults to true, "{i}" in a frame
// pattern counts 0 .. count-1, an event's "frame" n means n x frame_time seconds.
class AnimationTables {
 public:
  // Read once per path; nullptr (and one log line) when missing or malformed.
  static std::shared_ptr<const AnimatorController> Find(std::string_view path);
  // nullptr with the reason in `error` when the text is not a valid table.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view json_text, std::string& error);
  static void ClearCache();
};

}  // namespace engine
