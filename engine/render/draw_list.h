#pragma once
// What one frame draws, as plain data the backends turn into pixels. The
// renderer fills it; until then a frame draws nothing.
namespace Engine {

struct DrawList {};

}  // namespace Engine
