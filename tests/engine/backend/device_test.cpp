// What the game asks of the device beyond vibration: its display and input
// choices kept, addresses to open recorded (headless), and the game's own
// quit, which ends the frame loop once the frame it was asked in is over.
#include <gtest/gtest.h>

#include "engine/backends/headless/headless_backend.h"
#include "engine/backends/headless/memory_storage.h"
#include "engine/core/world.h"
#include "engine/loop/frame_loop.h"

namespace Engine {
namespace {

// Asks to quit in the frame given, and counts frames and the quit notice.
class Quitter : public ComponentOf<Quitter> {
 public:
  Device* device = nullptr;
  uint64_t quitInFrame = 0;
  int frames = 0, quitNotices = 0, updatesAfterAsking = 0;
  bool asked = false;
  void Update() override {
    ++frames;
    if (asked) ++updatesAfterAsking;
    if (world().Time().FrameCount() == quitInFrame) {
      device->Quit();
      asked = true;
    }
  }
  void LateUpdate() override {
    if (asked) ++lateUpdatesAfterAsking;
  }
  void OnApplicationQuit() override { ++quitNotices; }
  int lateUpdatesAfterAsking = 0;
};

TEST(DeviceQuit, TheFrameItIsAskedInEndsThenTheLoopStopsAsWhenTheBackendQuits) {
  auto storage = std::make_unique<MemoryStorage>();
  MemoryStorage* files = storage.get();
  HeadlessOptions options;
  options.Files = std::move(storage);
  HeadlessBackend backend(std::move(options));
  World world;
  FrameLoop loop(world, backend);
  auto* quitter = world.CreateObject("Quitter")->AddComponent<Quitter>();
  quitter->device = &backend.GetDevice();
  quitter->quitInFrame = 3;

  EXPECT_TRUE(loop.RunFrame());
  EXPECT_TRUE(loop.RunFrame());
  EXPECT_FALSE(backend.GetDevice().QuitRequested());
  EXPECT_TRUE(loop.RunFrame()) << "the frame the game asked in runs to its end";
  EXPECT_EQ(quitter->lateUpdatesAfterAsking, 1);
  EXPECT_TRUE(backend.GetDevice().QuitRequested());
  EXPECT_TRUE(loop.QuitRequested());
  EXPECT_EQ(quitter->quitNotices, 1);
  EXPECT_GE(files->FlushCount(), 1) << "settings reach the disk as at any quit";
  EXPECT_FALSE(loop.RunFrame());
  EXPECT_EQ(quitter->frames, 3);
  EXPECT_EQ(quitter->updatesAfterAsking, 0);
  loop.Deliver(PlatformEvent::Quit());
  EXPECT_EQ(quitter->quitNotices, 1) << "told once";
}

TEST(RecordingDeviceTest, KeepsTheSettingsAndTheAddressesItIsAskedToOpen) {
  RecordingDevice device;
  DeviceSettings settings;
  settings.TargetFrameRate = 60;
  settings.MultiTouch = false;
  device.Apply(settings);
  EXPECT_EQ(device.Settings(), settings);
  EXPECT_TRUE(device.OpenUrl("market://details?id=a.b").Ok());
  EXPECT_TRUE(device.OpenUrl("https://example.com/").Ok());
  EXPECT_EQ(device.OpenedUrls(), (std::vector<std::string>{"market://details?id=a.b", "https://example.com/"}));
}

}  // namespace
}  // namespace Engine
