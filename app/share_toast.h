#pragma once
// What the toast says after a share: where the picture went and where the
// link is, in words a player reads on a phone's width; the full path of the
// picture goes to the log, where it can be copied.
#include <string>

#include "stand_ins/share/share_sheet.h"

namespace App {

// Two short lines; logs the picture's path (or the reason nothing was shared).
std::string ShareToastText(const Sdk::ShareResult& result);

}  // namespace App
