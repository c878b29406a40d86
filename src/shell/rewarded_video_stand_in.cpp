#include "shell/rewarded_video_stand_in.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace dotori {

// Any app identifier will do: there is no network to name it to.
void LocalRewardedVideo::Initialize(std::string_view) { initialized_ = true; }

void LocalRewardedVideo::LoadAd(const RewardedVideoRequest&, std::string_view ad_unit_id) {
  // One video at a time: a request while one is loading, loaded or playing changes nothing.
  if (state_ != State::Idle) return;
  state_ = State::Loading;
  elapsed_ = 0.0f;
  load_failure_.clear();
  if (!initialized_) {
    load_failure_ = "the service is not initialised";
  } else if (ad_unit_id.empty()) {
    load_failure_ = "no ad unit identifier";
  } else if (!clip.Alive()) {
    load_failure_ = "there is no clip to show";
  }
}

void LocalRewardedVideo::Show() {
  if (state_ != State::Loaded) return;
  engine::GameObject* panel = clip.Get();
  if (panel == nullptr) return;
  state_ = State::Playing;
  elapsed_ = 0.0f;
  // A video takes the whole screen: the game waits behind it, as it would behind a real one.
  paused_time_scale_ = engine::Time::TimeScale();
  game_paused_ = true;
  engine::Time::SetTimeScale(0.0f);
  // Over every window and dialog, catching every tap.
  if (engine::GameObject* layer = panel->parent()) panel->SetSiblingIndex(layer->ChildCount() - 1);
  panel->SetActive(true);
  ShowProgress();
  OnAdOpening.Raise();
  OnAdStarted.Raise();
}

void LocalRewardedVideo::CloseButton() {
  if (state_ != State::Playing) return;
  EndShowing();
}

void LocalRewardedVideo::Update() {
  // Counted in real time: the clip and its loading go on while the game is paused.
  const float dt = engine::Time::UnscaledDeltaTime();
  if (state_ == State::Loading) {
    elapsed_ += dt;
    if (elapsed_ < kLoadSeconds) return;
    if (!load_failure_.empty()) {
      state_ = State::Idle;
      OnAdFailedToLoad.Raise(load_failure_);
      return;
    }
    state_ = State::Loaded;
    OnAdLoaded.Raise();
    return;
  }
  if (state_ != State::Playing) return;
  elapsed_ += dt;
  ShowProgress();
  if (elapsed_ >= kClipSeconds) {
    OnAdRewarded.Raise(RewardedVideoReward{kRewardType, kRewardAmount});
    // A handler may have ended the showing already (a reload, for one).
    if (state_ == State::Playing) EndShowing();
  }
}

void LocalRewardedVideo::OnDisable() {
  // Never leave the game paused behind a clip that is gone.
  ResumeGame();
  if (engine::GameObject* panel = clip.Get()) panel->SetActive(false);
  if (state_ == State::Playing) state_ = State::Idle;
}

void LocalRewardedVideo::ShowProgress() {
  const float shown = std::clamp(elapsed_ / kClipSeconds, 0.0f, 1.0f);
  if (engine::Image* gage = progress_gage.Get()) gage->SetFillAmount(shown);
  const int left = static_cast<int>(std::ceil(std::max(kClipSeconds - elapsed_, 0.0f)));
  if (engine::Label* text = remain_text.Get()) {
    text->SetText(left > 0 ? "보상까지 " + std::to_string(left) + "초" : "보상 지급!");
  }
}

void LocalRewardedVideo::EndShowing() {
  state_ = State::Idle;
  if (engine::GameObject* panel = clip.Get()) panel->SetActive(false);
  ResumeGame();
  OnAdClosed.Raise();
}

void LocalRewardedVideo::ResumeGame() {
  if (!game_paused_) return;
  game_paused_ = false;
  // Back to whatever the game ran at before: a tutorial's own pause stays a pause.
  engine::Time::SetTimeScale(paused_time_scale_);
}

}  // namespace dotori
