#!/usr/bin/env bash
# Checks that the reference-frame tests do not depend on the machine's fonts:
# runs them, installs font packages that change what fontconfig picks for the
# layouts' faces on this machine, runs them again unchanged, and removes the
# packages it installed (only those). It changes the machine for a minute:
# run it by hand on a scratch or build machine, never from a test. Needs root
# or sudo, and a build folder configured with the tests.
# Usage: tools/check_font_independence.sh [build folder, default build/release]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
# The tests that compare drawn frames with reference frames.
reference_tests='ReferenceTest\.'
extra_fonts=(fonts-liberation2 fonts-dejavu-extra)

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
unset OXBROOK_UPDATE_GALLERY_REFS

cmake --build "$build" -j"$(nproc)" --target ui_tests >/dev/null

run_reference_tests() {
  echo "== $1: the machine's fontconfig picks $(fc-match 'Arial:italic')"
  ctest --test-dir "$build" -R "$reference_tests" --output-on-failure
}

run_reference_tests "with the machine's fonts"

installed=()
for package in "${extra_fonts[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || installed+=("$package")
done
if [[ ${#installed[@]} -eq 0 ]]; then
  echo "${extra_fonts[*]} are installed already: nothing to add"
  exit 1
fi
remove_installed() {
  echo "== removing ${installed[*]}"
  "${sudo_cmd[@]}" apt-get remove -y -qq "${installed[@]}" >/dev/null
}
trap remove_installed EXIT
echo "== installing ${installed[*]}"
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${installed[@]}" >/dev/null ||
  { "${sudo_cmd[@]}" apt-get update -qq &&
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${installed[@]}" >/dev/null; }

run_reference_tests "with ${installed[*]} added"
git -C "$root" diff --quiet -- '*.png' || { echo "a reference frame changed"; exit 1; }
echo "== the reference-frame tests pass with and without the extra fonts"
