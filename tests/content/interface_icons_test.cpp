// The interface icons: each a white shape on clear (so a tint colours it),
// each its own picture, at any size asked for.
#include "content/sprites/interface_sprites.h"

#include <gtest/gtest.h>

#include <set>

namespace Content {
namespace {

// How much of the picture the shape covers, from 0 to 1.
double Coverage(const Engine::Bitmap& b) {
  double sum = 0;
  for (const Engine::Rgba8& p : b.pixels) sum += p.a / 255.0;
  return sum / static_cast<double>(b.pixels.size());
}

TEST(InterfaceIcons, EachIsAWhiteShapeOnClearOfItsOwn) {
  std::set<std::vector<uint8_t>> pictures;
  std::set<std::string> names;
  for (InterfaceIcon icon : AllInterfaceIcons()) {
    const std::string name = InterfaceIconName(icon);
    SCOPED_TRACE(name);
    EXPECT_TRUE(name.starts_with("icon/"));
    names.insert(name);
    const Engine::Bitmap b = MakeInterfaceIcon(icon, 128, 128);
    const double covered = Coverage(b);
    EXPECT_GT(covered, 0.05) << "something is drawn";
    EXPECT_LT(covered, 0.7) << "a shape, not a filled square";
    for (const Engine::Rgba8& p : b.pixels) {
      if (p.a > 0) {
        ASSERT_TRUE(p.r == 255 && p.g == 255 && p.b == 255) << "white, to be tinted";
      }
    }
    std::vector<uint8_t> alpha;
    for (const Engine::Rgba8& p : b.pixels) alpha.push_back(p.a);
    pictures.insert(alpha);
  }
  EXPECT_EQ(names.size(), AllInterfaceIcons().size());
  EXPECT_EQ(pictures.size(), AllInterfaceIcons().size()) << "on and off look different";
}

TEST(InterfaceIcons, ScaleWithTheSizeAskedFor) {
  for (InterfaceIcon icon : AllInterfaceIcons()) {
    const Engine::Bitmap small = MakeInterfaceIcon(icon, 64, 64), large = MakeInterfaceIcon(icon, 256, 256);
    EXPECT_EQ(small.width, 64);
    EXPECT_EQ(large.height, 256);
    EXPECT_NEAR(Coverage(small), Coverage(large), 0.03) << InterfaceIconName(icon);
  }
}

}  // namespace
}  // namespace Content
