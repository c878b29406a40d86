#pragma once

#include <array>
#include <string>

#include "data/single_instance.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Label;
}

namespace dotori {

// Game-wide state of one load of the main scene: the hunted monster kind and level, the
// character's alive, stunned and auto-play flags, and which run this is. The run flags are static
// so that they survive the reload that switches between field, boss fight and time attack.
class GameManager : public engine::Component {
 public:
  static constexpr int kLevelListSize = 20;
  // Seconds of play that make one counted minute.
  static constexpr float kPlayMinute = 60.0f;

  static inline SingleInstance<GameManager> instance;

  bool auto_play = false;
  bool player_life = true;
  std::string map_mob_info;
  int mob_index = 0;
  int mob_level_index = 0;
  std::array<int, kLevelListSize> level_list{};
  int secret_rate = 5;
  bool is_stern = false;
  bool boss_life = false;
  int time_attack_stage = 1;
  static inline bool time_attack_mode = false;
  static inline bool boss_mode = false;
  static inline int boss_index = -1;
  static inline bool is_rebirth = false;
  engine::ComponentRef<engine::Label> map_info_text;
  int max_level_size = 17;
  float play_time = 0.0f;

  GameManager() = default;
  ~GameManager() override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void init();
  void CheckMapInfo();
  // Saves every setting and record.
  void SaveAllData();

  // The map-info text for the current run, as CheckMapInfo shows it.
  std::string MapInfoText() const;
  // The label of a boss mode in the map-info text; empty outside 0..4.
  static std::string BossModeLabel(int index);
};

}  // namespace dotori
