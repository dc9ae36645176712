#!/bin/sh
# Types into an edit of the host UI library through a real X server (Xvfb):
# xdotool clicks the edit and types, the test checks the text arrived, and a
# screenshot of the whole display (xwd) is kept to look at.
# Usage: tools/ui_edit_xdotool.sh [build folder] [screenshot.png]
# Needs xvfb-run, xdotool, xwd (x11-apps) and ImageMagick's convert.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shot="${2:-$build/ui_edit_xdotool.png}"
tests="$build/tests/platform/ui/ui_tests"
if [ ! -x "$tests" ]; then
  echo "No $tests: build the ui_tests target first." >&2
  exit 1
fi
xvfb-run -a -s "-screen 0 1024x768x24" \
  env SDL_VIDEODRIVER=x11 OXBROOK_UI_XDOTOOL=1 OXBROOK_UI_SCREENSHOT="$shot" \
  "$tests" --gtest_filter='EditTest.XdotoolTypesThroughTheRealXServer'
echo "Screenshot: $shot"
