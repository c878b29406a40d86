#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "shell/rewarded_video_service.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace dotori {

// The rewarded-video service of this build. There is no advertising network here, so instead of
// a video it shows a short clip of the game's own, saying plainly that it stands in for an
// advertisement. A load takes a moment; the clip runs for a few seconds over everything with the
// game paused behind it, and pays when it has run to the end. Closing it early pays nothing.
// There is no advertiser to leave for, so the user-left-the-app notification never comes.
class LocalRewardedVideo : public engine::Component, public RewardedVideoService {
 public:
  static constexpr float kLoadSeconds = 1.0f;
  static constexpr float kClipSeconds = 5.0f;
  static constexpr const char* kRewardType = "local_stand_in";
  static constexpr std::int32_t kRewardAmount = 1;

  enum class State { Idle, Loading, Loaded, Playing };

  // The clip, shown while it plays, with its progress gauge and the seconds left.
  engine::ObjectRef clip;
  engine::ComponentRef<engine::Image> progress_gage;
  engine::ComponentRef<engine::Label> remain_text;

  void Initialize(std::string_view app_id) override;
  void LoadAd(const RewardedVideoRequest& request, std::string_view ad_unit_id) override;
  bool IsLoaded() const override { return state_ == State::Loaded; }
  void Show() override;

  // The clip's close button: ends the showing, with no reward unless it had run to the end.
  void CloseButton();

  void Update() override;
  void OnDisable() override;

  State state() const { return state_; }

 private:
  void ShowProgress();
  void EndShowing();
  void ResumeGame();

  State state_ = State::Idle;
  bool initialized_ = false;
  // Why the load under way will fail, reported when it would have finished; empty when it loads.
  std::string load_failure_;
  float elapsed_ = 0.0f;
  bool game_paused_ = false;
  float paused_time_scale_ = 1.0f;
};

}  // namespace dotori
