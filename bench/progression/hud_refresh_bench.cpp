// The heads-up display's per-frame refresh: both gauges eased, every text rebuilt from the
// records and the settings, the registered potion's count and the rebirth badge.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/data_manager.h"
#include "data/setting_exp_data.h"
#include "data/setting_item_data.h"
#include "persistence/prefs_database.h"
#include "persistence/save_storage.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/store/in_memory_store.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "shell/game_ui_manager.h"

namespace {

using namespace dotori;

// The inner block ends the scene, and every component in it, before SaveStorage::Close runs, so
// the installed store outlives whatever might still use it.
void BM_HudRefresh(benchmark::State& state) {
  SaveStorage::Install(std::make_unique<engine::InMemoryStore>());
  {
    engine::Scene scene;
    scene.BeginBuild();
    engine::GameObject& managers = scene.CreateObject("Managers");
    DataManager& data = managers.AddComponent<DataManager>();
    managers.AddComponent<SettingExpData>();
    managers.AddComponent<SettingItemData>();
    PrefsDatabase& prefs = managers.AddComponent<PrefsDatabase>();
    engine::GameObject& hud_object = scene.CreateObject("Hud");
    GameUiManager& hud = hud_object.AddComponent<GameUiManager>();
    // Each call makes a child of the HUD object and hands back a reference handle, the form in
    // which the HUD's fields hold their widgets.
    auto label = [&](const std::string& name) {
      auto& l = scene.CreateObject(name, &hud_object).AddComponent<engine::Label>();
      return l.RefAs(&l);
    };
    auto image = [&](const std::string& name) {
      auto& i = scene.CreateObject(name, &hud_object).AddComponent<engine::Image>();
      return i.RefAs(&i);
    };
    hud.player_hp_gage = image("Hp");
    hud.player_exp_gage = image("Exp");
    hud.hp_text = label("HpText");
    hud.exp_text = label("ExpText");
    hud.gold_text = label("Gold");
    hud.level_text = label("Level");
    hud.nickname_text = label("Nickname");
    hud.play_time_text = label("PlayTime");
    hud.potion_img = {image("Potion0"), image("Potion1")};
    hud.potion_count = {label("Count0"), label("Count1")};
    for (auto& line : hud.bonus_exp_text) line = label("Bonus");
    hud.rebirth_image = image("Badge");
    scene.EndBuild();
    // This tick comes before the figures are filled in, so nothing the components do on their
    // first frame can overwrite the values below.
    scene.Tick(1.0f / 60.0f);
    PlayerData& p = data.player_data;
    p.level = 120;
    p.exp = 123456789;
    p.gold = 987654321012;
    p.current_hp = 45678;
    p.total_hp = 99999;
    p.my_dex = 321;
    data.record_data.play_time = 54321;
    // at() throws if the item table has no entry 3. The count of 77 is set on this local item,
    // which then goes into the inventory.
    ItemData potion = data.item_dict.at(3).DeepCopy();
    potion.count = 77;
    data.inventory_data.item_dict.Set(3, potion);
    // The same code, 3, is the inventory key used above, so the registered potion has an entry and
    // a count to show.
    prefs.equip_potion_code = 3;
    prefs.nickname = "도토리나무";
    prefs.rebirth_count = 4;
    for (auto _ : state) {
      // Update is called directly instead of ticking the scene, so the other components' work
      // stays out of the figure.
      hud.Update();
      benchmark::DoNotOptimize(hud.gold_text.Get()->text().data());
    }
  }
  SaveStorage::Close();
}
BENCHMARK(BM_HudRefresh);

}  // namespace

BENCHMARK_MAIN();
