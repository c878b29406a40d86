// The inventory at its largest (132 slots, 132 pieces and 132 item kinds): opening the window
// and drawing that frame in a real window (run it under a display, or xvfb-run -a); and the
// stat aggregation after an equip, headless. Arg 0 lets SDL pick the driver, 1 names the
// software renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/data_manager.h"
#include "drawn_game.h"
#include "field_bench_scene.h"
#include "items/inventory_manager.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/sdl/sdl_window.h"
#include "scene/main_scene_paths.h"
#include "shell/popup_ui_manager.h"

namespace {

using dotori::bench::DrawnGame;

constexpr int kLargest = dotori::InventoryManager::MAX_SLOT;

// Fills the bag to the top: every slot holds a piece and an item kind. The catalog has fewer
// item kinds than slots, so the rest are copies under codes of their own.
void FillInventory() {
  dotori::DataManager& data = *dotori::DataManager::instance;
  data.player_data.slot_count = kLargest;
  data.player_data.level = 200;
  dotori::InventoryData& inventory = data.inventory_data;
  inventory.equip_list.clear();
  inventory.item_dict.clear();
  const auto& equip_codes = data.equip_dict.Keys();
  for (int i = 0; i < kLargest; ++i) {
    inventory.equip_list.push_back(data.equip_dict.at(equip_codes[static_cast<std::size_t>(i) % equip_codes.size()]).DeepCopy());
    inventory.equip_list.back().is_lock = i % 7 == 0;
  }
  const auto& item_codes = data.item_dict.Keys();
  for (int i = 0; i < kLargest; ++i) {
    dotori::ItemData item = data.item_dict.at(item_codes[static_cast<std::size_t>(i) % item_codes.size()]).DeepCopy();
    item.code = i < static_cast<int>(item_codes.size()) ? item.code : 4000 + i;
    item.count = 1 + i;
    inventory.item_dict.Add(item.code, item);
  }
}

void BM_OpenLargestInventoryDrawn(benchmark::State& state) {
  DrawnGame game;
  std::string error;
  if (!game.Open(state.range(0) == 1, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  state.SetLabel(game.device->DriverName());
  dotori::bench::FieldBenchScene field;
  FillInventory();
  auto& renderer = field.scene().Service<engine::RenderSystem>();
  dotori::PopupUiManager& popups = *dotori::PopupUiManager::instance;
  const int page = static_cast<int>(state.range(1));
  popups.OpenInventory();
  field.scene().Find(std::string(dotori::paths::kPopups) + "/" + dotori::paths::kInventoryPopup)
      ->GetComponent<dotori::InventoryManager>()
      ->PageClick(page);
  renderer.DrawFrame(*game.device);  // warm: pictures loaded, text made
  for (auto _ : state) {
    state.PauseTiming();
    popups.CloseInventory();
    field.Frame();  // the old slots go
    state.ResumeTiming();
    SDL_PumpEvents();
    popups.OpenInventory();
    field.Frame();
    renderer.DrawFrame(*game.device);
  }
}
BENCHMARK(BM_OpenLargestInventoryDrawn)
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 1})
    ->Args({1, 2})
    ->ArgNames({"software", "page"})
    ->Unit(benchmark::kMillisecond);

void BM_SumAllStatAfterEquip(benchmark::State& state) {
  dotori::bench::FieldBenchScene field;
  FillInventory();
  dotori::InventoryData& inventory = dotori::DataManager::instance->inventory_data;
  // A weapon, a head piece, a shield and a ring worn, each with both potential sets full.
  for (const auto& [code, worn] : {std::pair{5046, &dotori::InventoryData::equip_weapon_index},
                                   std::pair{5002, &dotori::InventoryData::equip_head_index},
                                   std::pair{5003, &dotori::InventoryData::equip_shield_index},
                                   std::pair{5009, &dotori::InventoryData::equip_ring_index}}) {
    dotori::EquipData piece = dotori::DataManager::instance->equip_dict.at(code).DeepCopy();
    piece.is_equip = true;
    piece.potential_grade = 3;
    piece.additional_potential_grade = 2;
    piece.potential_data->option_index = {2, 10, 13};
    piece.additional_potential_data->option_index = {8, 16, 9};
    inventory.equip_list[static_cast<std::size_t>(code % 10)] = piece;
    inventory.*worn = code % 10;
  }
  // What an equip raises: the stats summed again and the worn pictures redrawn.
  for (auto _ : state) dotori::InventoryManager::EquipChange.Raise();
  benchmark::DoNotOptimize(dotori::DataManager::instance->player_data.offence_power);
}
BENCHMARK(BM_SumAllStatAfterEquip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
