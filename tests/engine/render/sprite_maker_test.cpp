// Sprites made when first asked for: the registry asks its maker once per
// name it lacks, keeps what was made and never asks for a name it has.
#include <gtest/gtest.h>

#include <map>

#include "engine/render/sprite_registry.h"

namespace Engine {
namespace {

struct SpriteMakerTest : ::testing::Test {
  SpriteRegistry sprites;
  std::map<std::string, int> asked;

  SpriteMakerTest() {
    sprites.SetMaker([this](const std::string& name) -> std::optional<Sprite> {
      ++asked[name];
      if (name.rfind("made/", 0) != 0) return std::nullopt;
      Sprite s;
      s.Texture = static_cast<TextureId>(100 + name.size());
      return s;
    });
  }
};

TEST_F(SpriteMakerTest, AsksOncePerMissingNameAndKeepsWhatItMade) {
  const Sprite* first = sprites.Find("made/tile");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Texture, 109u);
  const Sprite* again = sprites.Find("made/tile");
  EXPECT_EQ(again, first) << "the sprite made stays where it is";
  EXPECT_EQ(sprites.Count(), 1u);

  EXPECT_EQ(sprites.Find("unknown"), nullptr);
  EXPECT_EQ(sprites.Find("unknown"), nullptr);
  EXPECT_EQ(asked, (std::map<std::string, int>{{"made/tile", 1}, {"unknown", 1}}));
}

TEST_F(SpriteMakerTest, RegisteredSpritesAreFoundWithoutAsking) {
  Sprite given;
  given.Texture = 7;
  sprites.Register("made/given", given);
  EXPECT_EQ(sprites.Find("made/given")->Texture, 7u);
  // Made sprites stay valid while others are made after them.
  const Sprite* early = sprites.Find("made/a");
  for (int i = 0; i < 200; ++i) sprites.Find("made/" + std::to_string(i));
  EXPECT_EQ(early->Texture, 106u);
  EXPECT_EQ(asked.count("made/given"), 0u);
}

TEST(SpriteRegistry, WithoutAMakerAMissingNameIsMissing) {
  SpriteRegistry sprites;
  EXPECT_EQ(sprites.Find("anything"), nullptr);
}

}  // namespace
}  // namespace Engine
