#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes.h"
#include "app/script.h"
#include "app/script_player.h"
#include "field/field_names.h"
#include "main_scene_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "scene/hud_button_art.h"
#include "scene/main_scene_paths.h"

namespace dotori::testing {
namespace {

class HudButtonsTest : public MainSceneTest {
 protected:
  void SetUp() override {
    Load();
    // Past the loading panel over the HUD.
    RunFor(3.1f);
  }
  std::string Picture(const std::string& button) {
    engine::GameObject* picture = Object(button).FindChild(kButtonPicture);
    if (picture == nullptr) return "(none)";
    return picture->GetComponent<engine::Image>()->sprite();
  }
  std::string Caption(const std::string& button, const char* child = kButtonCaption) {
    engine::GameObject* text = Object(button).FindChild(child);
    if (text == nullptr) return "(none)";
    return text->GetComponent<engine::Label>()->text();
  }
  // Taps the canvas where `path` sits, as a finger would, for a frame or two.
  void Tap(const std::string& path) {
    app::ScriptParseResult parsed = app::ParseScript("click " + path + "\nwait 0.1\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    app::ScriptPlayer::Hooks hooks;
    hooks.locate = [this](std::string_view target) { return app::LocateOnCanvas(scene(), target); };
    hooks.error = [](const std::string& message) { ADD_FAILURE() << message; };
    app::ScriptPlayer player(std::move(parsed.lines), std::move(hooks));
    double now = 0.0;
    while (!player.Finished()) {
      player.BeginFrame(now);
      Frame();
      now += static_cast<double>(kFrame);
    }
  }
};

struct PictureCase {
  std::string button;
  const char* picture;
  const char* caption;
  const char* key;  // "" for none
};

std::string Menu(const char* name) { return std::string(paths::kMenuButtons) + "/" + name; }
std::string Hud(const char* name) { return std::string(paths::kHud) + "/" + name; }
std::string Control(const std::string& name) {
  return std::string(paths::kHud) + "/" + field_names::kPlayerControls + "/" + name;
}

TEST_F(HudButtonsTest, EveryButtonShowsItsPictureCaptionAndKey) {
  const std::vector<PictureCase> cases{
      {Menu(paths::kStatusButton), hud_art::kStatus, "능력치", ""},
      {Menu(paths::kInventoryButton), hud_art::kInventory, "인벤토리", ""},
      {Menu(paths::kSkillButton), hud_art::kSkill, "스킬", ""},
      {Menu(paths::kShopButton), hud_art::kShop, "상점", ""},
      {Menu(paths::kBossButton), hud_art::kBoss, "보스", ""},
      {Menu(paths::kMapButton), hud_art::kMap, "사냥터", ""},
      {Menu(paths::kAdsButton), hud_art::kAds, "광고", ""},
      {Menu(paths::kSettingButton), hud_art::kSetting, "설정", ""},
      {Hud(paths::kMagnetButton), hud_art::kMagnet, "자석", "S"},
      {Hud(paths::kRebirthButton), hud_art::kRebirth, "환생", ""},
      {Hud(paths::kAutoButton), hud_art::kAuto, "자동", "Tab"},
      {Control(field_names::kAttackButton), hud_art::kAttack, "", "A"},
      {Control("SkillButton01"), "", "", "1"},
      {Control("SkillButton02"), "", "", "2"},
      {Control("SkillButton03"), "", "", "3"},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(Picture(c.button), *c.picture ? c.picture : "(none)");
    EXPECT_EQ(Caption(c.button), *c.caption ? c.caption : "(none)");
    EXPECT_EQ(Caption(c.button, kButtonKeyHint), *c.key ? c.key : "(none)");
    // Drawn beneath what the button already holds, so a cool-down shade darkens the picture.
    engine::GameObject& button = Object(c.button);
    if (engine::GameObject* shade = button.FindChild(field_names::kCoolDownShade)) {
      if (engine::GameObject* picture = button.FindChild(kButtonPicture)) {
        EXPECT_LT(picture->SiblingIndex(), shade->SiblingIndex());
      }
    }
  }
  // The skill buttons keep their skill's picture (empty: the empty slot) in the golden frame.
  EXPECT_EQ(Object(Control("SkillButton01")).GetComponent<engine::Image>()->sprite(), "Images/Hud/action_frame");
  EXPECT_EQ(Object(Control("SkillButton01") + "/" + field_names::kButtonIcon).GetComponent<engine::Image>()->sprite(),
            "Images/skill_slot_bg");
}

// A finger on a button's picture or on its caption presses the button: neither catches it.
// The caption's letters with their dark rim stay on the button's face, off its dark outer edge
// and the sky or ground round it, and under the picture: a font too large for a short button
// runs past its bottom.
TEST_F(HudButtonsTest, EveryCaptionFitsOnItsButtonUnderThePicture) {
  constexpr float kFaceEdge = 2.0f;  // the button art's dark outline, in canvas pixels
  const std::vector<std::string> buttons{
      Menu(paths::kStatusButton), Menu(paths::kInventoryButton), Menu(paths::kSkillButton), Menu(paths::kShopButton),
      Menu(paths::kBossButton),   Menu(paths::kMapButton),       Menu(paths::kAdsButton),   Menu(paths::kSettingButton),
      Hud(paths::kMagnetButton),  Hud(paths::kRebirthButton),    Hud(paths::kAutoButton)};
  for (const std::string& path : buttons) {
    SCOPED_TRACE(path);
    engine::GameObject& button = Object(path);
    engine::GameObject* caption = button.FindChild(kButtonCaption);
    engine::GameObject* picture = button.FindChild(kButtonPicture);
    ASSERT_TRUE(caption != nullptr && picture != nullptr);
    const engine::RectF face = button.GetComponent<engine::UiRect>()->CanvasRect();
    const engine::RectF strip = caption->GetComponent<engine::UiRect>()->CanvasRect();
    const engine::Label& label = *caption->GetComponent<engine::Label>();
    const float letters = static_cast<float>(label.font_size + 2 * label.outline);
    const float letters_top = strip.y + (strip.h - letters) * 0.5f;
    EXPECT_LE(letters_top + letters, face.y + face.h - kFaceEdge);
    const engine::RectF shown = picture->GetComponent<engine::UiRect>()->CanvasRect();
    EXPECT_GE(shown.y, face.y);
    EXPECT_LE(shown.y + shown.h, letters_top);
  }
}

TEST_F(HudButtonsTest, TappingThePictureOrTheCaptionOpensTheWindow) {
  for (const char* part : {kButtonPicture, kButtonCaption}) {
    SCOPED_TRACE(part);
    Tap(Menu(paths::kInventoryButton) + "/" + part);
    EXPECT_TRUE(Shown(std::string(paths::kPopups) + "/" + paths::kInventoryPopup));
    Tap(std::string(paths::kPopups) + "/" + paths::kInventoryPopup + "/" + paths::kCloseButton);
    EXPECT_FALSE(Shown(std::string(paths::kPopups) + "/" + paths::kInventoryPopup));
  }
}

}  // namespace
}  // namespace dotori::testing
