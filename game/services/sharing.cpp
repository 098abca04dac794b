/*
 * Joins two constants into the page's text anew on each call.
 */
#include "game/services/sharing.h"

#include "game/services/c.h"

namespace Vesk {

std::string Sharing::StorePageText() { return std::string(C::StoreWebAppDetails) + C::ApplicationIdentifier; }

}  // namespace Vesk
