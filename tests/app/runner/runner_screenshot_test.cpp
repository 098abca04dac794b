// The runner's screenshot: a PNG of the frame the screen shows, and what a
// board looks like in it (each tile in its theme's tint, digits on it, equal
// numbers drawn alike).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/render/png.h"
#include "tests/app/session_fixture.h"

namespace {
using nlohmann::json;

// A file that does not decode yields a default Bitmap, so the failure shows up in the caller's
// size checks.
Engine::Bitmap ReadPng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<Engine::Bitmap> decoded = Engine::DecodePng(bytes);
  return decoded ? *decoded : Engine::Bitmap{};
}

// Reads "#RRGGBB": the pairs at 1, 3 and 5 skip the leading sign, so "#FF8000" becomes 255, 128,
// 0. Alpha is always opaque.
Engine::Rgba8 Hex(const std::string& text) {
  auto byte = [&](int at) { return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16)); };
  return {byte(1), byte(3), byte(5), 255};
}

// The sum of the three channel differences, from 0 for equal colours to 765 for black against
// white; alpha is left out.
int Distance(Engine::Rgba8 a, Engine::Rgba8 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The default theme as the shipped catalogue describes it.
json DefaultTheme() {
  json catalogue = json::parse(std::ifstream(UPSHOT_SOURCE_DIR "/assets/theme_config.json"));
  for (const json& theme : catalogue["Themes"])
    if (theme["Id"] == catalogue["Default"]) return theme;
  // No match gives a null value, whose "Colors" has size 0, so the check for nine colours stops
  // the test before any indexing.
  return {};
}

// The square of side `side` around a point, clipped to the picture.
struct Patch {
  std::vector<Engine::Rgba8> pixels;
  // Needs at least one pixel, because the first entry of the counts is read without a check. On a
  // tie the smallest packed colour wins, as the map is sorted and only a larger count replaces the
  // best.
  Engine::Rgba8 Commonest() const {
    std::map<std::uint32_t, int> counts;
    // Packs the colour into one map key: 18, 52, 86 becomes 0x123456. The casts below undo this,
    // each keeping the lowest eight bits after its shift.
    for (Engine::Rgba8 p : pixels) ++counts[p.r << 16 | p.g << 8 | p.b];
    auto best = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it)
      if (it->second > best->second) best = it;
    return {static_cast<std::uint8_t>(best->first >> 16), static_cast<std::uint8_t>(best->first >> 8),
            static_cast<std::uint8_t>(best->first), 255};
  }
  int CloseTo(Engine::Rgba8 colour, int within) const {
    int n = 0;
    for (Engine::Rgba8 p : pixels) n += Distance(p, colour) <= within;
    return n;
  }
};
// Collects pixels row by row. The centre is truncated to whole pixels and the far edge is left
// out, so an odd side loses one: 65 gives 64 by 64. Near the picture's border the patch holds
// fewer pixels.
Patch Around(const Engine::Bitmap& image, double cx, double cy, int side) {
  Patch patch;
  for (int y = static_cast<int>(cy) - side / 2; y < static_cast<int>(cy) + side / 2; ++y)
    for (int x = static_cast<int>(cx) - side / 2; x < static_cast<int>(cx) + side / 2; ++x)
      if (x >= 0 && y >= 0 && x < image.width && y < image.height) patch.pixels.push_back(image.At(x, y));
  return patch;
}
double MeanDifference(const Patch& a, const Patch& b) {
  // Patches are compared index by index, which only lines up when the sizes match. Otherwise the
  // result is far above the largest real mean, 765, so a check for likeness fails.
  if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 1e9;
  double sum = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) sum += Distance(a.pixels[i], b.pixels[i]);
  return sum / static_cast<double>(a.pixels.size());
}

class RunnerScreenshot : public TestSupport::SessionTest {};

