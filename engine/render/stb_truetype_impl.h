#pragma once
// stb_truetype and stb_rect_pack for the engine's own text code only; the
// implementation is compiled once, in stb_truetype_impl.cpp.
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>
