# The tests' own fonts: a fontconfig configuration in the build tree
# (fonts.conf.in) that sees only the font files tools/install-deps.sh
# installs, with its own cache folder, and the environment that points a
# test at it. Tests that draw text then give the same pixels on every machine
# with the same packages, whatever other fonts it has. The machine's and the
# user's fontconfig set-up are left alone.

# fonts-noto-cjk: the face the layouts' "微软雅黑" stands for, and its serif.
set(OXBROOK_TEST_FONT_DIR /usr/share/fonts/opentype/noto)
set(OXBROOK_TEST_FONT_FILES
  NotoSansCJK-Regular.ttc NotoSansCJK-Bold.ttc NotoSerifCJK-Regular.ttc NotoSerifCJK-Bold.ttc)
set(OXBROOK_TEST_FONT_CACHE_DIR ${PROJECT_BINARY_DIR}/tests/fonts/cache)
set(OXBROOK_TEST_FONTCONFIG_FILE ${PROJECT_BINARY_DIR}/tests/fonts/fonts.conf)

set(OXBROOK_TEST_FONT_PATHS "")
set(OXBROOK_TEST_FONT_GLOBS "")
foreach(file IN LISTS OXBROOK_TEST_FONT_FILES)
  set(path ${OXBROOK_TEST_FONT_DIR}/${file})
  if(NOT EXISTS ${path})
    message(WARNING "${path} is missing: tests that draw text will fail (tools/install-deps.sh installs it)")
  endif()
  list(APPEND OXBROOK_TEST_FONT_PATHS ${path})
  string(APPEND OXBROOK_TEST_FONT_GLOBS "      <glob>${path}</glob>\n")
endforeach()
string(REGEX REPLACE "\n$" "" OXBROOK_TEST_FONT_GLOBS "${OXBROOK_TEST_FONT_GLOBS}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/fonts.conf.in ${OXBROOK_TEST_FONTCONFIG_FILE} @ONLY)

# The ENVIRONMENT_MODIFICATION of a test: the configuration above, and none
# of the caller's variables that change where fonts are found or how they
# are hinted.
set(OXBROOK_TEST_FONTS_ENVIRONMENT
  "FONTCONFIG_FILE=set:${OXBROOK_TEST_FONTCONFIG_FILE}"
  "FONTCONFIG_PATH=unset:"
  "FONTCONFIG_SYSROOT=unset:"
  "FREETYPE_PROPERTIES=unset:")

# Gives the tests of every GoogleTest executable of a test folder (already
# added) that environment. GoogleTest's discovery only lists the tests when
# ctest runs, in a variable <target>_TESTS, so the properties are set then,
# by a script ctest reads after the folder's discovered tests.
function(oxbrook_use_test_fonts dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(environment "${OXBROOK_TEST_FONTS_ENVIRONMENT}")
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${dir}/test_fonts.cmake)
  file(CONFIGURE OUTPUT ${script} @ONLY CONTENT [[
# Made by tests/support/TestFonts.cmake.
foreach(target IN ITEMS @targets@)
  if(${target}_TESTS)
    set_tests_properties(${${target}_TESTS} PROPERTIES
      ENVIRONMENT_MODIFICATION "@environment@")
  endif()
endforeach()
]])
  set_property(DIRECTORY ${dir} APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
