#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace dotori {

// The pictures of the HUD buttons (assets-src/icons/hud_icons.vec).
namespace hud_art {
inline constexpr const char* kStatus = "Images/Hud/status";
inline constexpr const char* kInventory = "Images/Hud/inventory";
inline constexpr const char* kSkill = "Images/Hud/skill";
inline constexpr const char* kShop = "Images/Hud/shop";
inline constexpr const char* kBoss = "Images/Hud/boss";
inline constexpr const char* kMap = "Images/Hud/map";
inline constexpr const char* kAds = "Images/Hud/ads";
inline constexpr const char* kSetting = "Images/Hud/setting";
inline constexpr const char* kAttack = "Images/Hud/attack";
inline constexpr const char* kMagnet = "Images/Hud/magnet";
inline constexpr const char* kRebirth = "Images/Hud/rebirth";
inline constexpr const char* kAuto = "Images/Hud/auto";
}  // namespace hud_art

// Names of the children the helpers below add to a button.
inline constexpr const char* kButtonPicture = "Picture";
inline constexpr const char* kButtonCaption = "Text";
inline constexpr const char* kButtonKeyHint = "KeyHint";

// A picture over a short caption on a HUD button: the picture, `picture_share` of the button's
// height, sits centred above the caption, which runs along the bottom in a dark rim so it reads
// over the button and the sky alike. Both follow the button wherever it is placed or sized, and
// sit beneath anything the button already holds (a cool-down shade stays on top).
void AddPictureAndCaption(engine::GameObject& button, std::string_view picture, std::string_view caption,
                          int caption_font, float picture_share);

// A picture filling the button inside `inset` canvas pixels, beneath what the button holds.
void AddPicture(engine::GameObject& button, std::string_view picture, float inset);

// The key that presses the button, small in its top-left corner, for keyboard players: inside
// the golden rim of the fighting buttons, or in the very corner of a green one, off its picture.
inline constexpr float kKeyHintInsideRim = 22.0f;
inline constexpr float kKeyHintInCorner = 7.0f;
void AddKeyHint(engine::GameObject& button, std::string_view key, float inset = kKeyHintInsideRim);

}  // namespace dotori
