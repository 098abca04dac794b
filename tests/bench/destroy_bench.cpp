// Destroying many objects at once: a parent with n children, n siblings
// destroyed one by one in the same frame, and a scene of n objects unloaded.
// Each should cost time in proportion to n.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/world.h"

namespace {

// Small components with an update of their own fill the worlds that are torn down here. Each
// benchmark builds its n objects with the timer paused, then times the removal together with the
// frame after it, so work put off until that frame is counted too. The reported n lets the library
// fit the times to a straight line.
class Payload : public Engine::ComponentOf<Payload> {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

void BM_DestroyParentWithChildren(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine::World world;
  for (auto _ : state) {
    state.PauseTiming();
    Engine::GameObject* parent = world.CreateObject("Parent");
    for (int i = 0; i < n; ++i) world.CreateObject("Child", parent)->AddComponent<Payload>();
    state.ResumeTiming();
    world.Destroy(parent);
    world.Frame(1.0 / 60);
  }
  state.SetComplexityN(n);
}
// The range takes both ends and the powers of four between them: n is 1000, 1024, 4096 and 16000.
BENCHMARK(BM_DestroyParentWithChildren)->RangeMultiplier(4)->Range(1000, 16000)->Complexity(benchmark::oN);

void BM_DestroySiblingsOneByOne(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine::World world;
  Engine::GameObject* parent = world.CreateObject("Parent");
  std::vector<Engine::GameObject*> children;
  for (auto _ : state) {
    state.PauseTiming();
    children.clear();
    for (int i = 0; i < n; ++i) children.push_back(world.CreateObject("Child", parent));
    for (Engine::GameObject* c : children) c->AddComponent<Payload>();
    state.ResumeTiming();
    // The children share one parent, so a search through its list for each removal would show up
    // as growth with n squared.
    for (Engine::GameObject* c : children) world.Destroy(c);
    world.Frame(1.0 / 60);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_DestroySiblingsOneByOne)->RangeMultiplier(4)->Range(1000, 16000)->Complexity(benchmark::oN);

void BM_UnloadScene(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine::World world;
  world.RegisterScene("Full", [n](Engine::World& w) {
    Engine::GameObject* root = w.CreateObject("Root");
    // Odd indices hang under the root and even ones stand at the top level: with n = 4, two of
    // each, plus the root itself.
    for (int i = 0; i < n; ++i)
      w.CreateObject(i % 2 ? "Leaf" : "Root", i % 2 ? root : nullptr)->AddComponent<Payload>();
  });
  world.RegisterScene("Empty", [](Engine::World&) {});
  for (auto _ : state) {
    state.PauseTiming();
    world.LoadScene("Full");
    world.Frame(1.0 / 60);
    state.ResumeTiming();
    // Loading the empty scene is what unloads the full one.
    world.LoadScene("Empty");
    world.Frame(1.0 / 60);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_UnloadScene)->RangeMultiplier(4)->Range(1000, 16000)->Complexity(benchmark::oN);

}  // namespace
