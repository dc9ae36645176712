#!/bin/sh
# Shows a window of the host UI library on a real X server (Xvfb) and checks
# in a screenshot of the whole display (xwd) that its frame is there.
# Usage: tools/ui_window_screenshot.sh [build folder] [screenshot.png]
# Needs xvfb-run, xwd (x11-apps) and ImageMagick's convert.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shot="${2:-$build/ui_window_screenshot.png}"
tests="$build/tests/platform/ui/ui_tests"
if [ ! -x "$tests" ]; then
  echo "No $tests: build the ui_tests target first." >&2
  exit 1
fi
xvfb-run -a -s "-screen 0 1024x768x24" \
  env SDL_VIDEODRIVER=x11 OXBROOK_UI_SCREENSHOT="$shot" \
  "$tests" --gtest_filter='SdlWindowTest.ShownWindowDisplaysItsFrame'
echo "Screenshot: $shot"
