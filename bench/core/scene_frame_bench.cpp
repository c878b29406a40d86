// One headless frame of a scene of 1,000 objects with three components each.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/scene.h"

namespace {

// Moves 0.01 a frame and jumps from 9 back to -9, about 1,800 frames a sweep, so every iteration
// writes positions and they stay bounded however long the run.
class Mover : public engine::Component {
 public:
  void Update() override {
    engine::Vec2 p = gameObject().localPosition();
    p.x += 0.01f;
    if (p.x > 9.0f) p.x = -9.0f;
    gameObject().SetLocalPosition(p);
  }
};

class Counter : public engine::Component {
 public:
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};

class Idle : public engine::Component {};

void BM_HeadlessFrame1000Objects(benchmark::State& state) {
  engine::Scene scene;
  scene.BeginBuild();
  for (int i = 0; i < 1000; ++i) {
    auto& o = scene.CreateObject("o" + std::to_string(i));
    o.AddComponent<Mover>();
    o.AddComponent<Counter>();
    o.AddComponent<Idle>();
  }
  scene.EndBuild();
  // One untimed tick first, so work done only on the first frame stays out of the figure.
  scene.Tick(1.0f / 60.0f);
  for (auto _ : state) {
    scene.Tick(1.0f / 60.0f);
  }
  // 1,000 objects times three components: the rate is per component per frame.
  state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_HeadlessFrame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
