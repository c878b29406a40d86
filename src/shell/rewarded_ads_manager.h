#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object_ref.h"
#include "shell/rewarded_video_service.h"

namespace engine {
class Label;
}

namespace dotori {

// The rewarded advertisement: keeps one video loaded, shows on the advertisement dialog's watch
// button whether one is ready, plays it when asked and pays a buff potion when the service
// reports the video watched. It speaks only to the service's operations and notifications, so
// the local stand-in or a real network serve it alike.
class RewardedAdsManager : public engine::Component {
 public:
  static constexpr std::int32_t kDropPotionCode = 4;
  static constexpr std::int32_t kExpPotionCode = 5;
  static constexpr std::int32_t kRewardCount = 3;
  static constexpr const char* kReadyText = "시청 가능";
  static constexpr const char* kWaitingText = "광고 대기중";

  engine::ComponentRef<engine::Label> ads_button_text;
  engine::ComponentRef<RewardedVideoService> rewardBasedVideo;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void RequestRewardBasedVideo();
  // The dialog's watch button: shows the loaded video, or does nothing without one.
  void ClickAds();

  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const RewardedVideoReward& reward);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();

 private:
  void AttachHandlers(RewardedVideoService& service);
  void DetachHandlers();

  // The service the handlers are attached to, and their subscriptions in notification order.
  engine::ComponentRef<RewardedVideoService> attached_;
  std::array<engine::SubscriptionId, 7> subscriptions_{};
};

}  // namespace dotori
