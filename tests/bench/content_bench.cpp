// Start-up cost of the content we make ourselves: synthesising every sound and
// drawing every sprite of the catalogue at its own size.
#include <benchmark/benchmark.h>

#include "content/sounds/background_music.h"
#include "content/sounds/sound_bank.h"
#include "content/sprites/sprite_catalog.h"
#include "content/sprites/tile_sprites.h"
#include "game/services/config_loader.h"

namespace {

// Every iteration synthesises the whole set again, so the time is for all the sounds together, not
// for one.
void BM_SynthesiseAllSounds(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Content::MakeGameSounds());
}
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusicLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Content::MakeBackgroundMusic());
}
BENCHMARK(BM_SynthesiseMusicLoop)->Unit(benchmark::kMillisecond);

void BM_DrawEverySprite(benchmark::State& state) {
  auto themes = Vesk::LoadThemeConfig(Vesk::DefaultAssetDir());
  // If the theme config cannot be loaded, the catalogue is built from an empty one and the
  // benchmark still runs, so compare the "sprites" counter before comparing times.
  Content::SpriteCatalog catalog =
      Content::SpriteCatalog::ForThemes(themes.Ok() ? themes.Value() : Vesk::ThemeConfig{});
  // Listed once outside the loop, so only the drawing is timed. One iteration draws the full list;
  // divide by "sprites" for the mean per sprite.
  std::vector<std::string> names = catalog.Names();
  for (auto _ : state) {
    for (const std::string& name : names) benchmark::DoNotOptimize(catalog.Make(name));
  }
  state.counters["sprites"] = static_cast<double>(names.size());
}
BENCHMARK(BM_DrawEverySprite)->Unit(benchmark::kMillisecond);

void BM_DrawOneTile256(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Content::MakeTile(Content::TileShape::Rounded, 256, 256));
}
BENCHMARK(BM_DrawOneTile256)->Unit(benchmark::kMicrosecond);

}  // namespace
