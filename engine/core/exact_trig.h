#pragma once
// Sine and cosine of an angle in degrees, computed by our own code from IEEE
// additions and multiplications only. The C libraries of the desktop and the
// browser round their sin and cos differently in the last place, and anything
// that feeds the run's state (the board's shake moves its numbers) must give
// the same bits in every build, so that a run replays exactly everywhere.
// What is only drawn may use the library's functions.

namespace Engine {

float SinDegrees(float degrees);
float CosDegrees(float degrees);

}  // namespace Engine
