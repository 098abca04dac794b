#include "stand_ins/support/damaged_file.h"

#include "engine/platform/move_aside.h"

namespace Sdk {

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
  // The same naming as the save file's damaged copies, so a person finds them alike.
  Engine::MovedAside moved = Engine::MoveAside(file, "corrupt");
  if (moved.To.empty()) error = moved.Error;
  return moved.To;
}

}  // namespace Sdk
