/*
 * Sets up rewarded videos: a local video service with its own clip screen, the manager that uses
 * it, and the watch button in the advertisement dialog. The watch button calls the manager, which
 * reaches the video only through the RewardedVideoService interface, so another service could take
 * its place. The popup manager must exist before BuildRewardedAds runs, and its dialog reference
 * must be set for the watch button to be made.
 */
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scene/main_scene_areas.h"
#include "scene/main_scene_paths.h"
#include "scene/required_child.h"
#include "scene/ui_art.h"
#include "scene/ui_factory.h"
#include "scene/window_frame.h"
#include "shell/ads_reload.h"
#include "shell/popup_ui_manager.h"
#include "shell/rewarded_ads_manager.h"
#include "shell/rewarded_video_stand_in.h"

namespace dotori {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr engine::Color kShade{0, 0, 0, 200};
constexpr engine::Color kGageBack{60, 42, 28, 255};
constexpr engine::Color kGageColor{246, 196, 64, 255};
constexpr Vec2 kClipSize{1100.0f, 640.0f};
constexpr Vec2 kGageSize{800.0f, 44.0f};
constexpr Vec2 kButtonSize{320.0f, 96.0f};

// The stand-in's clip over everything: what it is, how long until the reward, and a way out.
void BuildClip(GameObject& dialogs, LocalRewardedVideo& video) {
  // The shade is the root of the clip, so showing or hiding it takes the panel along.
  GameObject& shade = ui::Area(dialogs, paths::kRewardedVideoClip);
  ui::AddImage(shade, "", kShade);
  GameObject& panel = ui::Box(shade, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, kClipSize);
  ui::AddImage(panel, ui_art::kPanel);
  panel.AddComponent<engine::FocusScope>();

  GameObject& title = ui::Box(panel, paths::kTitle, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, {900.0f, 90.0f});
  engine::Label& title_text = ui::AddLabel(title, "광고", 56);
  title_text.color = ui_art::kInk;
  title_text.bold = true;

  GameObject& message = ui::Box(panel, paths::kMessage, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 150.0f}, {960.0f, 190.0f});
  ui::AddLabel(message,
               "<b>광고 대신 보여주는 화면입니다</b>\n이 게임에는 광고가 없어요.\n끝까지 보면 광고를 본 것과 같은 "
               "보상을 받아요.",
               36)
      .color = ui_art::kInk;

  GameObject& bar = ui::Box(panel, "Progress", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 370.0f}, kGageSize);
  ui::AddImage(bar, "", kGageBack);
  // The inset of 4 leaves a fill of 792 x 36 in the 800 x 44 bar. It starts empty, and the video
  // component gets a reference to move it.
  engine::Image& fill = ui::AddImage(ui::Area(bar, paths::kGageFill, 4.0f, 4.0f, 4.0f, 4.0f), "", kGageColor);
  fill.fill_method = engine::Image::FillMethod::Horizontal;
  fill.SetFillAmount(0.0f);
  video.progress_gage = fill.RefAs(&fill);

  GameObject& remain = ui::Box(panel, "Remain", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 420.0f}, {800.0f, 60.0f});
  engine::Label& remain_text = ui::AddLabel(remain, "", 34);
  remain_text.color = ui_art::kInk;
  video.remain_text = remain_text.RefAs(&remain_text);

  // Its top edge is at 640 - 36 - 96 = 508, which is 28 below the remaining-time text that ends at
  // 480.
  GameObject& close = ui::Box(panel, paths::kCloseButton, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -36.0f}, kButtonSize);
  engine::ComponentRef<LocalRewardedVideo> ref = video.RefAs(&video);
  // Closing goes through the video component and does not just hide the shade, so the component
  // learns that the viewer left.
  ui::AddButton(close, ui_art::kButton, "닫기", 36, [ref] {
    if (LocalRewardedVideo* v = ref.Get()) v->CloseButton();
  });

  shade.SetActive(false);
  video.clip = shade.Ref();
}

// The dialog's watch button, whose caption tells whether a video is ready.
void BuildWatchButton(GameObject& ads_dialog, RewardedAdsManager& ads) {
  ads_dialog.AddComponent<AdsReload>();
  GameObject& content = WindowContent(ads_dialog);
  GameObject& watch = ui::Box(content, paths::kWatchButton, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -10.0f}, kButtonSize);
  engine::ComponentRef<RewardedAdsManager> ref = ads.RefAs(&ads);
  // The button starts with the waiting text, so it does not promise a video before the manager has
  // changed the caption.
  ui::AddButton(watch, ui_art::kButton, RewardedAdsManager::kWaitingText, 36, [ref] {
    if (RewardedAdsManager* a = ref.Get()) a->ClickAds();
  });
  // The manager needs the caption's label to change it later. If the button has no such child,
  // ads_button_text stays unset and the button still works.
  if (GameObject* caption = watch.FindChild("Text")) {
    if (engine::Label* label = caption->GetComponent<engine::Label>()) ads.ads_button_text = label->RefAs(label);
  }
}

}  // namespace

void BuildRewardedAds(engine::Scene& scene, GameObject& canvas, MainSceneManagers& managers) {
  LocalRewardedVideo& video = scene.CreateObject("RewardedVideo").AddComponent<LocalRewardedVideo>();
  BuildClip(RequiredChild(canvas, paths::kDialogsName), video);
  RewardedAdsManager& ads = scene.CreateObject("RewardedAds").AddComponent<RewardedAdsManager>();
  // The reference is converted to the interface type, so the manager does not depend on the local
  // class.
  ads.rewardBasedVideo = video.RefAs<RewardedVideoService>(&video);
  // If the dialog reference is empty, only the watch button is left out; the video and the manager
  // exist all the same.
  if (GameObject* dialog = managers.popup_ui_manager->ads_dialog_popup.Get()) BuildWatchButton(*dialog, ads);
}

}  // namespace dotori
