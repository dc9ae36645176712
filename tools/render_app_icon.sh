#!/usr/bin/env bash
# Renders the desktop icon (packaging/icons/<n>x<n>/oxbrook.png) from the
# skin's picture, art/skin/icon.svg: the picture is not square, so it is
# scaled to the icon's width and centred on a transparent square page.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
svg="$root/art/skin/icon.svg"
read -r svg_width svg_height < <(sed -n \
  's/.*<svg[^>]* width="\([0-9.]*\)" height="\([0-9.]*\)".*/\1 \2/p' "$svg" | head -1)
for size in 128 256; do
  height=$(( size * ${svg_height%.*} / ${svg_width%.*} ))
  out="$root/packaging/icons/${size}x${size}/oxbrook.png"
  mkdir -p "$(dirname "$out")"
  rsvg-convert --width "$size" --keep-aspect-ratio \
    --page-width "$size" --page-height "$size" --top $(( (size - height) / 2 )) \
    --output "$out" "$svg"
  echo "$out"
done
