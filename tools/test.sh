#!/usr/bin/env bash
# Installs what is missing, builds and runs every test twice: a plain build,
# then a build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/tools/install-deps.sh"

run_suite() {
  local dir=$1; shift
  cmake -S "$root" -B "$dir" "$@"
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 600
}

# The plain build's panel talks to the hosting-service stand-in on loopback,
# so that the end-to-end test (tools/e2e_panel.sh) can drive it; the port is
# fixed at build time and the stand-in fails loudly when it is taken.
e2e_port=${OXBROOK_E2E_PORT:-28571}
run_suite "$root/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOXBROOK_API_BASE_ADDRESS="http://127.0.0.1:$e2e_port/"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
run_suite "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DOXBROOK_SANITIZE=ON \
  -DOXBROOK_BUILD_BENCHMARKS=OFF
