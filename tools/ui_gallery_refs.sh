#!/usr/bin/env bash
# Regenerates the reference frames of the host UI library's gallery
# (tests/platform/ui/data/gallery/ref_100.png and ref_200.png): builds
# ui_tests and runs the gallery test in its writing mode on SDL's offscreen
# driver. Open both pictures and check them before keeping them.
# Usage: tools/ui_gallery_refs.sh [build folder, default build/release]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}

cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target ui_tests
cd "$build/tests/platform/ui"
SDL_VIDEODRIVER=offscreen OXBROOK_UPDATE_GALLERY_REFS=1 \
  ./ui_tests --gtest_filter='Gallery/GalleryReferenceTest.*'
