#!/bin/sh
# Shows a window with a drop shadow on a real X server (Xvfb) with a
# compositing manager (xcompmgr), checks the shadow in a screenshot of the
# whole display (xwd) and keeps the screenshot to look at.
# Usage: tools/ui_shadow_screenshot.sh [build folder] [screenshot.png]
# Needs xvfb-run, xcompmgr, xwd (x11-apps) and ImageMagick's convert.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shot="${2:-$build/ui_shadow_screenshot.png}"
tests="$build/tests/platform/ui/ui_tests"
if [ ! -x "$tests" ]; then
  echo "No $tests: build the ui_tests target first." >&2
  exit 1
fi
xvfb-run -a -s "-screen 0 1024x768x24 +extension Composite" sh -c '
  xcompmgr & compositor=$!
  sleep 1
  env SDL_VIDEODRIVER=x11 OXBROOK_UI_SHADOW_SCREENSHOT="$1" "$2" \
    --gtest_filter="ShadowTest.ShownByACompositingXServer"
  status=$?
  kill $compositor
  exit $status' sh "$shot" "$tests"
echo "Screenshot: $shot"
