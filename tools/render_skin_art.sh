#!/usr/bin/env bash
# Renders the skin's bitmap images from their SVG sources in art/skin/ into
# src/skin/, where they are committed and zipped into the program. Run it
# after changing a source; the output is the same from run to run.
#
# Needs rsvg-convert (librsvg2-bin) and, for the text in the preset
# pictures, the Noto CJK fonts (fonts-noto-cjk); tools/install-deps.sh
# installs both.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
art="$root/art/skin"
skin="$root/src/skin"

command -v rsvg-convert >/dev/null || {
  echo "rsvg-convert is missing: run tools/install-deps.sh" >&2
  exit 1
}

# render SOURCE OUTPUT WIDTH HEIGHT
render() {
  rsvg-convert --width "$3" --height "$4" --format png \
    --output "$skin/$2" "$art/$1"
  echo "$2 ($3x$4)"
}

render window_bg.svg window_bg.png 596 700
render icon.svg icon.png 140 127
render confirm_button.svg confirm_button.png 492 44
for n in 1 2 3; do
  render "mode${n}_normal.svg" "mode${n}_normal.png" 242 316
done

# The window shadow, a 60-unit nine-patch at 100 %, and the same drawing at
# each larger display scale the window picks by name ("bgshadw@150.png").
render bgshadw.svg bgshadw.png 60 60
for scale in 125 150 175 200; do
  side=$((60 * scale / 100))
  render bgshadw.svg "bgshadw@${scale}.png" "$side" "$side"
done
