#ifndef TESTS_SUPPORT_TEST_FONTS_H_
#define TESTS_SUPPORT_TEST_FONTS_H_

// Whether this process draws text on the tests' own fonts (TestFonts.cmake:
// a fontconfig configuration that sees only the font files the project
// installs; ctest points every test at it through FONTCONFIG_FILE). A test
// that compares drawn text with a reference frame asserts it first, so that
// it never passes or fails because of the fonts of the machine it runs on.

#include <gtest/gtest.h>

namespace test_fonts {

// Success when FONTCONFIG_FILE names the tests' configuration, fontconfig
// sees only the font files it lists (also after the host library added its
// face aliases), and the layouts' faces resolve to the CJK font.
::testing::AssertionResult InEffect();

}  // namespace test_fonts

#endif  // TESTS_SUPPORT_TEST_FONTS_H_
