#!/bin/sh
# Opens a window with combos on a real X server (Xvfb), lets xdotool click a
# combo and pick its third item, checks the selection and leaves two
# screenshots of the whole display (xwd): the open list and the result.
# Usage: tools/ui_combo_xdotool.sh [build folder] [screenshot.png]
# Needs xvfb-run, xdotool, xwd (x11-apps) and ImageMagick's convert.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shot="${2:-$build/ui_combo_xdotool.png}"
tests="$build/tests/platform/ui/ui_tests"
if [ ! -x "$tests" ]; then
  echo "No $tests: build the ui_tests target first." >&2
  exit 1
fi
xvfb-run -a -s "-screen 0 1024x768x24" \
  env SDL_VIDEODRIVER=x11 OXBROOK_UI_XDOTOOL="$shot" \
  "$tests" --gtest_filter='ComboTest.XdotoolPicksAnItemOnARealXServer'
echo "Screenshots: ${shot%.png}-open.png $shot"
