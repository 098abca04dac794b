#include "game/utils/float_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <string>

namespace {

class PortableFloatReader : public ::testing::TestWithParam<std::string> {};

// The browser build reads floats with the portable reader; it must agree with the
// standard library on what it accepts, how far it reads, the value and range errors.
TEST_P(PortableFloatReader, AgreesWithTheStandardLibrary) {
  const std::string& text = GetParam();
  const char* first = text.data();
  const char* last = first + text.size();
  float expected = 7.0f;
  float actual = 7.0f;
  const auto want = std::from_chars(first, last, expected);
  const auto got = Utils::PortableFloatFromChars(first, last, actual);
  EXPECT_EQ(got.ec, want.ec);
  EXPECT_EQ(got.ptr - first, want.ptr - first);
  if (std::isnan(expected))
    EXPECT_TRUE(std::isnan(actual));
  else
    EXPECT_EQ(std::bit_cast<uint32_t>(actual), std::bit_cast<uint32_t>(expected));
}

INSTANTIATE_TEST_SUITE_P(Texts, PortableFloatReader,
                         ::testing::Values<std::string>("0", "-0", "1.5", "-2.25E+10", "1e-3", "00012", "1.", ".5",
                                                        "1.e5", "0.1", "16777217", "3.4028235e38", "1.17549435E-38",
                                                        "1e-40", "1.4e-45", "3.4028236e38", "1e50", "-1e50", "1e-50",
                                                        "0e-50", "1e", "1e+", "1ex", "1e+x", "1.5E+10x", "0x10", "inf",
                                                        "-Infinity", "nan", "", "-", "+1", " 1", ".", "e5", "abc"));

}  // namespace
