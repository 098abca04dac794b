#include "game/gameplay/board_theme.h"

namespace Gameplay {

Engine::Color BoardTheme::BackgroundColor() { return {0.16f, 0.17f, 0.22f, 1}; }
int BoardTheme::OmcClearRows() { return 4; }

}  // namespace Gameplay
