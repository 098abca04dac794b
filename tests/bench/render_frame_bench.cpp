// Drawing a busy board: building the frame's draw list, and executing it in
// the software renderer at phone resolutions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "alloc_counter.h"
#include "content/gameplay_scene.h"
#include "engine/backend/device.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/files/paths.h"
#include "engine/files/stored_settings.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/graphics.h"
#include "engine/render/render_registry.h"
#include "engine/render/shape_bitmaps.h"
#include "engine/render/software_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/services/c.h"
#include "game/services/g.h"
#include "game/utils/xrandom.h"
#include "tests/support/temp_dir.h"

namespace {

// Every column full to one slot under the dead line, numbers of nine values
// in the default theme's tints, every sprite the scene names drawn as a
// rounded square.
struct BusyBoard {
  TestSupport::TempDir data;
  Engine::InMemorySettings settings;
  Engine::RecordingDevice device;
  Engine::World world;
  Engine::NullRenderBackend backend;
  Engine::Graphics graphics{world, backend};

  explicit BusyBoard(Engine::Vector2Int screen) {
    Engine::Log::SetEcho(false);
    Engine::Paths::Configure({C::AppName, data.Path(), data.Path()});
    if (Engine::Result<Engine::Routine> init = G::Init(UPSHOT_ASSET_DIR, settings, device)) {
      const Engine::RoutineHandle started = world.Routines().Start(init.Take(), nullptr);
      while (started.IsRunning()) world.Frame(1.0 / 60);
    }
    Utils::XRandom::Seed(7);
    world.SetScreenSize(screen);
    world.RegisterScene("Gameplay", [](Engine::World& w) { Content::BuildGameplayScene(w); });
    world.LoadScene("Gameplay");
    world.Frame(1.0 / 60);
    auto* controller = world.FindObjectOfType<Gameplay::GameController>();
    Gameplay::Grid* grid = controller->Grid.Get();
    controller->Resume();
    grid->DoReset();
    grid->SetEnable(false);
    std::vector<Data::NumberData> numbers;
    for (int c = 0; c < grid->Size().x; ++c)
      for (int r = 0; r < grid->Size().y - 1; ++r) numbers.push_back({2 << ((r * 3 + c) % 9), c, r});
    grid->Load(numbers, {0, grid->SizeInUnits().y * 0.5f});
    world.Frame(1.0 / 60);

    std::set<std::string> names;
    world.Rendering().Sprites.ForEach(
        [&](Engine::Component& c) { names.insert(static_cast<Engine::SpriteRenderer&>(c).Sprite); });
    Engine::Bitmap tile = Engine::RoundedRectBitmap(128, 128, 24);
    for (const std::string& name : names)
      if (!name.empty()) graphics.AddSprite(name, tile);
    graphics.RenderFrame();
  }
  ~BusyBoard() { G::Reset(); }
};

void BM_DrawListBuild_BusyBoard(benchmark::State& state) {
  BusyBoard board({1080, 1920});
  board.graphics.RenderFrame();  // the glyph atlases are made
  std::uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    board.graphics.RenderFrame();
    benchmark::DoNotOptimize(board.graphics.LastFrame().commands.data());
  }
  state.counters["commands"] = static_cast<double>(board.graphics.LastFrame().commands.size());
  state.counters["allocs/frame"] =
      static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawListBuild_BusyBoard);

// The same frame drawn again and again: the steady state of a window.
void BM_SoftwareFrame_BusyBoard(benchmark::State& state) {
  Engine::Vector2Int size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  BusyBoard board(size);
  const Engine::DrawList& list = board.graphics.LastFrame();
  // The textures the frame names, held for the software renderer.
  Engine::TextureStore textures;
  for (const Engine::DrawCommand& c : list.commands)
    if (const Engine::Bitmap* pixels = board.graphics.TexturePixels(c.texture))
      textures.Put(c.texture, *pixels, Engine::Sampling::Bilinear);
  Engine::SoftwareRenderer renderer(textures);
  Engine::Bitmap target;
  renderer.Execute(list, target);
  std::uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    renderer.Execute(list, target);
    benchmark::DoNotOptimize(target.pixels.data());
  }
  state.counters["allocs/frame"] =
      static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_SoftwareFrame_BusyBoard)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

// A frame whose every region is resampled anew, as when everything on
// screen changes size at once.
void BM_SoftwareFrame_BusyBoardResampled(benchmark::State& state) {
  BusyBoard board({1080, 1920});
  const Engine::DrawList& list = board.graphics.LastFrame();
  Engine::TextureStore textures;
  for (const Engine::DrawCommand& c : list.commands)
    if (const Engine::Bitmap* pixels = board.graphics.TexturePixels(c.texture))
      textures.Put(c.texture, *pixels, Engine::Sampling::Bilinear);
  Engine::Bitmap target;
  for (auto _ : state) {
    Engine::SoftwareRenderer renderer(textures);
    renderer.Execute(list, target);
    benchmark::DoNotOptimize(target.pixels.data());
  }
}
BENCHMARK(BM_SoftwareFrame_BusyBoardResampled)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Start-up costs of text: reading the font (with its kerning table) and
// rasterising the glyphs of one size bucket.
void BM_FontFromBytes(benchmark::State& state) {
  std::vector<std::uint8_t> bytes = Engine::DefaultFont()->Bytes();
  for (auto _ : state) benchmark::DoNotOptimize(Engine::Font::FromBytes(bytes));
}
BENCHMARK(BM_FontFromBytes)->Unit(benchmark::kMillisecond);

void BM_GlyphAtlasBuild(benchmark::State& state) {
  auto font = Engine::DefaultFont();
  for (auto _ : state) {
    Engine::GlyphAtlas atlas(*font, static_cast<float>(state.range(0)));
    for (char32_t c = 32; c <= 126; ++c) benchmark::DoNotOptimize(atlas.Find(c));
  }
}
BENCHMARK(BM_GlyphAtlasBuild)->Arg(59)->Arg(185)->Unit(benchmark::kMillisecond);

}  // namespace
