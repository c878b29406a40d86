// Drops settling on the floor and a platform: a boss reward's worth (800) thrown up from one
// point, and the same number falling from all over the map. Each figure is the time of one fixed
// step; "step" is the mean over the two seconds it takes them all to land. Each comes as Box2D
// bodies and as particle bodies, which the game's drops are.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"

namespace {

using engine::PhysicsLayer;
using engine::Vec2;

constexpr int kDrops = 800;
constexpr int kSettlingSteps = 100;  // two seconds: every drop has landed by then

enum class Spawn { OnePoint, AllOver };

std::unique_ptr<engine::Scene> MakeDrops(Spawn spawn, bool drops_collide, engine::BodyType type = engine::BodyType::Dynamic) {
  engine::Time::ResetForTests();
  engine::Random::Seed(7);
  auto scene = std::make_unique<engine::Scene>();
  scene->BeginBuild();
  if (drops_collide) engine::PhysicsWorld::Of(*scene).SetLayerCollision(PhysicsLayer::Drop, PhysicsLayer::Drop, true);
  engine::GameObject& floor = scene->CreateObject("Floor");
  floor.SetTag("Ground");
  floor.SetPosition({0.0f, -4.3f});
  floor.AddComponent<engine::BoxCollider2D>(Vec2{40.0f, 1.0f}).SetLayer(PhysicsLayer::Ground);
  engine::GameObject& platform = scene->CreateObject("Platform");
  platform.SetTag("Block");
  platform.SetPosition({0.0f, -1.1f});
  platform.AddComponent<engine::BoxCollider2D>(Vec2{6.0f, 0.2f}).SetLayer(PhysicsLayer::Block);
  engine::GameObject& folder = scene->CreateObject("Drop Folder");
  for (int i = 0; i < kDrops; ++i) {
    engine::GameObject& drop = scene->CreateObject("5001", &folder);
    auto& rb = drop.AddComponent<engine::Rigidbody2D>();
    rb.SetBodyType(type);
    rb.SetFixedRotation(true);
    drop.AddComponent<engine::BoxCollider2D>(Vec2{0.4f, 0.4f}).SetLayer(PhysicsLayer::Drop);
    if (spawn == Spawn::OnePoint) {
      drop.SetPosition({0.0f, -3.0f});
      rb.AddImpulse({engine::Random::Range(-5.0f, 5.0f), 7.0f});  // the boss-mode toss
    } else {
      drop.SetPosition({engine::Random::Range(-9.5f, 9.5f), engine::Random::Range(-3.0f, 4.0f)});
    }
  }
  scene->EndBuild();
  return scene;
}

void Settling(benchmark::State& state, Spawn spawn, bool drops_collide, engine::BodyType type = engine::BodyType::Dynamic) {
  std::int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = MakeDrops(spawn, drops_collide, type);
    state.ResumeTiming();
    for (int i = 0; i < kSettlingSteps; ++i) scene->Tick(engine::Time::kFixedStep);
    steps += kSettlingSteps;
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["step"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The first step after the throw pairs every drop with every other in the broad phase.
void FirstStep(benchmark::State& state, engine::BodyType type) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = MakeDrops(Spawn::OnePoint, false, type);
    state.ResumeTiming();
    scene->Tick(engine::Time::kFixedStep);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}

void BM_BossRewardFirstStep(benchmark::State& state) { FirstStep(state, engine::BodyType::Dynamic); }
void BM_ParticleBossRewardFirstStep(benchmark::State& state) { FirstStep(state, engine::BodyType::Particle); }
void BM_BossRewardSettling(benchmark::State& state) { Settling(state, Spawn::OnePoint, false); }
void BM_ParticleBossRewardSettling(benchmark::State& state) {
  Settling(state, Spawn::OnePoint, false, engine::BodyType::Particle);
}
void BM_ParticleSpreadDropsSettling(benchmark::State& state) {
  Settling(state, Spawn::AllOver, false, engine::BodyType::Particle);
}
void BM_SpreadDropsSettling(benchmark::State& state) { Settling(state, Spawn::AllOver, false); }
// For comparison only: the game keeps drops from meeting each other.
void BM_SpreadDropsSettlingWhenTheyCollide(benchmark::State& state) { Settling(state, Spawn::AllOver, true); }

void AtRest(benchmark::State& state, engine::BodyType type) {
  auto scene = MakeDrops(Spawn::OnePoint, false, type);
  for (int i = 0; i < 3 * kSettlingSteps; ++i) scene->Tick(engine::Time::kFixedStep);
  state.counters["awake"] = static_cast<double>(engine::PhysicsWorld::Of(*scene).AwakeBodyCount());
  for (auto _ : state) scene->Tick(engine::Time::kFixedStep);
}
void BM_DropsAtRest(benchmark::State& state) { AtRest(state, engine::BodyType::Dynamic); }
void BM_ParticlesAtRest(benchmark::State& state) { AtRest(state, engine::BodyType::Particle); }

BENCHMARK(BM_BossRewardFirstStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BossRewardSettling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpreadDropsSettling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpreadDropsSettlingWhenTheyCollide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DropsAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleBossRewardFirstStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParticleBossRewardSettling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParticleSpreadDropsSettling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParticlesAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
