/*
 * Start picks one tip for the panel, and Update adds up frame time to drive the gauge and the
 * percentage until the panel hides itself. The accumulated time is the only state that decides
 * progress.
 */
#include "shell/loading_manager.h"

#include <cstddef>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace dotori {
namespace {

// The array size is fixed by kTipCount, which is also the bound of the random pick. Change both
// together: missing entries would be null pointers, which Start must not copy into strings.
constexpr std::array<const char*, LoadingManager::kTipCount> kTips{
    "로딩중..",
    "개발자 곧 전역합니다..",
    "지나칠 현질은 정신건강에 해롭습니다.",
    "스킬을 통해 강화 횟수를 늘릴 수 있습니다.",
    "리턴 주문서는 실패한 횟수를 복구할 수 있습니다.",
    "캐릭터의 레벨이 높아질수록 젠속도가 빨라집니다.",
    "'겁나좋은 책'에서는 좋은 옵션만 나옵니다.",
    "보스를 잡으면 희귀한 아이템이 많이 나옵니다.",
    "보스는 클리어 기준으로 1시간 대기시간이 생깁니다.",
    "STR은 스탯공격력에 영향을 줍니다.",
    "DEX는 경험치(직접 찍은 DEX만), 이동속도와 방어력에 영향을 줍니다.",
    "LUK는 강화확률(직접 찍은 LUK만)과 아이템 드롭율, 회피율에 영향을 줍니다.",
    "랜덤박스는 몬스터를 잡으면 낮은 확률로 드롭됩니다.",
    "랜덤박스를 사용하려면 황금열쇠(보스드랍)가 필요해요.",
    "전역하고 업데이트 많이 하겠습니다.",
    "몬스터는 자신과 비슷한 레벨의 장비만 드롭합니다.",
    "기본 방패는 저레벨 몬스터에게 드롭됩니다.",
    "100레벨부터는 환생을 할 수 있습니다.",
    "환생은 총 8회까지 가능합니다.",
    "환생을 하면 더 많은 능력치를 부여받게 됩니다.",
    "광고 시청을 하면 경험치/드롭율 포션을 얻을 수 있습니다.",
    "환생 횟수에 따라 추가적인 경험치 버프가 생깁니다.",
    "100레벨 이후에 환생하게 되면 그만큼의 경험치는 손실되니 주의하세요!",
    "어플을 삭제하면 데이터가 날아가니 주의하세요!",
    "슬롯이 부족할 때는 상점 또는 스킬샵으로 가보세요.",
    "스킬 공격 시에는 다음 공격에 3초간 쿨타임이 생겨요!",
};

}  // namespace

void LoadingManager::Start() {
  for (std::size_t i = 0; i < kTips.size(); ++i) loading_msg[i] = kTips[i];
  // The result is used as an index unchecked, so it has to stay within 0 to 25.
  const int r = engine::Random::Range(0, kTipCount);
  if (engine::Label* label = loading_text.Get()) label->SetText(loading_msg[static_cast<std::size_t>(r)]);
}

void LoadingManager::Update() {
  time += engine::Time::DeltaTime();
  if (engine::Image* gage = loading_gage.Get()) gage->SetFillAmount(time / LOADING_TIME);
  if (engine::Label* label = percent_text.Get()) label->SetText(PercentText(time));
  // The comparison is strict, so a total of exactly 3 seconds keeps the panel for one more frame.
  if (time > LOADING_TIME) gameObject().SetActive(false);
}

std::string LoadingManager::PercentText(float seconds) {
  // The cast cuts the fraction off: 2 seconds are 66.67 percent and read "66 %".
  return std::to_string(static_cast<int>(seconds / LOADING_TIME * 100.0f)) + " %";
}

}  // namespace dotori
