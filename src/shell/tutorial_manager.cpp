/*
 * Pages through the tutorial while game time is stopped. Enabling the window sets the time scale
 * to 0 and shows the first page; the two buttons move the page number, and disabling sets the
 * scale back to 1.
 */
#include "shell/tutorial_manager.h"

#include <cstddef>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "shell/audio_manager.h"
#include "shell/popup_ui_manager.h"

namespace dotori {
namespace {

// The array's size is fixed by TUTORIAL_COUNT: an extra text fails to compile, but one too few
// leaves a null pointer that the constructor would assign to a std::string, which is undefined.
constexpr std::array<const char*, TutorialManager::TUTORIAL_COUNT> kPages{
    "'도토리나라'는 방치형 RPG(?)게임입니다. 자동사냥을 기반으로 다양한 무기를 강화하고 키울 수 있습니다.",
    "게임의 이름답게 이게임은 개발자가 어느 RPG게임을 하다 열받아서 직접 만들게 되었습니다.",
    "자동사냥을 눌러두면 캐릭터가 죽을때까지 자동으로 사냥합니다.",
    "다양한 난이도의 보스에 참여할 수 있습니다.",
    "다양한 난이도의 보스에 참여할 수 있습니다.",
    "사냥터를 변경할 수 있습니다.",
    "사냥터를 변경할 수 있습니다.",
    "상점에서는 다양한 강화 아이템과 포션을 구매 가능합니다.",
    "상점에서는 다양한 강화 아이템과 포션을 구매 가능합니다.",
    "스킬을 통해 다양한 스펙업을 할 수 있습니다.",
    "스킬을 통해 다양한 스펙업을 할 수 있습니다.",
    "인벤토리에서는 장비템 장착, 강화, 장비템 잠금, 포션 등록을 할 수 있습니다.",
    "인벤토리에서는 장비템 장착, 강화, 장비템 잠금, 포션 등록을 할 수 있습니다.",
    "무기를 강화는 주문서 강화와 잠재능력가 존재하며, 주문서를 선택하시고 강화버튼을 누르면 강화가 진행 됩니다.",
    "마지막으로 캐릭터의 능력치 창입니다.",
    "레벨업마다 4개의 스탯포인트를 지급하며 각 능력치마다 고유의 특성을 가지고 있습니다.\n100레벨 이후부터는 환생을 할 "
    "수 있습니다.",
    "튜토리얼은 설정에서 다시 볼 수 있습니다.",
    "그리고 저는 20년 2월 3일에 입대해요!\n - 튜토리얼 끝 -",
};

void PlayClick() {
  if (AudioManager::instance) AudioManager::instance->PlayClickSound();
}

}  // namespace

TutorialManager::TutorialManager() {
  for (std::size_t i = 0; i < kPages.size(); ++i) tutorial_msgs[i] = kPages[i];
}

void TutorialManager::OnEnable() { PlayTutorial(); }

void TutorialManager::OnDisable() { engine::Time::SetTimeScale(1.0f); }

void TutorialManager::PlayTutorial() {
  engine::Time::SetTimeScale(0.0f);
  count = 0;
  ShowPage();
}

void TutorialManager::NextButton() {
  if (count == TUTORIAL_COUNT - 1) {
    // On the last page (count 17) the button closes the window. Time is restored here as well as
    // in OnDisable, so the game runs on even if there is no popup manager to close it.
    engine::Time::SetTimeScale(1.0f);
    if (PopupUiManager::instance) PopupUiManager::instance->CloseTutorial();
    return;
  }
  PlayClick();
  ++count;
  ShowPage();
}

void TutorialManager::BeforeButton() {
  if (count == 0) return;
  PlayClick();
  --count;
  ShowPage();
}

void TutorialManager::ShowPage() {
  // The index stays within 0 to 17 because NextButton stops at the last page and BeforeButton at
  // the first.
  const auto page = static_cast<std::size_t>(count);
  if (engine::Image* image = tutorial_img.Get()) {
    // A picture the build lacks shows nothing rather than a placeholder box.
    const std::string& sprite = tutorial_sprites[page];
    image->SetSprite(sprite);
    image->gameObject().SetActive(!sprite.empty());
  }
  if (engine::Label* label = tutorial_text.Get()) label->SetText(tutorial_msgs[page]);
}

}  // namespace dotori
