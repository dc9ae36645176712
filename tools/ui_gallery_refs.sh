#!/usr/bin/env bash
# Regenerates the reference frames of the host UI library's gallery
# (tests/platform/ui/data/gallery/ref_100.png and ref_200.png): builds
# ui_tests and runs the gallery test in its writing mode through ctest, so
# that it draws on the tests' own fonts like every test run. Open both
# pictures and check them before keeping them.
# Usage: tools/ui_gallery_refs.sh [build folder, default build/release]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}

cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target ui_tests
OXBROOK_UPDATE_GALLERY_REFS=1 \
  ctest --test-dir "$build" -R '^Gallery/GalleryReferenceTest\.' --output-on-failure
echo "Wrote tests/platform/ui/data/gallery/ref_100.png and ref_200.png: look at both before keeping them."
