#pragma once
// Base-two logarithm and power computed by our own code from IEEE additions,
// multiplications and divisions only (and the exact frexp, ldexp and floor).
// The C libraries of the desktop and the browser may round log2 and exp2
// differently in the last place, and the interface's scale, which places
// every button a tap is tested against, must give the same bits in every
// build so that a run replays exactly everywhere.

namespace Engine {

// For x > 0 (finite); to within a few units in the last place of a double.
double ExactLog2(double x);
// For |y| < 1000; to within a few units in the last place of a double.
double ExactExp2(double y);

}  // namespace Engine
