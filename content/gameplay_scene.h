#pragma once
// The scene "Gameplay": camera, board, dead zone, launch strip, score, effects, the
// start button and the screen with its pause button, wired together.
namespace Engine {
class World;
}

namespace Content {

struct GameplayLayout {
  float OrthographicSize = 5;
  float PaddingTop = 0.10f, PaddingBottom = 0.22f, PaddingSide = 0.04f;
  float GapX = 0.02f, GapY = 0.02f;
  float MoveDownSpeed = 0.05f;
  float ShootPushForce = 0.12f;
  float MergePushForce = 0.08f;
};

void BuildGameplayScene(Engine::World& world, const GameplayLayout& layout = {});

}  // namespace Content
