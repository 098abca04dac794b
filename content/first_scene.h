#pragma once
// The objects the game's first scene holds for the whole process: the screen
// and popup manager with the run's popup templates, and the audio player with
// the game's sounds loaded into the backend.
namespace Engine {
class Audio;
class World;
}  // namespace Engine

namespace Content {

void BuildFirstSceneObjects(Engine::World& world, Engine::Audio& audio);

}  // namespace Content
