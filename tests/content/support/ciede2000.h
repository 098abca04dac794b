#pragma once
// The CIEDE2000 colour difference (CIE 142-2001), as given with worked test data by
// Sharma, Wu and Dalal (2005). About 1 is a just-noticeable difference; 10 and more
// is clearly a different colour at a glance.
#include "content/support/srgb.h"

namespace ColourCheck {

double DeltaE2000(const Lab& first, const Lab& second);
double DeltaE2000(Rgb first, Rgb second);

}  // namespace ColourCheck
