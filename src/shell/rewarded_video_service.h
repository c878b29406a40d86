#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/event.h"

namespace dotori {

// What a load request carries besides the ad unit: nothing beyond the defaults yet.
struct RewardedVideoRequest {};

// The reward the service reports with a watched video; the game only logs it.
struct RewardedVideoReward {
  std::string type;
  std::int32_t amount = 0;
};

// A rewarded-video advertising service: one video object that loads, tells whether it is
// loaded, shows, and reports what happened through seven notifications. The notifications are
// raised on the game thread only; a service that learns things on another thread hands them
// over before raising them.
class RewardedVideoService {
 public:
  RewardedVideoService() = default;
  RewardedVideoService(const RewardedVideoService&) = delete;
  RewardedVideoService& operator=(const RewardedVideoService&) = delete;
  virtual ~RewardedVideoService() = default;

  virtual void Initialize(std::string_view app_id) = 0;
  virtual void LoadAd(const RewardedVideoRequest& request, std::string_view ad_unit_id) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded video; without one it does nothing.
  virtual void Show() = 0;

  engine::Event<> OnAdLoaded;
  engine::Event<const std::string&> OnAdFailedToLoad;
  engine::Event<> OnAdOpening;
  engine::Event<> OnAdStarted;
  engine::Event<const RewardedVideoReward&> OnAdRewarded;
  engine::Event<> OnAdClosed;
  engine::Event<> OnAdLeavingApplication;
};

}  // namespace dotori
