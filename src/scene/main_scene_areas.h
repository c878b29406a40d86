#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace dotori {

class AudioManager;
class GameManager;
class GuideManager;
class PopupUiManager;
class UpdateReward;

// The single-instance components, for wiring the layout's references while the scene is built.
// Only valid during the build.
struct MainSceneManagers {
  GameManager* game_manager = nullptr;
  AudioManager* audio_manager = nullptr;
  PopupUiManager* popup_ui_manager = nullptr;
  UpdateReward* update_reward = nullptr;
};

// The areas of the main scene's layout, built in this order.
// The registry and catalogs, stored settings, start-up, stats, game state, audio and windows.
MainSceneManagers BuildManagers(engine::Scene& scene);
// The audio manager with its fourteen channels and the game's clips on them.
AudioManager& BuildAudioManager(engine::Scene& scene);
// The world: the field map and the character (the field's own builders take these over).
void BuildMapArea(engine::Scene& scene);
void BuildCharacterArea(engine::Scene& scene);
// What the field's kills leave and what they lead to: the drops with their folder, the
// character's pick-up area and the level-up.
void BuildDropsAndLevelUp(engine::Scene& scene);
// The damage numbers over every hit, with their folder.
void BuildDamageNumbers(engine::Scene& scene);
// The UI canvas with its three layers: "Hud", "Popups" over it and "Dialogs" over both.
engine::GameObject& BuildCanvas(engine::Scene& scene);
// The always-visible display: the map info and the buttons that open the feature windows.
void BuildHud(engine::GameObject& canvas, MainSceneManagers& managers);
// The HUD's player figures (HP and experience gauges, level, gold), the magnet button, the
// rebirth button with its confirmation dialog and the inventory-full notice.
void BuildPlayerStatusHud(engine::GameObject& hud, MainSceneManagers& managers);
// The auto button with its patrol, and the detection zone ahead of the character.
void BuildAutoPlay(engine::GameObject& hud);
// Every window the popup manager shows, hidden.
void BuildWindows(engine::GameObject& canvas, MainSceneManagers& managers);
// The map-selection window's kind list, level chooser, save button and refusal notice.
void BuildMapChange(engine::GameObject& window);
// The settings window's volume sliders, nickname field, tutorial, link and quit buttons.
void BuildSettingChoices(engine::GameObject& window);
// The inventory window with its pages, selection, sell and alert dialogs and the random box's
// panels; the enchant window with its three pages, darkening effect and result panel. Hidden.
engine::GameObject& BuildInventoryWindow(engine::GameObject& popups);
engine::GameObject& BuildEnchantWindow(engine::GameObject& popups);
// The tutorial window's picture, text and page buttons.
void BuildTutorialPages(engine::GameObject& window);
// The guide window with its text, hidden; and a guide button in `window`'s top left corner
// (`left` pixels further right) that opens guide page `index`.
GuideManager& BuildGuideWindow(engine::GameObject& popups);
void AddGuideButton(engine::GameObject& window, const char* name, const char* caption, float left, GuideManager& guide,
                    int index);
// The loading panel over the HUD, shown for the first seconds of the scene.
void BuildLoadingPanel(engine::GameObject& canvas);
// The death panel's two revival buttons.
void BuildDeathChoices(engine::GameObject& death_panel);
// The boss window's choices, the boss map (its boss, minions, obstacles and rewards) and the
// time attack, with their display on the HUD.
void BuildBossArea(engine::Scene& scene, engine::GameObject& canvas, MainSceneManagers& managers);
// The rewarded video (this build's local stand-in with its clip) and the advertisement
// dialog's watch button.
void BuildRewardedAds(engine::Scene& scene, engine::GameObject& canvas, MainSceneManagers& managers);
// The one-line message dialog, the review request, the update gift and the save-problem dialogs.
void BuildDialogs(engine::GameObject& dialogs, MainSceneManagers& managers);

}  // namespace dotori
