#pragma once
// Comparing texts line by line, so that a failure shows which lines differ instead of two long
// strings.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace penmoor::test {

// The differing lines of two texts, numbered, "-" expected and "+" actual, with CR, LF, tab and
// NUL written out.
std::string LineDiff(std::string_view expected, std::string_view actual);

// Success when the texts are equal; otherwise a failure whose message is their LineDiff.
//   EXPECT_TRUE(SameLines(expected, actual)) << "what was compared";
::testing::AssertionResult SameLines(std::string_view expected, std::string_view actual);

}  // namespace penmoor::test
