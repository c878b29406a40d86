/*
 * Keeps the guide's fixed texts in one table, copies them into the component when it is
 * constructed, and shows a chosen one through a single shared label. The popup manager opens and
 * closes the window itself; this class only supplies the text.
 */
#include "shell/guide_manager.h"

#include <cstddef>

#include "platform/ui/label.h"
#include "shell/popup_ui_manager.h"

namespace dotori {
namespace {

// The position in the table is the page index the buttons pass, so the order must match them.
// Neighbouring literals join into one page, and only a comma ends it. Too few pages would still
// compile, but would leave null pointers that the constructor must not copy into strings.
constexpr std::array<const char*, GuideManager::COUNT> kPages{
    // Stats and rebirth.
    "STR : 스탯공격력에 영향을 줍니다.\nDEX : 방어력(%)과 이동속도, 경험치 획득량을 증가시켜 줍니다.\n경험치 획득량은 직접 "
    "찍은 스탯에만 적용됩니다.\nLUK : 회피율과 아이템 드롭율, 강화 확률을 증가시켜 줍니다.\n강화 확률은 직접 찍은 스탯에만 "
    "적용된다.\n\n환생 : 레벨 1부터 다시 시작할 수 있으며 레벨, 체력, 스탯,방어력 제외한것들은 그대로 유지된다.\n환생 후 "
    "레벨업 시, 스탯포인트는 1x환생수, HP는 20x환생수, 방어력은 1+환생수 만큼 증가한다. 또한 환생 1회당 경험치 25%가 "
    "증가한다.",
    // Bosses.
    "이지 모드 : HP 3,000, 패턴 단순함\n노말 모드 : HP 80,000, 패턴 그럭저럭\n하드 모드 : HP 1,200,000, 패턴 어려움\n카오스 "
    "모드 : HP 27,000,000, 패턴 괴랄함\n\n설마 잡겠어 모드 : HP 1,500,000,000, 관상용 보스\n\n보스 클리어 시, 1시간 후에 "
    "입장이 가능하다.(모드별로 적용)\n보스맵에선 부활해도 사냥터로 이동되며 부활스킬도 적용되지 않습니다.\n\n타임어택은 "
    "시간제한없이 자유롭게 이용 가능하며 자동사냥 기능을 사용할 수 있습니다.(라운드에 따른 경험치 버프)",
    // Monsters.
    "초록색 몬스터 : 경험치/골드/드롭율 전부 그대로\n파란색 몬스터 : 경험치 40% 증가, 나머진 30% 감소\n노란색 몬스터 : "
    "골드 50% 증가, 나머진 30% 감소\n빨간색 몬스터 : 드롭율 50% 증가, 나머진 30% 감소\n\n저격수 고블린 : 데미지 "
    "+50%\n\n마법사 고블린 : 체력 +50%\n\n저격수 고블린 : 데미지 +50%, 체력 +30%, 보상 +30%\n\n몬스터의 레벨이 "
    "높아질수록 강해지지만, 좋은 아이템과 더 많은 골드를 드롭합니다.",
    // Inventory.
    "봉인 또는 장착된 아이템은 판매할 수 없다.\n인벤토리 창은 스킬 업그레이드를 통해 확장할 수 있다.",
    // Enchanting.
    "강화의 방식은 총 세가지다.\n장비 강화 : 주문서를 통해 무기의 능력치를 올릴 수 있다.\n잠재능력 : 주문서를 통해 얻을 "
    "수 없는 다양한 능력치를 올릴 수 있다.\n추가 잠재능력 : 잠재능력과 동일하지만 효율은 조금 더 안좋다.\n\n< 등급업 "
    "확률 >\n싸구려 책 : 에픽 5%/유니크 0%/레전더리 0%\n평범한 책 : 에픽 15%/유니크 9%/레전더리 0%\n괜찮은 책 : 에픽 "
    "20%/유니크 12%/레전더리 2%\n겁나좋은 책 : 에픽 25%/유니크 15%/레전더리 4%\n특별한 책 : 에픽 25%/유니크 "
    "12%/레전더리 2%",
    // Random box.
    "랜덤 박스의 구성은 드롭율/경험치 포션, 30% 주문서 및 각종 특수 주문서, 스크롤 등과겁나좋은 책/특별한 책, 그리고 일부 "
    "희귀한 장비등 총 25가지의 내용으로 구성되어 있다.",
};

}  // namespace

GuideManager::GuideManager() {
  for (std::size_t i = 0; i < kPages.size(); ++i) guide_msg[i] = kPages[i];
}

void GuideManager::OpenGuideButton(int index) {
  // Checked before the cast below, which would turn a negative index into a huge one.
  if (index < 0 || index >= COUNT) return;
  if (engine::Label* label = guide_text.Get()) label->SetText(guide_msg[static_cast<std::size_t>(index)]);
  // The text is set first, so the window opens with the chosen page already in its label.
  if (PopupUiManager::instance) PopupUiManager::instance->OpenGuide();
}

void GuideManager::CloseGuideButton() {
  if (PopupUiManager::instance) PopupUiManager::instance->CloseGuide();
}

}  // namespace dotori
