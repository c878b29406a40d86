/*
 * Connects a rewarded-video service to the inventory, the message dialog and saving. Start
 * initialises the service, subscribes the handlers and only then requests a video, so the handlers
 * are in place for whatever that load reports. After that the notifications drive the work: a
 * reward pays potions and saves, and a closed video requests the next one.
 */
#include "shell/rewarded_ads_manager.h"

#include <limits>
#include <string>

#include "data/data_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/label.h"
#include "shell/build_config.h"
#include "shell/game_manager.h"
#include "shell/popup_ui_manager.h"

namespace dotori {

void RewardedAdsManager::Start() {
  RewardedVideoService* service = rewardBasedVideo.Get();
  if (service == nullptr) {
    engine::Log("rewarded video: there is no service in this scene");
    return;
  }
  service->Initialize(build_config::kAdsAppId);
  AttachHandlers(*service);
  RequestRewardBasedVideo();
}

// The handlers capture this component, so a service that outlives it must not keep them.
void RewardedAdsManager::OnDestroy() { DetachHandlers(); }

void RewardedAdsManager::AttachHandlers(RewardedVideoService& service) {
  // Drops earlier subscriptions first; attaching twice would otherwise run the reward handler
  // twice for one video.
  DetachHandlers();
  // Remembered separately so that detaching reaches the service actually subscribed to, even if
  // rewardBasedVideo is later pointed at another.
  attached_ = rewardBasedVideo;
  subscriptions_ = {
      service.OnAdLoaded.Subscribe([this] { HandleRewardBasedVideoLoaded(); }),
      service.OnAdFailedToLoad.Subscribe([this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); }),
      service.OnAdOpening.Subscribe([this] { HandleRewardBasedVideoOpened(); }),
      service.OnAdStarted.Subscribe([this] { HandleRewardBasedVideoStarted(); }),
      service.OnAdRewarded.Subscribe([this](const RewardedVideoReward& r) { HandleRewardBasedVideoRewarded(r); }),
      service.OnAdClosed.Subscribe([this] { HandleRewardBasedVideoClosed(); }),
      service.OnAdLeavingApplication.Subscribe([this] { HandleRewardBasedVideoLeftApplication(); }),
  };
}

void RewardedAdsManager::DetachHandlers() {
  // A service removed before this component took its events with it.
  RewardedVideoService* service = attached_.Get();
  // Cleared before the null test, so a repeated call finds no service and does nothing.
  attached_ = {};
  if (service == nullptr) return;
  // The indices follow the order of the list in AttachHandlers; reordering one side means
  // reordering the other.
  service->OnAdLoaded.Unsubscribe(subscriptions_[0]);
  service->OnAdFailedToLoad.Unsubscribe(subscriptions_[1]);
  service->OnAdOpening.Unsubscribe(subscriptions_[2]);
  service->OnAdStarted.Unsubscribe(subscriptions_[3]);
  service->OnAdRewarded.Unsubscribe(subscriptions_[4]);
  service->OnAdClosed.Unsubscribe(subscriptions_[5]);
  service->OnAdLeavingApplication.Unsubscribe(subscriptions_[6]);
}

void RewardedAdsManager::RequestRewardBasedVideo() {
  if (RewardedVideoService* service = rewardBasedVideo.Get()) {
    service->LoadAd(RewardedVideoRequest{}, build_config::kRewardedVideoUnitId);
  }
}

void RewardedAdsManager::ClickAds() {
  RewardedVideoService* service = rewardBasedVideo.Get();
  if (service != nullptr && service->IsLoaded()) service->Show();
}

void RewardedAdsManager::Update() {
  // Asked afresh each frame, so the text follows the service without the load and close handlers
  // having to update it.
  const RewardedVideoService* service = rewardBasedVideo.Get();
  if (engine::Label* label = ads_button_text.Get()) {
    label->SetText(service != nullptr && service->IsLoaded() ? kReadyText : kWaitingText);
  }
}

void RewardedAdsManager::HandleRewardBasedVideoLoaded() { engine::Log("rewarded video: loaded"); }

void RewardedAdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  engine::Log("rewarded video: failed to load: " + message);
}

void RewardedAdsManager::HandleRewardBasedVideoOpened() { engine::Log("rewarded video: opened"); }

void RewardedAdsManager::HandleRewardBasedVideoStarted() { engine::Log("rewarded video: started"); }

// The amount paid is kRewardCount, whatever amount the service reports.
void RewardedAdsManager::HandleRewardBasedVideoRewarded(const RewardedVideoReward& reward) {
  engine::Log("rewarded video: rewarded " + reward.type + " x" + std::to_string(reward.amount));
  const int r = engine::Random::Range(0, 100);
  // A roll of 49 gives the drop potion, code 4, and a roll of 50 the experience potion, code 5.
  const bool drop_potion = r < 50;
  const std::int32_t code = drop_potion ? kDropPotionCode : kExpPotionCode;
  if (DataManager* registry = DataManager::instance.get()) {
    if (ItemData* held = registry->inventory_data.item_dict.Find(code)) {
      // A stack already at the limit of its count stays there rather than wrapping around.
      constexpr std::int32_t kMaxCount = std::numeric_limits<std::int32_t>::max();
      // The limit is tested before adding, since signed overflow is undefined. With 2147483644
      // held, adding 3 lands exactly on the maximum; with 2147483645 the count is set to the
      // maximum instead.
      held->count = held->count > kMaxCount - kRewardCount ? kMaxCount : held->count + kRewardCount;
    } else {
      // A deep copy, so setting the count leaves the registry's own entry unchanged.
      ItemData item = registry->item_dict.at(code).DeepCopy();
      item.count = kRewardCount;
      registry->inventory_data.item_dict.Add(code, std::move(item));
    }
  }
  if (PopupUiManager* popup = PopupUiManager::instance.get()) {
    popup->SetDialogMsg(std::string(drop_potion ? "드롭율 포션 " : "경험치 포션 ") + std::to_string(kRewardCount) +
                        "개 지급!");
    popup->OpenMainDialog();
  }
  // Saved after the inventory change and without waiting for the video to close, so the save
  // includes the new potions.
  if (GameManager::instance) GameManager::instance->SaveAllData();
}

void RewardedAdsManager::HandleRewardBasedVideoClosed() {
  engine::Log("rewarded video: closed");
  // The next load belongs here and not in the reward handler: LocalRewardedVideo is still Playing
  // when it raises the reward and would ignore the request, but it is Idle again before it raises
  // the close.
  RequestRewardBasedVideo();
}

void RewardedAdsManager::HandleRewardBasedVideoLeftApplication() { engine::Log("rewarded video: left the app"); }

}  // namespace dotori