TEST_F(RunnerScreenshot, WritesThePresentedFrameAtTheScreensSizeAndRefusesBadPaths) {
  // The last argument leaves the game unbooted, so the first request arrives before any frame has
  // run.
  ASSERT_TRUE(StartGame({360, 640}, {}, false));
  json early = Send({{"cmd", "screenshot"}, {"path", (temp / "early.png").string()}});
  EXPECT_EQ(early["ok"], false) << "nothing is presented before the first frame";
  Frames(2);
  json shot = Ok({{"cmd", "screenshot"}, {"path", (temp / "shot.png").string()}});
  EXPECT_EQ(shot["width"], 360);
  EXPECT_EQ(shot["height"], 640);
  Engine::Bitmap image = ReadPng(temp / "shot.png");
  EXPECT_EQ(image.width, 360);
  EXPECT_EQ(image.height, 640);

  // In turn: a parent folder that does not exist, a folder in place of a file, no path, and a path
  // that is not a string.
  for (const json& bad :
       std::vector<json>{json{{"cmd", "screenshot"}, {"path", (temp / "missing" / "dir" / "x.png").string()}},
                         json{{"cmd", "screenshot"}, {"path", temp.Path().string()}}, json{{"cmd", "screenshot"}},
                         json{{"cmd", "screenshot"}, {"path", 3}}}) {
    json answer = Send(bad);
    EXPECT_EQ(answer["ok"], false) << bad.dump();
    EXPECT_FALSE(answer.value("error", "").empty()) << bad.dump();
  }
  EXPECT_FALSE(State()["scene"].get<std::string>().empty()) << "the session goes on";
}

TEST_F(RunnerScreenshot, ShowsEachTileInItsThemesTintWithItsDigits) {
  ASSERT_TRUE(StartGame());
  StartRun();
  json cells = json::array();
  // Nine cells fill row 0 and four places of row 1 with 2 to 512; k = 7, for example, puts 256 at
  // column 2, row 1.
  for (int k = 0; k < 9; ++k) cells.push_back({{"x", k % 5}, {"y", k / 5}, {"value", 2 << k}});
  // The same number twice, apart, and one more to tell them from.
  cells.push_back({{"x", 0}, {"y", 3}, {"value", 8}});
  cells.push_back({{"x", 2}, {"y", 3}, {"value", 8}});
  cells.push_back({{"x", 4}, {"y", 3}, {"value", 16}});
  Ok({{"cmd", "set-board"}, {"cells", cells}});
  Frames(2);
  Ok({{"cmd", "screenshot"}, {"path", (temp / "board.png").string()}});
  json state = State();
  Engine::Bitmap image = ReadPng(temp / "board.png");
  ASSERT_EQ(image.width, 540);

  json theme = DefaultTheme();
  // One colour for each of the nine values on the board, so the index worked out below stays in
  // range.
  ASSERT_EQ(theme["Colors"].size(), 9u);
  const json& columns = state["board"]["columnScreenX"];
  // With 0.6 of the distance between columns, the patch reaches only 0.3 of it from the centre and
  // stays clear of the neighbouring cells.
  int side = static_cast<int>(0.6 * (columns[1].get<double>() - columns[0].get<double>()));
  std::map<std::pair<int, int>, Patch> patches;
  for (const json& c : state["board"]["cells"]) {
    Patch patch = Around(image, c["sx"], c["sy"], side);
    patches[{c["x"], c["y"]}] = patch;
    // Turns a value into its place in the theme's lists: 2 gives 0, 8 gives 2 and 512 gives 8.
    int rung = static_cast<int>(std::log2(c["value"].get<int>())) - 1;
    Engine::Rgba8 tint = Hex(theme["Colors"][rung]), digits = Hex(theme["TextColors"][rung]);
    std::string where = "value " + std::to_string(c["value"].get<int>());
    EXPECT_LE(Distance(patch.Commonest(), tint), 6) << where << ": the tile's middle carries its tint";
    // More than a fiftieth of the patch must be near the text colour: over 81 pixels of 4096. The
    // tolerance is wider than the tint's, so pixels blended at the digits' edges can count.
    EXPECT_GT(patch.CloseTo(digits, 60), static_cast<int>(patch.pixels.size()) / 50) << where << ": digits drawn";
  }
  // The key is column and row. A cell missing from the report would give an empty patch here, and
  // the check would fail.
  EXPECT_LT(MeanDifference(patches[{0, 3}], patches[{2, 3}]), 4) << "equal numbers look alike";
  EXPECT_GT(MeanDifference(patches[{0, 3}], patches[{4, 3}]), 40) << "different numbers do not";
}

}  // namespace
